#include "console/terminal/terminfo.h"

// term.h defines a macro for every capability name, so it comes last and
// this file uses no other names.
#include <term.h>

namespace console::terminal {
namespace {

std::string* padded_target = nullptr;

int add_to_target(int character) {
  padded_target->push_back(static_cast<char>(character));
  return character;
}

std::string with_padding(const char* text) {
  std::string result;
  if (text == nullptr) {
    return result;
  }
  padded_target = &result;
  tputs(text, 1, add_to_target);
  padded_target = nullptr;
  return result;
}

const char* raw_text(const char* name) {
  const char* text = tigetstr(name);
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

}  // namespace

TerminfoLoad load_terminfo(const std::string& type, int terminal_fd) {
  // libtinfo keeps one current entry and does not free the one it replaces.
  TERMINAL* const previous = cur_term;
  int outcome = 0;
  if (setupterm(type.c_str(), terminal_fd, &outcome) == 0) {
    if (previous != nullptr && previous != cur_term) {
      del_curterm(previous);
    }
    return TerminfoLoad::loaded;
  }
  // An entry it refuses after reading (a hard-copy terminal) is made
  // current all the same.
  if (cur_term != previous) {
    del_curterm(set_curterm(previous));
  }
  return outcome == -1 ? TerminfoLoad::no_database : TerminfoLoad::unknown_type;
}

void unload_terminfo() {
  if (cur_term != nullptr) {
    del_curterm(cur_term);
  }
}

std::string terminfo_text(const char* name) { return with_padding(raw_text(name)); }

std::string terminfo_text(const char* name, int first, int second) {
  const char* text = raw_text(name);
  if (text == nullptr) {
    return {};
  }
  return with_padding(tiparm(text, first, second));
}

int terminfo_number(const char* name) {
  const int number = tigetnum(name);
  return number < 0 ? -1 : number;
}

bool terminfo_flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace console::terminal

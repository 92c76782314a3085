#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/ports.h"
#include "console/printer/printer_port.h"

namespace gradora {

// The devices of a command-line run, which works without a terminal: no
// screen is shown and no key is ever waited for.

class NoDisplay : public console::TextDisplayPort {
 public:
  void present(const console::TextScreen&) override {}
  void beep() override {}
};

// An unattended run never asks for a key; one that did would wait for ever.
class NoKeyboard : public console::KeyboardPort {
 public:
  void wait_for_keys(std::deque<console::Key>&, int) override {
    throw std::logic_error("a key was asked for on the command line");
  }
};

class NoPrograms : public console::ProgramRunnerPort {
 public:
  void replace_with(const std::string& program_name) override {
    throw console::ConsoleError(console::error::file_not_found, program_name);
  }
};

// For --csv, which prints nothing, so a printer setting cannot stop it.
class NoPrinter : public console::PrinterPort {
 public:
  void check_ready() override { fail(); }
  console::Delivery submit(std::string_view) override { fail(); }

 private:
  [[noreturn]] static void fail() {
    throw console::ConsoleError(console::error::device_unavailable, "no printer for this run");
  }
};

}  // namespace gradora

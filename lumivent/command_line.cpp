/*
 * Answers a request for help or the version on the caller's streams and gives back an exit status;
 * an empty result tells the caller to carry on.
 */
#include "lumivent/command_line.h"

namespace lumivent {
namespace {

// Differs from the 1 of a failed write, so a script can tell the two apart.
constexpr int usage_error_status = 2;

constexpr std::string_view usage_text =
    "Usage: lumivent\n"
    "       lumivent --help | --version\n"
    "\n"
    "Shows the VELTRACOR title (PHEART.PIC, then the beating heart) until Enter,\n"
    "then starts the quiz program ECG in its place. The title opens a window,\n"
    "or is drawn in the terminal where there is no display.\n"
    "\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "VELTRACOR_FULLSCREEN=1 starts the window over the whole screen;\n"
    "VELTRACOR_TITLE=terminal draws the title in the terminal. See lumivent(1).\n";

bool is_help(std::string_view a) { return a == "--help" || a == "-h"; }
bool is_version(std::string_view a) { return a == "--version" || a == "-V"; }

}  // namespace

std::optional<int> answer_command_line(std::span<const std::string_view> arguments,
                                       std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    return std::nullopt;
  }
  const std::string_view first = arguments.front();
  // A second argument is refused even after a good first one: "--help x" names x, while "-x" alone
  // names itself.
  if (arguments.size() > 1 || !(is_help(first) || is_version(first))) {
    const std::string_view unknown = arguments.size() > 1 ? arguments[1] : first;
    err << "lumivent: unknown option " << unknown << "\n" << usage_text;
    return usage_error_status;
  }
  if (is_help(first)) {
    out << usage_text;
  } else {
    out << "lumivent (VELTRACOR) " VELTRACOR_VERSION "\n";
  }
  // Flushing first brings out a write error, such as a full disk, in time for the status below.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace lumivent

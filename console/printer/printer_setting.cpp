/*
 * Turns the printer setting's text into a kind, a target and, for a CUPS queue, an instance. The
 * prefixes are tried first; what matches none is split at its first slash and checked as a queue
 * name. A value that fits no form ends in the ConsoleError that malformed throws, so the caller
 * gets a whole setting or none.
 */
#include "console/printer/printer_setting.h"

#include <algorithm>
#include <cctype>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {

namespace {

constexpr std::string_view file_prefix = "file:";
constexpr std::string_view device_prefix = "device:";
constexpr std::string_view pdf_prefix = "pdf:";
// CUPS takes names of up to 127 printable characters without blanks,
// slashes, backslashes, quotes or "#".
constexpr std::size_t longest_queue_name = 127;

[[noreturn]] void malformed(std::string_view value, std::string_view why) {
  throw ConsoleError(error::device_unavailable,
                     "VELTRACOR_PRINTER=\"" + std::string(value) + "\": " + std::string(why) +
                         " (use file:PATH, device:PATH, pdf:DIR or the name of a CUPS printer)");
}

bool is_queue_name(std::string_view name) {
  return !name.empty() && name.size() <= longest_queue_name &&
         std::all_of(name.begin(), name.end(), [](char ch) {
           // As unsigned, the bytes of a UTF-8 letter are 128 or more and fail the test below 127,
           // whether or not char is signed.
           const auto code = static_cast<unsigned char>(ch);
           return code > ' ' && code < 127 && ch != '/' && ch != '\\' && ch != '"' && ch != '\'' &&
                  ch != '#';
         });
}

// "PDF:" as well as "pdf:": a teacher may well spell it as the format is
// spelt.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  // The size is tested first because std::equal reads as many characters of the text as the prefix
  // has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values other than EOF, which a signed char can
           // hold.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

PrinterSetting path_setting(PrinterSetting::Kind kind, std::string_view value,
                            std::string_view prefix) {
  const std::string_view path = value.substr(prefix.size());
  if (path.empty()) {
    malformed(value, "no path after \"" + std::string(prefix) + "\"");
  }
  return {kind, std::string(path), {}};
}

}  // namespace

PrinterSetting parse_printer_setting(const char* value) {
  // The default setting is a CUPS queue with an empty target, which means the user's default
  // destination.
  if (value == nullptr || *value == '\0') {
    return {};
  }
  const std::string_view setting = value;
  // The prefixes must be tried before the split at the slash, or the path in "file:/tmp/out" would
  // be taken for an instance.
  if (setting.starts_with(file_prefix)) {
    return path_setting(PrinterSetting::Kind::file, setting, file_prefix);
  }
  if (setting.starts_with(device_prefix)) {
    return path_setting(PrinterSetting::Kind::device, setting, device_prefix);
  }
  if (starts_with_ignoring_case(setting, pdf_prefix)) {
    return path_setting(PrinterSetting::Kind::pdf_folder, setting, pdf_prefix);
  }
  const std::size_t slash = setting.find('/');
  const std::string_view name = setting.substr(0, slash);
  const std::string_view instance =
      slash == std::string_view::npos ? std::string_view() : setting.substr(slash + 1);
  // "laser/draft" gives the name "laser" and the instance "draft". "laser/" is refused for its
  // empty instance, and "a/b/c" because the instance "b/c" holds a slash.
  if (!is_queue_name(name) || (slash != std::string_view::npos && !is_queue_name(instance))) {
    malformed(setting, "not a printer name");
  }
  return {PrinterSetting::Kind::cups_queue, std::string(name), std::string(instance)};
}

}  // namespace console

/*
 * Looks up one named setting, trying the process environment before the settings file. On an
 * environment miss, the file's path is worked out, its text read into memory, split into a map and
 * searched. Nothing is kept between calls, so each such miss reads the file again and sees later
 * edits. A file that cannot be located or opened yields empty text, which parses to an empty map
 * and ends as "no setting" rather than an error.
 */
#include "console/host/console_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/host/file_descriptor.h"

namespace console {
namespace {

// The settings file is a few lines; a larger one is not ours.
constexpr std::size_t kLongestSettingsFile = 64 * 1024;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string_view unquoted(std::string_view value) {
  // Two characters at least, or a lone quote would count as its own closing partner and be lost.
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

std::string settings_file_text() {
  const std::string path = settings_file_path();
  if (path.empty()) {
    return {};
  }
  // No stream library: the menu starts without its locales.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  std::string text(kLongestSettingsFile, '\0');
  std::size_t got = 0;
  while (file.is_open() && got < text.size()) {
    const ssize_t part = ::read(file.get(), text.data() + got, text.size() - got);
    if (part < 0 && errno == EINTR) {
      continue;
    }
    // End of file and a read error both stop here, and the bytes already read are kept.
    if (part <= 0) {
      break;
    }
    got += static_cast<std::size_t>(part);
  }
  text.resize(got);
  return text;
}

}  // namespace

std::string settings_file_path() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') {
    return std::string(config_home) + "/veltracor/settings";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config/veltracor/settings";
  }
  return {};
}

std::map<std::string, std::string, std::less<>> parse_settings(std::string_view text) {
  std::map<std::string, std::string, std::less<>> settings;
  while (!text.empty()) {
    const std::size_t line_end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, line_end));
    // The last line may lack its newline. For "A=1\nB=2" the first pass finds line_end 3 and drops
    // 4 characters; the second finds none and drops the rest, which ends the loop.
    text.remove_prefix(line_end == std::string_view::npos ? text.size() : line_end + 1);
    const std::size_t equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) {
      continue;
    }
    const std::string_view name = trimmed(line.substr(0, equals));
    if (!name.empty()) {
      // Only the first "=" splits, so A=b=c gives "b=c". Blanks go before quotes do, so those
      // inside quotes stay: A = " x " gives " x ".
      settings.insert_or_assign(std::string(name),
                                std::string(unquoted(trimmed(line.substr(equals + 1)))));
    }
  }
  return settings;
}

std::optional<std::string> console_setting(std::string_view name) {
  // getenv needs a terminating null, which a string_view does not promise.
  const std::string variable(name);
  if (const char* value = std::getenv(variable.c_str())) {
    return value;
  }
  const auto settings = parse_settings(settings_file_text());
  if (const auto found = settings.find(name); found != settings.end()) {
    return found->second;
  }
  return std::nullopt;
}

}  // namespace console

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Console's settings (VELTRACOR_DRIVE_C, VELTRACOR_DRIVE_B,
// VELTRACOR_PRINTER, VELTRACOR_FULLSCREEN, VELTRACOR_TITLE), as a PC's
// device set-up stood beside its programs: each from the environment where
// it is set there (empty included, which asks for the default), else from
// the settings file, else nothing. The one reader of them.
std::optional<std::string> console_setting(std::string_view name);

// The settings file: $XDG_CONFIG_HOME/veltracor/settings, or
// ~/.config/veltracor/settings where that is unset or not absolute;
// empty when neither can be told.
std::string settings_file_path();

// A settings file's text: "NAME=value" lines, blanks around either cut, a
// value in a pair of double or single quotes taken without them; lines
// starting with "#" and lines without "=" say nothing. A name given twice
// keeps its last value, as a shell would.
std::map<std::string, std::string, std::less<>> parse_settings(std::string_view text);

}  // namespace console

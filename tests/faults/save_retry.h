#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace faults {

// The old mode file that a failing save must leave whole, and what a save
// that goes through writes instead.
inline constexpr std::string_view kOldModeFile = "3,\"C:\"\r\n";
inline constexpr std::string_view kNewModeFile = "1,\"C:\"\r\n";

// Puts kOldModeFile into `folder` (drive C:), lets `fail` break the folder,
// then takes gradora to a save of mode 1: expects `message` on row 24 after
// the save and after each of the next keys, one more try of the save per
// key, and the old file byte for byte; then `heal`s the folder and expects
// the save to go through after the next key, with no file left behind.
void expect_save_retried_until_healed(const std::string& folder, std::string_view message,
                                      const std::function<void()>& fail,
                                      const std::function<void()>& heal);

}  // namespace faults

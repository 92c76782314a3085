#pragma once

namespace toolkit {

// The idle blank-out's signal: whatever was running is abandoned and the
// main menu starts a new pass. Only the main menu catches it.
struct RestartAtMainMenu {};

}  // namespace toolkit

#pragma once

namespace toolkit {

// The idle blank-out's signal: whatever was running is abandoned and the
// main menu starts a new pass. The main menu catches it, and so does the
// start-up, whose message line may blank out before there is a menu.
struct RestartAtMainMenu {};

}  // namespace toolkit

#pragma once

namespace console {
class Console;
}

namespace gradora {

// Runs gradora on a Console until it ends; returns the exit status.
int run_gradora(console::Console& console);

}  // namespace gradora

#pragma once

#include <optional>

#include "gradora/run_gradora.h"
#include "tests/fakes/test_console.h"

namespace test {

// gradora's real logic on the test Console: the scripted keys are played
// until the program ends (its exit status) or waits for a key the script
// does not have (nullopt), so the screen it waits on can be checked.
struct GradoraScenario : TestConsole {
  using TestConsole::TestConsole;

  std::optional<int> run() {
    try {
      return gradora::run_gradora(*console);
    } catch (const ScriptExhausted&) {
      return std::nullopt;
    }
  }
  const console::TextScreen& screen() const { return console->screen(); }
};

}  // namespace test

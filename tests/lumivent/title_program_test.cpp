#include "lumivent/title_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "console/error_numbers.h"
#include "console/graphics/pixel_block.h"
#include "console/graphics/screen_image.h"
#include "console/graphics/shapes.h"
#include "console/program_end.h"
#include "tests/fakes/screen_text.h"
#include "tests/fakes/title_rig.h"

namespace {

using test::TitleRig;

const console::Key enter = console::ordinary_key(console::key::enter);

// clang-format off
constexpr long long hold_end_ms     = 4000;  // the picture's four seconds
constexpr long long beat_ms         = 600;
constexpr long long second_half_ms  = 200;  // from a beat's start to its key reading
// clang-format on

long long beat_start_ms(int beat) { return hold_end_ms + beat * beat_ms; }
long long key_reading_ms(int beat) { return beat_start_ms(beat) + second_half_ms; }

// A picture with the heart at rest as a cyan block and the contracted heart
// as a magenta one, each with a white corner to tell their sides apart.
console::DisplayMemory test_picture() {
  console::DisplayMemory memory;
  console::draw_box(memory, 20, 132, 110, 197, 1, true);
  console::draw_box(memory, 220, 132, 310, 197, 2, true);
  memory.set_pixel(20, 132, 3);
  memory.set_pixel(310, 197, 3);
  return memory;
}

struct Outcome {
  bool replaced = false;
  int end_status = -1;
  std::string report;
};

Outcome run(TitleRig& rig, bool with_picture = true) {
  if (with_picture) {
    rig.images.files["PHEART.PIC"] = console::screen_image_file_bytes(test_picture());
  }
  std::ostringstream report;
  Outcome outcome;
  try {
    lumivent::TitleProgram(rig.console, report).run();
  } catch (const test::Replaced&) {
    outcome.replaced = true;
  } catch (const console::ProgramEnd& end) {
    outcome.end_status = end.status;
  }
  outcome.report = report.str();
  return outcome;
}

bool shows_loading_screen(const console::DisplayMemory& memory) {
  return test::text_at(memory, 14, 14, 15) == "LOADING PROGRAM" &&
         test::text_at(memory, 15, 14, 15) == "===============";
}

TEST(TitleProgram, EnterBeforeTheStartGoesStraightToTheQuiz) {
  TitleRig rig;
  rig.keyboard.type_at(0, enter);
  const Outcome outcome = run(rig);
  EXPECT_TRUE(outcome.replaced);
  EXPECT_EQ(rig.programs.started, "ECG");
  EXPECT_EQ(rig.display.text_clears, 1);  // the first clear, still in the text mode
  EXPECT_FALSE(rig.console.graphics_mode());
  EXPECT_EQ(rig.images.reads, 0);
  EXPECT_TRUE(rig.tones.tones.empty());
  EXPECT_EQ(rig.clock.elapsed_ms(), 0);
}

TEST(TitleProgram, EnterDuringTheLoadStartsTheQuizWithoutTheHold) {
  TitleRig rig;
  rig.images.on_read = [&] { rig.keyboard.type_at(0, enter); };
  const Outcome outcome = run(rig);
  EXPECT_TRUE(outcome.replaced);
  EXPECT_EQ(*rig.programs.started_at_ms, 0);
  EXPECT_TRUE(rig.tones.tones.empty());
  // The picture was shown, and nothing was drawn on it.
  ASSERT_FALSE(rig.display.snapshots.empty());
  const console::DisplayMemory& shown = rig.display.snapshots.back().memory;
  EXPECT_EQ(shown.pixel(20, 132), 3);
  EXPECT_EQ(shown.pixel(130, 179), 0);  // no complex yet
  EXPECT_FALSE(shows_loading_screen(rig.console.memory()));
  EXPECT_TRUE(rig.console.graphics_mode());
  EXPECT_TRUE(rig.console.key_legend_hidden());
  EXPECT_TRUE(rig.console.background_sound());
  EXPECT_EQ(rig.console.palette(), (console::GraphicsPalette{0, 1}));
}

TEST(TitleProgram, ThePictureIsHeldFourSecondsWithItsTwoComplexes) {
  TitleRig rig;
  rig.keyboard.type_at(1000, enter);
  run(rig);
  const console::DisplayMemory* held = rig.display.shown_at(hold_end_ms - 1);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->pixel(20, 132), 3);  // the picture
  for (const int x : {130, 160}) {
    // Each complex starts on its row, two pixels thick, and rises 11 pixels.
    EXPECT_EQ(held->pixel(x, 179), 3);
    EXPECT_EQ(held->pixel(x, 180), 3);
    EXPECT_EQ(held->pixel(x + 4, 179 - 11), 3);
    EXPECT_EQ(held->pixel(x + 29, 180), 3);
  }
  EXPECT_EQ(held->pixel(190, 180), 0);
  EXPECT_EQ(rig.tones.beat_starts_ms().front(), hold_end_ms);
}

struct KeyCase {
  const char* what;
  std::vector<std::pair<long long, console::Key>> typed;
  long long ecg_started_ms;
};

TEST(TitleProgram, EnterEndsTheLoopAtTheFirstHalfAfterItsReading) {
  // clang-format off
  const KeyCase cases[] = {
      {"during the hold: one and a half beats",   {{1000, enter}},                       beat_start_ms(1) + second_half_ms},
      {"in the loop, after a reading",            {{key_reading_ms(0) + 1, enter}},      beat_start_ms(2) + second_half_ms},
      {"just before a reading",                   {{key_reading_ms(2) - 1, enter}},      beat_start_ms(3) + second_half_ms},
      {"two keys in one beat: Enter second",      {{4300, console::ordinary_key('x')},
                                                   {4300, enter}},                       beat_start_ms(3) + second_half_ms},
      {"an extended key does not end it",         {{4300, console::extended_key(59)},
                                                   {5500, enter}},                       beat_start_ms(4) + second_half_ms},
  };
  // clang-format on
  for (const KeyCase& c : cases) {
    TitleRig rig;
    for (const auto& [at_ms, key] : c.typed) {
      rig.keyboard.type_at(at_ms, key);
    }
    const Outcome outcome = run(rig);
    ASSERT_TRUE(outcome.replaced) << c.what;
    EXPECT_EQ(*rig.programs.started_at_ms, c.ecg_started_ms) << c.what;
    EXPECT_TRUE(shows_loading_screen(rig.console.memory())) << c.what;
    EXPECT_TRUE(shows_loading_screen(rig.display.snapshots.back().memory)) << c.what;
  }
}

TEST(TitleProgram, EachBeatThumpsThenDoubleThumpsInTime) {
  TitleRig rig;
  rig.keyboard.type_at(key_reading_ms(3) - 1, enter);
  run(rig);
  std::vector<test::QueuedTone> expected;
  for (int beat = 0; beat <= 4; ++beat) {
    const long long start = beat_start_ms(beat);
    expected.push_back({start, 37, 0.4});
    expected.push_back({start + 200, 37, 0.1});
    expected.push_back({start + 200, 32767, 0.04});
    expected.push_back({start + 200, 40, 0.1});
  }
  ASSERT_EQ(rig.tones.tones.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rig.tones.tones[i].at_ms, expected[i].at_ms) << i;
    EXPECT_EQ(rig.tones.tones[i].tone_hz, expected[i].tone_hz) << i;
    EXPECT_DOUBLE_EQ(rig.tones.tones[i].duration_ticks, expected[i].duration_ticks) << i;
  }
}

TEST(TitleProgram, TheHeartContractsForAFifthAndRestsForTwoFifths) {
  TitleRig rig;
  rig.keyboard.type_at(key_reading_ms(1) - 1, enter);
  run(rig);
  const console::DisplayMemory picture = test_picture();
  const console::PixelBlock contracted = console::copy_block(picture, 220, 132, 310, 197);
  const console::PixelBlock relaxed = console::copy_block(picture, 20, 132, 110, 197);
  struct Moment {
    long long at_ms;
    const console::PixelBlock* heart;  // nullptr: the disc is empty
  };
  const Moment moments[] = {
      {beat_start_ms(0), &contracted},    {beat_start_ms(0) + 199, &contracted},
      {beat_start_ms(0) + 200, &relaxed}, {beat_start_ms(0) + 599, &relaxed},
      {beat_start_ms(1), &contracted},
  };
  for (const Moment& m : moments) {
    const console::DisplayMemory* shown = rig.display.shown_at(m.at_ms);
    ASSERT_NE(shown, nullptr);
    const console::PixelBlock seen = console::copy_block(*shown, 120, 60, 210, 125);
    EXPECT_EQ(seen.colours, m.heart->colours) << "at " << m.at_ms;
  }
}

TEST(TitleProgram, ASweepEndsWithTheSeventhPathBCutAtTheEdgeThenStartsAgain) {
  TitleRig rig;
  rig.keyboard.type_at(key_reading_ms(8) - 1, enter);
  run(rig);
  // Beat 7's rest: the trace reaches the right edge with two columns of path B.
  const console::DisplayMemory* full = rig.display.shown_at(beat_start_ms(6) + 599);
  ASSERT_NE(full, nullptr);
  for (const int y : {179, 180}) {
    EXPECT_EQ(full->pixel(318, y), 3);
    EXPECT_EQ(full->pixel(319, y), 3);
    EXPECT_EQ(full->pixel(288, y), 3);  // the seventh path A
  }
  // Beat 8's contraction: rows 22 and 23 were blanked over the whole width.
  const console::DisplayMemory* blanked = rig.display.shown_at(beat_start_ms(7) + 100);
  ASSERT_NE(blanked, nullptr);
  for (int y = 168; y <= 183; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(blanked->pixel(x, y), 0) << x << "," << y;
    }
  }
  // Its rest: the new sweep's path A and path B from x = 0, nothing beyond.
  const console::DisplayMemory* fresh = rig.display.shown_at(beat_start_ms(7) + 300);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->pixel(0, 179), 3);
  EXPECT_EQ(fresh->pixel(29, 180), 3);
  EXPECT_EQ(fresh->pixel(47, 180), 3);
  for (int y = 168; y <= 183; ++y) {
    for (int x = 48; x < 320; ++x) {
      ASSERT_EQ(fresh->pixel(x, y), 0) << x << "," << y;
    }
  }
  // The texts stay: the title at row 2 and the prompt at row 25.
  EXPECT_EQ(test::text_at(*fresh, 2, 16, 9), "VELTRACOR");
  EXPECT_EQ(test::text_at(*fresh, 25, 10, 23), "PRESS ENTER TO CONTINUE");
}

TEST(TitleProgram, WithoutThePictureTheTitleRunsWithoutAVisibleHeart) {
  TitleRig rig;
  rig.keyboard.type_at(key_reading_ms(1) - 1, enter);
  const Outcome outcome = run(rig, false);
  EXPECT_TRUE(outcome.replaced);
  EXPECT_TRUE(outcome.report.empty());
  EXPECT_EQ(rig.images.reads, 1);
  const console::DisplayMemory* held = rig.display.shown_at(hold_end_ms - 1);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->pixel(20, 132), 0);
  EXPECT_EQ(held->pixel(130, 179), 3);  // the complexes are drawn all the same
  for (const long long at : {beat_start_ms(0) + 100, beat_start_ms(0) + 300}) {
    const console::PixelBlock disc =
        console::copy_block(*rig.display.shown_at(at), 120, 60, 210, 125);
    EXPECT_EQ(std::count(disc.colours.begin(), disc.colours.end(), 0),
              static_cast<long>(disc.colours.size()));
  }
  EXPECT_EQ(rig.tones.beat_starts_ms().size(), 3u);
}

TEST(TitleProgram, WithoutTheQuizProgramItEndsOnTheLoadingScreen) {
  TitleRig rig;
  rig.programs.fail_with = console::error::file_not_found;
  rig.keyboard.type_at(key_reading_ms(0) - 1, enter);
  const Outcome outcome = run(rig);
  EXPECT_EQ(outcome.end_status, 0);
  EXPECT_TRUE(outcome.report.empty());
  EXPECT_TRUE(shows_loading_screen(rig.console.memory()));
}

TEST(TitleProgram, WithoutTheQuizProgramAfterAnEarlyEnterTheScreenStaysCleared) {
  TitleRig rig;
  rig.programs.fail_with = console::error::file_not_found;
  rig.keyboard.type_at(0, enter);
  const Outcome outcome = run(rig);
  EXPECT_EQ(outcome.end_status, 0);
  EXPECT_FALSE(rig.console.graphics_mode());
}

TEST(TitleProgram, AnyOtherErrorEndsAtOnceWithoutTheQuiz) {
  struct Case {
    const char* what;
    int picture_error;
    int program_error;
  };
  const Case cases[] = {
      {"drive not ready while the picture is read", console::error::disk_not_ready, 0},
      {"no permission to start the quiz", 0, console::error::permission_denied},
  };
  for (const Case& c : cases) {
    TitleRig rig;
    rig.images.fail_with = c.picture_error;
    rig.programs.fail_with = c.program_error;
    rig.keyboard.type_at(key_reading_ms(0) - 1, enter);
    const Outcome outcome = run(rig);
    EXPECT_EQ(outcome.end_status, 1) << c.what;
    EXPECT_FALSE(rig.programs.started_at_ms.has_value()) << c.what;
    const int number = c.picture_error != 0 ? c.picture_error : c.program_error;
    EXPECT_NE(outcome.report.find("error " + std::to_string(number)), std::string::npos)
        << outcome.report;
    if (c.picture_error != 0) {
      EXPECT_TRUE(rig.tones.tones.empty()) << c.what;
    }
  }
}

TEST(TitleProgram, WaitsSleepRatherThanSpin) {
  TitleRig rig;
  rig.keyboard.type_at(key_reading_ms(2), enter);
  run(rig);
  // The hold is one sleep of 4000 ms; each beat adds one of 200 and one of
  // 400, and each key reading one look at the keyboard.
  const std::vector<int>& waits = rig.keyboard.timeouts_ms;
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 4000), 1);
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 200), 4);
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 400), 3);
  EXPECT_EQ(waits.size(), 2u + 1 + 4 + 3 + 3);
}

}  // namespace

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
constexpr long long loading_hold_ms = 500;  // "LOADING PROGRAM" before the quiz starts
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
      {"during the hold: one and a half beats",   {{1000, enter}},                       key_reading_ms(1)},
      {"in the loop, after a reading",            {{key_reading_ms(0) + 1, enter}},      key_reading_ms(2)},
      {"just before a reading",                   {{key_reading_ms(2) - 1, enter}},      key_reading_ms(3)},
      {"two keys in one beat: Enter second",      {{4300, console::ordinary_key('x')},
                                                   {4300, enter}},                       key_reading_ms(3)},
      {"an extended key does not end it",         {{4300, console::extended_key(console::scan::f1)},
                                                   {5500, enter}},                       key_reading_ms(4)},
  };
  // clang-format on
  for (const KeyCase& c : cases) {
    TitleRig rig;
    for (const auto& [at_ms, key] : c.typed) {
      rig.keyboard.type_at(at_ms, key);
    }
    const Outcome outcome = run(rig);
    ASSERT_TRUE(outcome.replaced) << c.what;
    // The loop ends at the first half after the reading; then "LOADING
    // PROGRAM" is on the screen for half a second before the quiz starts.
    EXPECT_EQ(*rig.programs.started_at_ms, c.ecg_started_ms + loading_hold_ms) << c.what;
    EXPECT_TRUE(shows_loading_screen(rig.console.memory())) << c.what;
    EXPECT_TRUE(shows_loading_screen(rig.display.snapshots.back().memory)) << c.what;
    EXPECT_EQ(rig.display.snapshots.back().at_ms, c.ecg_started_ms) << c.what;
  }
}

// What the tones queued up to a moment still play after it, in milliseconds.
double tones_left_ms(const std::vector<test::QueuedTone>& tones, long long at_ms) {
  double playing_until_ms = 0;
  for (const test::QueuedTone& t : tones) {
    const double start_ms = std::max(playing_until_ms, static_cast<double>(t.at_ms));
    playing_until_ms = start_ms + t.duration_ticks / console::clock_ticks_per_s * 1000;
  }
  return playing_until_ms - static_cast<double>(at_ms);
}

TEST(TitleProgram, TheLastDoubleThumpPlaysOutBeforeTheQuizStarts) {
  TitleRig rig;
  rig.keyboard.type_at(key_reading_ms(1) - 1, enter);
  ASSERT_TRUE(run(rig).replaced);
  ASSERT_EQ(rig.tones.tones.back().tone_hz, 40);
  // Played in time, the double thump ends 13 ms after it was queued; the
  // sound device's own delay fits many times in what is left.
  EXPECT_LT(tones_left_ms(rig.tones.tones, *rig.programs.started_at_ms), -400);
}

TEST(TitleProgram, ThePictureIsHeldFourSecondsFromWhenItIsFirstSeen) {
  TitleRig rig;
  // Opening the window takes a tenth of a second.
  rig.display.present_cost_ms = [](std::size_t n) { return n == 0 ? 100 : 0; };
  rig.keyboard.type_at(key_reading_ms(1), enter);
  run(rig);
  ASSERT_FALSE(rig.display.snapshots.empty());
  EXPECT_EQ(rig.display.snapshots.front().at_ms, 100);
  EXPECT_EQ(rig.tones.beat_starts_ms().front(), 100 + hold_end_ms);
}

TEST(TitleProgram, TimeSpentBetweenTheWaitsDoesNotStretchTheBeat) {
  // Every picture takes 7 ms to show, every look at the keys 3 ms and every
  // clock reading 1 ms: beat n and its double thump still come n x 0.6 s
  // after the first ones, over fifty beats and more.
  constexpr int beats = 60;
  TitleRig rig;
  rig.display.present_cost_ms = [](std::size_t) { return 7; };
  rig.keyboard.look_cost_ms = 3;
  rig.clock.reading_cost_ms = 1;
  rig.keyboard.type_at(10 * 60 * 1000, enter);
  run(rig);
  const std::vector<long long> starts = rig.tones.beat_starts_ms();
  ASSERT_GT(starts.size(), static_cast<std::size_t>(beats));
  std::vector<long long> double_thumps;
  for (const test::QueuedTone& t : rig.tones.tones) {
    if (t.tone_hz == 40) {
      double_thumps.push_back(t.at_ms);
    }
  }
  // Counted from the second beat: the first one's clock reading is also
  // the rhythm's origin, one reading's cost from where the others fall.
  for (int beat = 1; beat <= beats; ++beat) {
    const auto i = static_cast<std::size_t>(beat);
    ASSERT_EQ(starts[i] - starts[1], (beat - 1) * beat_ms) << "beat " << beat;
    ASSERT_EQ(double_thumps[i] - double_thumps[1], (beat - 1) * beat_ms) << "beat " << beat;
  }
}

TEST(TitleProgram, TheRhythmGoesOnAcrossMidnight) {
  // The clock starts again from 0 in the middle of the beats.
  TitleRig rig;
  rig.clock.set_ms_since_midnight(24 * 3600 * 1000LL - hold_end_ms - 3 * beat_ms - 100);
  rig.keyboard.type_at(key_reading_ms(8) - 1, enter);
  ASSERT_TRUE(run(rig).replaced);
  const std::vector<long long> starts = rig.tones.beat_starts_ms();
  ASSERT_EQ(starts.size(), 10u);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(starts[i], beat_start_ms(static_cast<int>(i))) << "beat " << i;
  }
}

TEST(TitleProgram, AStallLongerThanAWaitStartsTheRhythmAfresh) {
  // The machine stops for five seconds while a picture is shown: the heart
  // does not race to catch up, it beats on at its pace from there.
  TitleRig rig;
  rig.display.present_cost_ms = [](std::size_t n) { return n == 6 ? 5000 : 0; };
  rig.keyboard.type_at(30 * 1000, enter);
  run(rig);
  const std::vector<long long> starts = rig.tones.beat_starts_ms();
  ASSERT_GT(starts.size(), 8u);
  int stalled_gaps = 0;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    const long long gap = starts[i] - starts[i - 1];
    if (gap != beat_ms) {
      ++stalled_gaps;
      EXPECT_GT(gap, 5000) << "beat " << i;
    }
  }
  EXPECT_EQ(stalled_gaps, 1);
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

// A missing quiz program is a failure: one line says where it was looked
// for, and the status is 1.
void expect_missing_quiz_reported(const Outcome& outcome) {
  EXPECT_EQ(outcome.end_status, 1);
  EXPECT_EQ(outcome.report,
            "lumivent: cannot start ECG: not found in " + test::fake_program_folders + "\n");
}

TEST(TitleProgram, WithoutTheQuizProgramItSaysSoOnTheLoadingScreen) {
  TitleRig rig;
  rig.programs.fail_with = console::error::file_not_found;
  rig.keyboard.type_at(key_reading_ms(0) - 1, enter);
  const Outcome outcome = run(rig);
  expect_missing_quiz_reported(outcome);
  EXPECT_TRUE(shows_loading_screen(rig.console.memory()));
}

TEST(TitleProgram, WithoutTheQuizProgramAfterAnEarlyEnterTheScreenStaysCleared) {
  TitleRig rig;
  rig.programs.fail_with = console::error::file_not_found;
  rig.keyboard.type_at(0, enter);
  const Outcome outcome = run(rig);
  expect_missing_quiz_reported(outcome);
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
  // 400, each key reading one look at the keyboard, and the loading screen
  // one sleep of 500.
  const std::vector<int>& waits = rig.keyboard.timeouts_ms;
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 4000), 1);
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 200), 4);
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 400), 3);
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 500), 1);
  EXPECT_EQ(waits.size(), 2u + 1 + 4 + 3 + 3 + 1);
}

}  // namespace

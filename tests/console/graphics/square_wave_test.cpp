#include "console/graphics/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int rate_hz = 44100;

TEST(SquareWave, ToneLengthsAreWholePeriodsAtLeastOne) {
  const console::SquareWave wave(rate_hz);
  struct Case {
    int tone_hz;
    double duration_ticks;
    long long samples;
  };
  // clang-format off
  const Case cases[] = {
      {37,    0.4,  1192},   // 22 ms asked, one 27 ms period played
      {40,    0.1,  1103},   // 5.5 ms asked, one 25 ms period
      {440,   18.2, 44100},  // one second of whole periods
      {1000,  0.5,  1235},   // 27.5 ms: 28 periods
      {32767, 0.04, 97},     // a rest keeps its own length: 2.2 ms
      {32767, 18.2, 44100},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(wave.length_samples(c.tone_hz, c.duration_ticks), c.samples)
        << c.tone_hz << " Hz for " << c.duration_ticks;
  }
}

TEST(SquareWave, PlaysHighThenLowHalvesThenSilence) {
  console::SquareWave wave(rate_hz);
  wave.queue(441, 0.0001);  // one period of 100 samples
  std::vector<std::int16_t> samples(150, 123);
  wave.render(samples);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(samples[static_cast<std::size_t>(i)], console::SquareWave::amplitude) << i;
  }
  for (int i = 50; i < 100; ++i) {
    EXPECT_EQ(samples[static_cast<std::size_t>(i)], -console::SquareWave::amplitude) << i;
  }
  for (int i = 100; i < 150; ++i) {
    EXPECT_EQ(samples[static_cast<std::size_t>(i)], 0) << i;
  }
  EXPECT_TRUE(wave.idle());
}

TEST(SquareWave, TonesFollowEachOtherAcrossBuffers) {
  console::SquareWave wave(rate_hz);
  wave.queue(441, 0.0001);                 // 100 samples
  wave.queue(32767, 18.2 * 50 / rate_hz);  // a rest of 50 samples
  wave.queue(882, 0.0001);                 // 50 samples
  std::vector<std::int16_t> first(120);
  std::vector<std::int16_t> second(100);
  wave.render(first);
  wave.render(second);
  EXPECT_EQ(first[99], -console::SquareWave::amplitude);
  EXPECT_EQ(first[100], 0);
  EXPECT_EQ(second[29], 0);                               // rest ends at 150
  EXPECT_EQ(second[30], console::SquareWave::amplitude);  // 882 Hz begins high
  EXPECT_EQ(second[55], -console::SquareWave::amplitude);
  EXPECT_EQ(second[80], 0);
}

TEST(SquareWave, NothingQueuedForNoDurationOrNoPitch) {
  console::SquareWave wave(rate_hz);
  wave.queue(440, 0);
  wave.queue(0, 5);
  wave.queue(-3, 5);
  EXPECT_TRUE(wave.idle());
}

}  // namespace

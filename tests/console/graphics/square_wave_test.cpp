#include "console/graphics/square_wave.h"

#include <gtest/gtest.h>

#include <span>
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

// A tone may be held back to a sample of the stream, so that it sounds a
// fixed time after it was queued however the buffers fall: it waits in
// silence until then, and still never before the tone queued ahead of it
// has ended. Samples are counted from the stream's first.
TEST(SquareWave, ATonesStartCanBeHeldBackToASampleOfTheStream) {
  struct Case {
    long long first_not_before;   // a 441 Hz period, 100 samples
    long long second_not_before;  // an 882 Hz period, 50 samples
    long long first_starts;
    long long second_starts;
  };
  // clang-format off
  const Case cases[] = {
      {0,   0,   20,  120},  // one after the other, at once
      {30,  0,   30,  130},  // the second follows the held-back first
      {0,   150, 20,  150},  // silence between them until its sample
      {0,   60,  20,  120},  // not before the first has ended
      {230, 0,   230, 330},  // held back past a buffer's end
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_not_before << ", " << c.second_not_before);
    console::SquareWave wave(rate_hz);
    std::vector<std::int16_t> stream;
    std::vector<std::int16_t> buffer(200);
    wave.render(std::span<std::int16_t>(buffer).first(20));  // the stream has begun
    stream.insert(stream.end(), buffer.begin(), buffer.begin() + 20);
    EXPECT_EQ(wave.position(), 20);
    wave.queue(441, 0.0001, c.first_not_before);
    wave.queue(882, 0.0001, c.second_not_before);
    for (int i = 0; i < 3; ++i) {
      wave.render(buffer);
      stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    EXPECT_EQ(wave.position(), 620);
    const long long first = c.first_starts;
    const long long second = c.second_starts;
    for (long long i = 0; i < static_cast<long long>(stream.size()); ++i) {
      std::int16_t expected = 0;
      if (i >= first && i < first + 100) {
        expected = i < first + 50 ? console::SquareWave::amplitude
                                  : static_cast<std::int16_t>(-console::SquareWave::amplitude);
      } else if (i >= second && i < second + 50) {
        expected = i < second + 25 ? console::SquareWave::amplitude
                                   : static_cast<std::int16_t>(-console::SquareWave::amplitude);
      }
      ASSERT_EQ(stream[static_cast<std::size_t>(i)], expected) << "sample " << i;
    }
    EXPECT_TRUE(wave.idle());
  }
}

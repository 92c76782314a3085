/*
 * Turns console clock readings into deadlines counted from the first beat. start_beat must run
 * before wait_until, which counts from the start it sets.
 */
#include "lumivent/beat_clock.h"

namespace lumivent {

void BeatClock::read_clock() {
  const double reading = console_.clock_seconds();
  if (elapsed_) {
    elapsed_->update(reading);
  } else {
    elapsed_.emplace(reading);
  }
}

void BeatClock::start_beat() {
  read_clock();
  const double now_s = elapsed_->seconds();
  // With an end planned at 6.0, a reading of 6.1 starts at 6.0, but 6.3 starts at 6.3.
  beat_start_s_ = now_s - planned_end_s_ > catch_up_limit_s ? now_s : planned_end_s_;
  planned_end_s_ = beat_start_s_;
}

void BeatClock::wait_until(double offset_s) {
  console_.show();
  const double end_s = beat_start_s_ + offset_s;
  planned_end_s_ = end_s;
  read_clock();
  while (!elapsed_->reached(end_s)) {
    console_.pause_us(elapsed_->remaining_us(end_s));
    read_clock();
  }
}

}  // namespace lumivent

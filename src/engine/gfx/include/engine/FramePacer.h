#pragma once

#include <cstdint>

namespace engine {

// The schedule a window's frames start on, in clock ticks. Each frame is due one period after
// the previous frame was due, not after it actually began: a sleep that wakes late (a loaded
// machine runs the thread late) or a frame that runs long is made up by a shorter wait before
// the next one, so the rate holds on average. A frame a whole period or more behind starts a
// fresh schedule instead: a stall is not followed by a burst of frames to catch up.
class FramePacer {
 public:
  // When the next frame is due at `period` ticks a frame; 0 before the first frame (due at once).
  uint64_t Due(uint64_t period) const { return scheduled_ ? start_ + period : 0; }
  // The next frame starts at `now`, after its wait or without one (late). A start a little before
  // the due time (a sleep is whole milliseconds) keeps the schedule.
  void Started(uint64_t now, uint64_t period);
  // The next frame starts at `now`, ahead of its time (a press cut the wait short): the schedule
  // runs from here.
  void StartedEarly(uint64_t now);
  void Reset() { scheduled_ = false; }

 private:
  uint64_t start_ = 0;  // when the frame now running was due (or began, on a fresh schedule)
  bool scheduled_ = false;
};

}  // namespace engine

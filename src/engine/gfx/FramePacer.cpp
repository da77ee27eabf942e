/*
 * Advances frame starts by whole periods, restarting from now after long delays.
 */
#include "engine/FramePacer.h"

namespace engine {

void FramePacer::Started(uint64_t now, uint64_t period) {
  const uint64_t due = start_ + period;
  // Tested first, now <= due keeps the unsigned subtraction from wrapping.
  if (scheduled_ && (now <= due || now - due < period)) {
    start_ = due;
  } else {
    start_ = now;
    scheduled_ = true;
  }
}

void FramePacer::StartedEarly(uint64_t now) {
  start_ = now;
  scheduled_ = true;
}

}  // namespace engine

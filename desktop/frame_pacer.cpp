#include "desktop/frame_pacer.h"

#include <algorithm>

namespace desktop {

int FramePacer::stepsDue(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1;
  }
  owed_ += std::max(0.0, now - last_);
  last_ = now;
  int due = static_cast<int>(owed_ / step_);
  if (due > most_) {
    owed_ = 0;  // what a stall took is given up, not played later
    return most_;
  }
  owed_ -= due * step_;
  return due;
}

}  // namespace desktop

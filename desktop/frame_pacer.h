#pragma once
// Paces a window's game on the same fixed step as headless runs: the game
// advances in whole steps of game time as real time passes, catching up
// after a slow frame, but by a bounded number of steps, so that after a
// stall (a dragged window, a debugger) it does not rush ahead.

namespace desktop {

class FramePacer {
 public:
  FramePacer(double stepSeconds, int mostStepsAtOnce) : step_(stepSeconds), most_(mostStepsAtOnce) {}

  // The whole steps due at this moment of real time (seconds, any origin)
  // since the last call, at most mostStepsAtOnce; the first call starts the
  // clock and is due one step.
  int stepsDue(double now);

 private:
  double step_;
  int most_;
  bool started_ = false;
  double owed_ = 0;  // real time not yet played, below one step once paid out
  double last_ = 0;
};

}  // namespace desktop

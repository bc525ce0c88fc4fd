#pragma once
// Hit animations the battle plays over and over (every shot that strikes,
// every monster a splash reaches), made once per name and then shared, so a
// hit costs no allocation. A caller plays a shared animation but never
// changes it. The battle lets them go when it ends, so a level's frames do
// not outlive it.

#include <string_view>

#include "engine/actions/animate.h"

// The numbered frames "<prefix>1.png" … "<prefix><count>.png", `delay`
// seconds each, played once.
engine::Animation* sharedFrameAnimation(std::string_view prefix, int count, float delay);
void releaseSharedAnimations();

#pragma once
// Every action in one include: the bases and manager, timed property
// actions and tweens, instant actions, the composites built from them, and
// frame animation.

#include "engine/actions/action.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

#pragma once
// The touch type a widget-style handler (the heads-up display's buttons,
// say) is called with. The game's handlers act on a finished tap only, and
// the game calls them with this type when it acts for the player.

constexpr int kTouchEnded = 2;

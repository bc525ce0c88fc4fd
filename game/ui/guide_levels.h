#pragma once
// The levels that bring something new: the pet each one introduces (its
// guide number and the world map's gift box that holds it) or the prop.

struct NewPetOfLevel {
  int guideNumber;  // 0: the level brings no pet
  int boxIndex;     // -1 with no pet
};

NewPetOfLevel newPetOfLevel(int level);
// The prop introduced at `level`; kNoNewProp for other levels.
constexpr int kNoNewProp = 3;
int newPropOfLevel(int level);

// A prop lesson: at `wave` of `level` the battle shows teaching card `card`
// and then highlights the button of `prop`.
struct PropLesson {
  int level, wave, card, prop;
};
// The lesson due at this level and wave, or null.
const PropLesson* propLessonAt(int level, int wave);

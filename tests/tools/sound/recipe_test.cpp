// Reading sound recipes: note names, time units, repeats and chords, and one
// clear message for each kind of broken entry.
#include <gtest/gtest.h>

#include "tools/sound/sound_recipe.h"

namespace {

using sound::noteFrequency;
using sound::parseRecipeFile;
using sound::SoundRecipe;

// Checks the recipe parser without rendering any sound: note names to frequencies, then whole
// recipe texts to SoundRecipe values or an error message. parseRecipeFile appends what it reads to
// a vector and returns an empty string on success, so the tests look at the returned text first
// and at the recipes after it. The good recipes cover both time units, beats for music and seconds
// for effects. The broken ones are each built around a single fault, so that the message can be
// tied to it.
TEST(NoteNames, GiveEqualTemperedFrequencies) {
  // The values follow from A4 = 440 Hz and a factor of 2^(1/12) per semitone: C4 lies nine below,
  // 440 * 2^(-9/12) = 261.626. C#4 and Db4 are one pitch. Cb5 is the B just below C5, since the
  // octave number goes with the letter and not with the sounding pitch.
  struct Case {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0}, {"A3", 220.0}, {"C4", 261.626}, {"C#4", 277.183}, {"Db4", 277.183},
               {"Bb2", 116.541}, {"B1", 61.735}, {"E6", 1318.51}, {"Cb5", 493.883}};
  for (const Case& c : cases) EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01) << c.name;
}

TEST(NoteNames, RejectWhatIsNoNote) {
  // A bad name gives 0 instead of an error. Covered are a missing octave, an unknown or lower-case
  // letter, a doubled or unknown accidental, trailing characters and an octave out of range.
  for (const char* name : {"", "A", "H4", "a4", "A#", "A44", "A9", "C##4", "Ax4"}) {
    EXPECT_EQ(noteFrequency(name), 0) << name;
  }
}

TEST(RecipeFile, MusicCountsInBeatsWithRepeatsAndChords) {
  // One beat at 120 per minute is 0.5 s, and every time in this recipe, the echo delay included,
  // is given in beats. The chord starts on beat 1 and its copies 4 beats apart, on beats 5 and 9,
  // while the loop ends at beat 8.
  const char* text = R"([{"file": "sound/loop.mp3", "kind": "music", "loop": true,
     "recipe": {"rate": 44100, "channels": 2, "bpm": 120, "bars": 2, "beatsPerBar": 4,
                "echo": {"delay": 0.5, "feedback": 0.2, "mix": 0.3},
                "layers": [{"wave": "sine", "notes": [[1, ["C4", "E4"], 0.5, 0.8]], "repeat": 3, "every": 4}]}}])";
  std::vector<SoundRecipe> recipes;
  ASSERT_EQ(parseRecipeFile(text, recipes), "");
  ASSERT_EQ(recipes.size(), 1u);
  const SoundRecipe& r = recipes[0];
  EXPECT_TRUE(r.music);
  EXPECT_TRUE(r.loop);
  EXPECT_DOUBLE_EQ(r.length, 4.0);       // 8 beats at 120 per minute
  EXPECT_DOUBLE_EQ(r.echo.delay, 0.25);  // half a beat
  // Two notes a copy; the third copy would start at beat 9, past the end.
  const auto& notes = r.layers[0].notes;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_DOUBLE_EQ(notes[0].start, 0.5);
  // Notes 0 and 1 are the first chord, so note 2 opens the second copy: beat 5 is 2.5 s.
  EXPECT_DOUBLE_EQ(notes[2].start, 2.5);
  EXPECT_DOUBLE_EQ(notes[3].length, 0.25);
  EXPECT_DOUBLE_EQ(notes[3].velocity, 0.8);
  // The notes of a chord keep their written order, so note 1 is E4.
  EXPECT_NEAR(notes[1].frequency, 329.63, 0.01);
}

TEST(RecipeFile, EffectsCountInSecondsAndKeepDefaults) {
  // Rate, channels and loop are left out to bring in the defaults. The times are already in
  // seconds and must come through unscaled, and a number in place of a note name is a frequency in
  // hertz.
  const char* text = R"([{"file": "sound/tick.OGG", "kind": "effect",
     "recipe": {"length": 0.2, "layers": [{"wave": "pluck", "filter": {"type": "highpass", "cutoff": 500},
                                         "notes": [[0.05, 300, 0.1]]}]}}])";
  std::vector<SoundRecipe> recipes;
  ASSERT_EQ(parseRecipeFile(text, recipes), "");
  const SoundRecipe& r = recipes[0];
  EXPECT_FALSE(r.music);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(r.rate, 22050);
  EXPECT_EQ(r.channels, 1);
  EXPECT_DOUBLE_EQ(r.length, 0.2);
  EXPECT_EQ(r.layers[0].instrument.wave, sound::Wave::pluck);
  EXPECT_EQ(r.layers[0].instrument.filter.kind, sound::Filter::Kind::highpass);
  EXPECT_DOUBLE_EQ(r.layers[0].notes[0].start, 0.05);
  EXPECT_DOUBLE_EQ(r.layers[0].notes[0].frequency, 300);
}

// Each broken entry fails with a message that names the entry and the fault.
TEST(RecipeFile, BrokenEntriesNameTheirFault) {
  // Wraps a recipe body into a file with a single entry. The default head is correct, so a case
  // replaces it only when the fault lies in "file" or "kind".
  auto entry = [](const std::string& body, const std::string& head = R"("file": "sound/x.OGG", "kind": "effect")") {
    return "[{" + head + ", \"recipe\": {" + body + "}}]";
  };
  // A correct layer for the cases whose fault lies elsewhere; a second fault could be reported in
  // place of the one under test.
  const std::string layer = R"("layers": [{"wave": "sine", "notes": [[0, "A4", 0.1]]}])";
  // The expected text is a fragment of the message. Misspellings such as "lenght" and "sawx" are
  // the faults being tested and must stay.
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"[{", "not valid JSON"},
      {"{}", "not a JSON array"},
      {entry(R"("length": 0.2, )" + layer, R"("kind": "effect")"), "entry 0: an entry has no \"file\""},
      {entry(R"("length": 0.2, )" + layer, R"("file": "sound/x.wav", "kind": "effect")"), "neither .ogg nor .mp3"},
      {entry(R"("length": 0.2, )" + layer, R"("file": "sound/x.OGG", "kind": "noise")"), "\"kind\" is neither"},
      {entry(layer), "entry 0 (sound/x.OGG): the recipe has neither \"length\""},
      {entry(R"("length": 0.2, "lenght": 1, )" + layer), "unknown member \"lenght\" in the recipe"},
      {entry(R"("length": 0.2, "rate": 8000, )" + layer), "\"rate\" has an unsupported value 8000"},
      {entry(R"("length": 0.2, "channels": 3, )" + layer), "\"channels\" has an unsupported value 3"},
      {entry(R"("length": 90, )" + layer), "\"length\" is 90"},
      {entry(R"("length": 0.2)"), "the recipe has no \"layers\""},
      {entry(R"("length": 0.2, "layers": [{"wave": "sawx", "notes": [[0, "A4", 0.1]]}])"), "unknown wave"},
      {entry(R"("length": 0.2, "layers": [{"notes": [[0, "A4", 0.1]]}])"), "a layer has no \"wave\""},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine"}])"), "a layer has no \"notes\""},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "notes": [[0, "H4", 0.1]]}])"), "\"H4\" is not a note"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "notes": [[0, 20000, 0.1]]}])"), "pitch is not a name"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "notes": [[0.3, "A4", 0.1]]}])"), "starts outside"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "notes": [[0, "A4"]]}])"), "a note is not [start"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "notes": [[0, "A4", 0]]}])"), "length or velocity"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "adsr": [0, 0, 1], "notes": [[0, "A4", 0.1]]}])"),
       "\"adsr\" is not an array of 4 numbers"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "adsr": [0, 0, 2, 0], "notes": [[0, "A4", 0.1]]}])"),
       "sustain level"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "pan": 2, "notes": [[0, "A4", 0.1]]}])"), "\"pan\" is 2"},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "filter": {"type": "comb"}, "notes": [[0, "A4", 0.1]]}])"),
       "a filter has no known \"type\""},
      {entry(R"("length": 0.2, "layers": [{"wave": "sine", "repeat": 2, "notes": [[0, "A4", 0.1]]}])"),
       "repeats without \"every\""},
      {entry(R"("length": 0.2, "echo": {"delay": 0.1, "feedback": 1.5}, )" + layer), "\"feedback\" is 1.5"},
  };
  for (const Case& c : cases) {
    // A fresh vector per case, since the parser adds to the one it is given.
    std::vector<SoundRecipe> recipes;
    std::string error = parseRecipeFile(c.text, recipes);
    // A broken entry that was accepted fails here as well, because an empty error contains none of
    // the fragments.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n gave: " << error;
  }
}

TEST(RecipeFile, ALaterBrokenEntryIsNamedByItsIndex) {
  const char* text = R"([
    {"file": "sound/a.OGG", "kind": "effect", "recipe": {"length": 0.1, "layers": [{"wave": "sine", "notes": [[0, "A4", 0.05]]}]}},
    {"file": "sound/b.OGG", "kind": "effect", "recipe": {"length": 0.1, "layers": [{"wave": "sine", "notes": [[0, "Q4", 0.05]]}]}}])";
  std::vector<SoundRecipe> recipes;
  // Compares the whole message, unlike the table above. Entries count from 0, so the second is
  // entry 1 even though the first one is good.
  EXPECT_EQ(parseRecipeFile(text, recipes), "entry 1 (sound/b.OGG): \"Q4\" is not a note");
}

}  // namespace

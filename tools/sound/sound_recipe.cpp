// Reading sound recipes from JSON. Every member is checked: an unknown name,
// a wrong type or a value out of range makes the entry fail with a message
// that names the member, so a typo in a recipe never passes silently.
#include "tools/sound/sound_recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>

#include <rapidjson/document.h>

namespace sound {

namespace {

using Json = rapidjson::Value;

// Collects the first problem met while reading one entry.
class Reader {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Returns false so that callers can write `return fail(...)`. Just the first message is kept,
  // since it is the one nearest to the cause. The text also serves as the failure flag, so a
  // message must not be empty.
  bool fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }

  // Rejects members outside `known`.
  bool onlyMembers(const Json& object, const char* where, std::initializer_list<const char*> known) {
    // Every reader calls this before it looks up members, because FindMember may only be used on
    // an object. Dropping the call would lose that guarantee as well as the check for typos.
    if (!object.IsObject()) return fail(std::string(where) + " is not an object");
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
      bool found = false;
      for (const char* name : known) found |= it->name.GetString() == std::string(name);
      if (!found) return fail(std::string("unknown member \"") + it->name.GetString() + "\" in " + where);
    }
    return true;
  }

  // An optional number within [low, high]; `value` keeps its default when absent.
  bool number(const Json& object, const char* name, double low, double high, double& value) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsNumber()) return fail(std::string("\"") + name + "\" is not a number");
    double read = it->value.GetDouble();
    // Written as a negated "inside" test so that NaN, which fails every comparison, would be
    // rejected too. Both bounds are allowed values.
    if (!(read >= low && read <= high)) {
      return fail(std::string("\"") + name + "\" is " + std::to_string(read) + ", outside " +
                  std::to_string(low) + " to " + std::to_string(high));
    }
    value = read;
    return true;
  }

  // Accepts just the listed values and leaves `value` at its default when the member is absent. A
  // number written with a fraction, such as 44100.0, does not count as an integer.
  bool integer(const Json& object, const char* name, std::initializer_list<int> allowed, int& value) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsInt()) return fail(std::string("\"") + name + "\" is not an integer");
    for (int candidate : allowed) {
      if (candidate == it->value.GetInt()) {
        value = candidate;
        return true;
      }
    }
    return fail(std::string("\"") + name + "\" has an unsupported value " + std::to_string(it->value.GetInt()));
  }

  // An optional array of exactly `count` numbers.
  bool numbers(const Json& object, const char* name, size_t count, std::vector<double>& values) {
    // When the member is absent `values` stays as passed in. Callers pass an empty vector and read
    // "still empty" as "not given", which works because they ask for at least two numbers.
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsArray() || it->value.Size() != count) {
      return fail(std::string("\"") + name + "\" is not an array of " + std::to_string(count) + " numbers");
    }
    values.clear();
    for (const Json& item : it->value.GetArray()) {
      if (!item.IsNumber() || item.GetDouble() < 0) {
        return fail(std::string("\"") + name + "\" holds something other than non-negative numbers");
      }
      values.push_back(item.GetDouble());
    }
    return true;
  }

 private:
  std::string error_;
};

// The wave is the one instrument setting without a default, so a missing one is a fault.
bool readWave(Reader& reader, const Json& layer, Wave& wave) {
  static const std::map<std::string, Wave> kWaves = {
      {"sine", Wave::sine}, {"triangle", Wave::triangle}, {"square", Wave::square},
      {"saw", Wave::saw},   {"noise", Wave::noise},       {"pluck", Wave::pluck}};
  auto it = layer.FindMember("wave");
  if (it == layer.MemberEnd()) return reader.fail("a layer has no \"wave\"");
  // A value that is not a string is treated like an unknown name, which avoids calling GetString
  // on the wrong type.
  auto found = it->value.IsString() ? kWaves.find(it->value.GetString()) : kWaves.end();
  if (found == kWaves.end()) return reader.fail("unknown wave in a layer");
  wave = found->second;
  return true;
}

bool readFilter(Reader& reader, const Json& layer, double rate, Filter& filter) {
  static const std::map<std::string, Filter::Kind> kKinds = {
      {"lowpass", Filter::Kind::lowpass}, {"highpass", Filter::Kind::highpass},
      {"bandpass", Filter::Kind::bandpass}};
  auto it = layer.FindMember("filter");
  // No filter is a valid choice, and the instrument's default then stays in place.
  if (it == layer.MemberEnd()) return true;
  const Json& filterJson = it->value;
  if (!reader.onlyMembers(filterJson, "a filter", {"type", "cutoff", "to", "q"})) return false;
  auto type = filterJson.FindMember("type");
  auto kind = type != filterJson.MemberEnd() && type->value.IsString() ? kKinds.find(type->value.GetString())
                                                                 : kKinds.end();
  if (kind == kKinds.end()) return reader.fail("a filter has no known \"type\"");
  filter.kind = kind->second;
  // The same limit as in Biquad::setCutoff, so an accepted cutoff is not clamped later. At 22050
  // Hz it is 9922.5 Hz.
  double top = rate * 0.45;
  return reader.number(filterJson, "cutoff", 20, top, filter.cutoff) && reader.number(filterJson, "to", 20, top, filter.cutoffEnd) &&
         reader.number(filterJson, "q", 0.1, 30, filter.q);
}

// Reads the sound-shaping members of a layer. The chain stops at the first fault, and the array
// members are copied into the instrument only once the whole chain has passed.
bool readInstrument(Reader& reader, const Json& layer, double rate, Instrument& instrument) {
  if (!readWave(reader, layer, instrument.wave)) return false;
  std::vector<double> adsr, vibrato, tremolo, fm;
  bool ok = reader.number(layer, "duty", 0.05, 0.95, instrument.duty) &&
            reader.number(layer, "gain", 0, 4, instrument.gain) &&
            reader.number(layer, "pan", -1, 1, instrument.pan) &&
            reader.number(layer, "glide", -48, 48, instrument.glide) &&
            reader.number(layer, "detune", 0, 100, instrument.detune) &&
            reader.number(layer, "damping", 0, 1, instrument.damping) &&
            reader.numbers(layer, "adsr", 4, adsr) && reader.numbers(layer, "vibrato", 2, vibrato) &&
            reader.numbers(layer, "tremolo", 2, tremolo) && reader.numbers(layer, "fm", 3, fm) &&
            readFilter(reader, layer, rate, instrument.filter);
  if (!ok) return false;
  if (!adsr.empty()) {
    // `numbers` checks just for negative values. The other three items of the envelope have no
    // upper limit, but the sustain level does.
    if (adsr[2] > 1) return reader.fail("the sustain level of \"adsr\" is above 1");
    instrument.envelope = {adsr[0], adsr[1], adsr[2], adsr[3]};
  }
  if (!vibrato.empty()) instrument.vibratoRate = vibrato[0], instrument.vibratoDepth = vibrato[1];
  // A depth above 1 is cut to 1 rather than refused, so [5, 1.5] gives a rate of 5 and a depth of
  // 1.
  if (!tremolo.empty()) instrument.tremoloRate = tremolo[0], instrument.tremoloDepth = std::min(tremolo[1], 1.0);
  if (!fm.empty()) instrument.fmRatio = fm[0], instrument.fmIndex = fm[1], instrument.fmDecay = fm[2];
  // A double holds every 32-bit integer exactly, so the detour through `number` loses nothing. The
  // upper bound is the largest uint32_t, which keeps the cast in range; a fraction is dropped.
  double seed = instrument.seed;
  if (!reader.number(layer, "seed", 1, 4294967295.0, seed)) return false;
  instrument.seed = static_cast<uint32_t>(seed);
  return true;
}

// A pitch: a note name or a frequency in Hz.
bool readPitch(Reader& reader, const Json& value, double rate, double& frequency) {
  // noteFrequency returns 0 for a name it cannot read and other JSON types also give 0, so the one
  // range test below catches them all. The floor of 20 Hz also rules out the lowest notes: D#0 is
  // about 19.4 Hz, E0 about 20.6 Hz. The ceiling is half the sample rate.
  frequency = value.IsString() ? noteFrequency(value.GetString()) : value.IsNumber() ? value.GetDouble() : 0;
  if (frequency < 20 || frequency > rate / 2) {
    return reader.fail(value.IsString() ? std::string("\"") + value.GetString() + "\" is not a note"
                                        : std::string("a note's pitch is not a name or a frequency in range"));
  }
  return true;
}

// One note event: [start, pitch or [pitches], length, velocity?], times in
// the recipe's unit (`secondsPerUnit`). A list of pitches is a chord.
bool readNoteEvent(Reader& reader, const Json& event, double rate, double secondsPerUnit, double length,
                   std::vector<Note>& notes) {
  // The order of the tests matters: the size is known before an item is indexed, and the types are
  // known before GetDouble, which requires a number.
  if (!event.IsArray() || event.Size() < 3 || event.Size() > 4 || !event[0].IsNumber() || !event[2].IsNumber() ||
      (event.Size() == 4 && !event[3].IsNumber())) {
    return reader.fail("a note is not [start, pitch, length] or [start, pitch, length, velocity]");
  }
  Note note;
  // At 120 beats per minute a unit is 0.5 seconds, so [3, "A4", 2] starts at 1.5 s and lasts 1 s.
  note.start = event[0].GetDouble() * secondsPerUnit;
  note.length = event[2].GetDouble() * secondsPerUnit;
  note.velocity = event.Size() == 4 ? event[3].GetDouble() : 1.0;
  // Only the start must lie within the sound; a note may be longer than the time left after it.
  if (note.start < 0 || note.start >= length) return reader.fail("a note starts outside the sound");
  if (note.length <= 0 || note.velocity < 0 || note.velocity > 2) {
    return reader.fail("a note has a length or velocity out of range");
  }
  if (!event[1].IsArray()) {
    if (!readPitch(reader, event[1], rate, note.frequency)) return false;
    notes.push_back(note);
    return true;
  }
  // The notes of a chord share start, length and velocity, so one Note is reused with a new
  // frequency each time. An empty list adds nothing and is not a fault.
  for (const Json& pitch : event[1].GetArray()) {
    if (!readPitch(reader, pitch, rate, note.frequency)) return false;
    notes.push_back(note);
  }
  return true;
}

// The notes of a layer, with "repeat" copies each "every" units later
// (copies that would start past the end are dropped).
bool readNotes(Reader& reader, const Json& layer, double rate, double secondsPerUnit, double length,
               std::vector<Note>& notes) {
  auto it = layer.FindMember("notes");
  if (it == layer.MemberEnd() || !it->value.IsArray() || it->value.Empty()) {
    return reader.fail("a layer has no \"notes\"");
  }
  // The pattern is kept apart from `notes` so that each copy is made from the original times, not
  // from an earlier copy.
  std::vector<Note> pattern;
  for (const Json& event : it->value.GetArray()) {
    if (!readNoteEvent(reader, event, rate, secondsPerUnit, length, pattern)) return false;
  }
  double repeat = 1, every = 0;
  if (!reader.number(layer, "repeat", 1, 256, repeat) || !reader.number(layer, "every", 0, 1e6, every)) return false;
  if (repeat > 1 && every <= 0) return reader.fail("a layer repeats without \"every\"");
  // "repeat" counts the original too, and a fraction is dropped. With repeat 4, every 4 and 0.5
  // seconds per unit, a note at 0 sounds at 0, 2, 4 and 6 s. Copy 0 adds no offset, so the pattern
  // itself always survives the length test.
  for (int copy = 0; copy < static_cast<int>(repeat); ++copy) {
    for (Note note : pattern) {
      note.start += copy * every * secondsPerUnit;
      if (note.start < length) notes.push_back(note);
    }
  }
  return true;
}

// Needs the recipe's rate and length, which bound the pitches, cutoffs and note starts, so both
// must be read before any layer.
bool readLayer(Reader& reader, const Json& layer, const SoundRecipe& recipe, double secondsPerUnit, Layer& out) {
  return reader.onlyMembers(layer, "a layer",
                            {"wave", "duty", "adsr", "gain", "pan", "glide", "vibrato", "tremolo", "fm", "detune",
                             "damping", "filter", "seed", "notes", "repeat", "every"}) &&
         readInstrument(reader, layer, recipe.rate, out.instrument) &&
         readNotes(reader, layer, recipe.rate, secondsPerUnit, recipe.length, out.notes);
}

// The length of the sound and the seconds in one of its time units: beats
// when the recipe has a tempo, else seconds.
bool readTiming(Reader& reader, const Json& body, SoundRecipe& recipe, double& secondsPerUnit) {
  // Zero lies outside the ranges allowed for bpm, bars and length, so it can stand for "not
  // given".
  double bpm = 0, bars = 0, beatsPerBar = 4, length = 0;
  if (!reader.number(body, "bpm", 30, 240, bpm) || !reader.number(body, "bars", 1, 64, bars) ||
      !reader.number(body, "beatsPerBar", 1, 16, beatsPerBar) || !reader.number(body, "length", 0.01, 60, length)) {
    return false;
  }
  secondsPerUnit = bpm > 0 ? 60.0 / bpm : 1.0;
  // With a tempo, bars take precedence over "length": 8 bars of 4 beats are 32 beats, or 16 s at
  // 120 beats per minute. Without a tempo, bars have no effect.
  if (bpm > 0 && bars > 0) length = bars * beatsPerBar;
  recipe.length = length * secondsPerUnit;
  if (recipe.length <= 0) return reader.fail("the recipe has neither \"length\" nor \"bpm\" with \"bars\"");
  // The earlier limit of 60 applied to units, not seconds: 60 beats at 30 per minute pass it but
  // last 120 s.
  if (recipe.length > 60) return reader.fail("the sound is longer than 60 seconds");
  return true;
}

// Reads the recipe in order of dependence: the rate first, then the timing, then the echo and
// layers that are measured in its units.
bool readBody(Reader& reader, const Json& body, SoundRecipe& recipe) {
  if (!reader.onlyMembers(body, "the recipe",
                          {"rate", "channels", "length", "bpm", "bars", "beatsPerBar", "peak", "echo", "layers"})) {
    return false;
  }
  double secondsPerUnit = 1;
  if (!reader.integer(body, "rate", {22050, 44100}, recipe.rate) ||
      !reader.integer(body, "channels", {1, 2}, recipe.channels) || !readTiming(reader, body, recipe, secondsPerUnit) ||
      !reader.number(body, "peak", 0.05, 1, recipe.peak)) {
    return false;
  }
  auto echo = body.FindMember("echo");
  if (echo != body.MemberEnd()) {
    if (!reader.onlyMembers(echo->value, "the echo", {"delay", "feedback", "mix"}) ||
        !reader.number(echo->value, "delay", 0.001, 4, recipe.echo.delay) ||
        !reader.number(echo->value, "feedback", 0, 0.95, recipe.echo.feedback) ||
        !reader.number(echo->value, "mix", 0, 1, recipe.echo.mix)) {
      return false;
    }
    // The delay is written in the recipe's units, while applyEcho expects seconds: 0.75 beats at
    // 90 per minute become 0.5 s.
    recipe.echo.delay *= secondsPerUnit;
  }
  auto layers = body.FindMember("layers");
  if (layers == body.MemberEnd() || !layers->value.IsArray() || layers->value.Empty()) {
    return reader.fail("the recipe has no \"layers\"");
  }
  for (const Json& layer : layers->value.GetArray()) {
    // The layer is added first and filled in place. The reference stays valid because readLayer
    // gets the recipe as const and cannot grow the vector.
    recipe.layers.emplace_back();
    if (!readLayer(reader, layer, recipe, secondsPerUnit, recipe.layers.back())) return false;
  }
  return true;
}

bool hasSoundExtension(const std::string& file) {
  return endsWithIgnoringCase(file, ".ogg") || endsWithIgnoringCase(file, ".mp3");
}

bool readEntry(Reader& reader, const Json& entry, SoundRecipe& recipe) {
  if (!reader.onlyMembers(entry, "an entry", {"file", "kind", "loop", "recipe"})) return false;
  auto file = entry.FindMember("file");
  if (file == entry.MemberEnd() || !file->value.IsString()) return reader.fail("an entry has no \"file\"");
  // The name is stored before the remaining checks so that parseRecipeFile can include it in the
  // message for a later fault.
  recipe.file = file->value.GetString();
  if (!hasSoundExtension(recipe.file)) return reader.fail("the file name ends in neither .ogg nor .mp3");
  auto kind = entry.FindMember("kind");
  // A missing kind and one of the wrong type both become an empty string, which the next test
  // refuses.
  std::string kindName = kind != entry.MemberEnd() && kind->value.IsString() ? kind->value.GetString() : "";
  if (kindName != "effect" && kindName != "music") return reader.fail("\"kind\" is neither \"effect\" nor \"music\"");
  recipe.music = kindName == "music";
  auto loop = entry.FindMember("loop");
  if (loop != entry.MemberEnd()) {
    if (!loop->value.IsBool()) return reader.fail("\"loop\" is not true or false");
    recipe.loop = loop->value.GetBool();
  }
  auto body = entry.FindMember("recipe");
  if (body == entry.MemberEnd()) return reader.fail("the entry has no \"recipe\"");
  return readBody(reader, body->value, recipe);
}

}  // namespace

// Reads an upper-case letter, an optional # or b, and one octave digit from 0 to 8; anything else
// gives 0. Each semitone multiplies the frequency by the twelfth root of 2, counted from A4:
// semitone 9 and octave 4 give (4 + 1) * 12 + 9 = 69, hence 440 Hz.
double noteFrequency(const std::string& name) {
  static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  size_t at = 1;
  // The semitone may leave 0 to 11, which the sum below handles: Cb4 gives 60 - 1 = 59, the same
  // as B3.
  if (name[at] == '#') ++semitone, ++at;
  else if (name[at] == 'b') --semitone, ++at;
  // Exactly one character must remain. Testing this first keeps a name like "C#" from being read
  // past its end.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  int midi = (name[at] - '0' + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::string parseRecipeFile(const std::string& text, std::vector<SoundRecipe>& out) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) return "not valid JSON (offset " + std::to_string(doc.GetErrorOffset()) + ")";
  if (!doc.IsArray()) return "not a JSON array of sound entries";
  // Reading stops at the first broken entry, but the entries before it are already in `out`, so
  // callers must check the returned text before using them. A fresh Reader per entry keeps
  // messages apart.
  for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
    Reader reader;
    SoundRecipe recipe;
    if (!readEntry(reader, doc[i], recipe)) {
      std::string name = recipe.file.empty() ? "" : " (" + recipe.file + ")";
      return "entry " + std::to_string(i) + name + ": " + reader.error();
    }
    out.push_back(std::move(recipe));
  }
  return "";
}

// Only the file's characters are lowered, so `suffix` must be given in lower case: "SONG.OGG"
// matches ".ogg", while a suffix of ".OGG" would match nothing.
bool endsWithIgnoringCase(const std::string& file, const std::string& suffix) {
  // Without this guard the subtraction below would wrap around for names shorter than the suffix.
  if (file.size() < suffix.size()) return false;
  size_t start = file.size() - suffix.size();
  for (size_t i = 0; i < suffix.size(); ++i) {
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    if (std::tolower(static_cast<unsigned char>(file[start + i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace sound

#pragma once
// Scripts drive the game from a file, one command per line; '#' starts a
// comment. See docs/playing.md for the language.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace desktop {

struct ScriptCommand {
  enum class Kind {
    Wait, Tap, Drag, TouchDown, TouchMove, TouchUp, KeyBack, Background, Foreground, AdvanceClock, Screenshot,
    Dump, Quit
  };
  Kind kind;
  int line = 0;
  double seconds = 0;        // wait, drag, advance-clock
  engine::Vec2 from, to;     // tap and the touch steps use from; drag both
  std::string file;          // screenshot, dump: resolved against the script's folder
};

// One line: a command, nothing (blank or a comment), or an error
// "<file>:<line>: <problem>".
struct ScriptLine {
  std::optional<ScriptCommand> command;
  std::string error;
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "<file>:<line>: <problem>", empty on success
};

// baseDir is the folder file names are relative to; fileName names the
// script in messages.
ScriptParse parseScript(const std::string& text, const std::string& baseDir,
                        const std::string& fileName);
ScriptParse loadScript(const std::string& path);
ScriptLine parseScriptLine(const std::string& line, int number, const std::string& baseDir,
                           const std::string& fileName);

}  // namespace desktop

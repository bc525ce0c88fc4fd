#pragma once
// `tidewatch-assets inspect FILE`: prints as JSON what the game's loader for
// that kind of file reads from it.

#include <optional>
#include <ostream>
#include <string>

// One kind of file, given its path and contents: the JSON text, or nullopt
// when the file is broken (the loader has already said why on standard error).
using Inspector = std::optional<std::string> (*)(const std::string& path, const std::string& text);

std::optional<std::string> inspectTmx(const std::string& path, const std::string& text);
std::optional<std::string> inspectPlist(const std::string& path, const std::string& text);
std::optional<std::string> inspectArmature(const std::string& path, const std::string& text);
// Layouts are the JSON files of the asset root outside config/ (whose
// tables the build enciphers).
std::optional<std::string> inspectLayout(const std::string& path, const std::string& text);

// The inspector for a file's kind (by extension), or null for kinds no
// loader reads. The asset build uses it to check every file it copies.
Inspector inspectorFor(const std::string& path);

// The whole file from disk, or nullopt.
std::optional<std::string> readDiskFile(const std::string& path);

// Exit code: 0 printed, 1 broken or unreadable file, 2 unknown kind of file.
int runInspect(const std::string& path, std::ostream& out, std::ostream& err);

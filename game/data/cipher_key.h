#pragma once
// The key of the game's cipher. Configuration tables and every key and value
// of the player profile are enciphered with it, so changing it makes existing
// files and profiles unreadable; the built-in default is what they were
// written with. The environment variable TIDEWATCH_CIPHER_KEY, read once on
// first use, replaces the default for the whole process.

#include <string>

const std::string& cipherKey();
// Replaces the key for the rest of the process (tools and tests). An empty key
// is refused with a log line, since the cipher needs at least one key byte.
void setCipherKey(std::string key);

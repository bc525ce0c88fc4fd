#pragma once
// What every fuzz target shares: the loaders log one line per fault, which
// on random input is nearly every run, so the log stays off standard error
// unless TW_FUZZ_LOG is set (handy when replaying one reproducer).

#include <cstdlib>

#include "engine/platform/log.h"

inline void quietLoaderLogs() { engine::setLogQuiet(std::getenv("TW_FUZZ_LOG") == nullptr); }

"""Sorts the game's log lines for the soak. The game keeps a few progress
lines of its own (screens entering and leaving, calls to the phone's side,
the end of a headless run) and says "not built yet" where a screen is still
missing; every other line it writes is a fault it met, and a sanitizer or
the C++ runtime speaks only when something broke."""

import re

PROGRESS = [re.compile(pattern) for pattern in (
    r"^(enter|exit) \w+ init$",
    r"^\w+-+loadAppearAniton-+appear-+>$",
    r"^java: [\w/]+\.\w+\(.*\)$",
    r"^tidewatch: stopped after \d+ frames$",
    r"^MyControlButton::onTouchMoved$",
    r"^move, beginPos\.x = -?\d+, beginPos\.y = -?\d+, movePos\.x = -?\d+, movePos\.y = -?\d+$",
    r"^(enter|level) ufo_fall complete$",
)]
MISSING_SCREEN = re.compile(r"not built yet")
BREAKAGE = re.compile(r"AddressSanitizer|LeakSanitizer|runtime error:|terminate called|"
                      r"Segmentation fault|Aborted|core dumped|Assertion .* failed|Traceback")


def kind_of(line):
    """'progress', 'missing screen', 'crash' or 'error'."""
    line = line.rstrip("\n")
    if BREAKAGE.search(line):
        return "crash"
    if any(pattern.match(line) for pattern in PROGRESS):
        return "progress"
    if MISSING_SCREEN.search(line):
        return "missing screen"
    return "error"

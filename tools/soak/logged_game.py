#!/usr/bin/env python3
"""Stands in the bot's place of the game executable during a soak: runs the
real game ($TW_SOAK_GAME) with the same arguments and input, passes its
output on to the bot, appends every line to $TW_SOAK_LOG under the game's
process id, and records how the game ended and its peak memory in
$TW_SOAK_EVENTS. The bot
deletes its own copy of the output when a level is over; the soak needs all
of it, and the exit status, which the bot never sees."""

import json
import os
import subprocess
import sys


def main():
    game = subprocess.Popen([os.environ["TW_SOAK_GAME"]] + sys.argv[1:],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    prefix = b"%d " % game.pid
    with open(os.environ["TW_SOAK_LOG"], "ab") as log:
        for line in game.stdout:
            sys.stdout.buffer.write(line)
            sys.stdout.buffer.flush()
            log.write(prefix + (line if line.endswith(b"\n") else line + b"\n"))
            log.flush()
    # The kernel's high-water mark catches the peak of a game too short-lived
    # for the soak's samples.
    _, wait_status, usage = os.wait4(game.pid, 0)
    status = os.waitstatus_to_exitcode(wait_status)
    with open(os.environ["TW_SOAK_EVENTS"], "a") as events:
        events.write(json.dumps({"pid": game.pid, "args": sys.argv[1:], "status": status,
                                 "peak_kb": usage.ru_maxrss}) + "\n")
    # A game killed by a signal has a negative status; the shell's form keeps it visible.
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())

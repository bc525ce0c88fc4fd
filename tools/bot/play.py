#!/usr/bin/env python3
"""Plays Tidewatch levels headless through taps and `dump` alone.

    python3 tools/bot/play.py [--levels LIST] [--save-dir DIR] [--report FILE]

With --levels 20,33 it plays those levels directly, each to its end; the
exit status is 1 when it loses one."""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game import DEFAULT_ASSETS, DEFAULT_GAME, Game  # noqa: E402
from strategy import LevelPlay  # noqa: E402


def play_level(level, save_dir, options):
    game = Game(save_dir, level=level, game=options.game, assets=options.assets)
    try:
        player = LevelPlay(game)
        state = player.play()
        return {
            "level": level,
            "result": state.get("result") or "unfinished",
            "lives": state.get("lives"),
            "stars": bin(state.get("hud", {}).get("starFlags", 0)).count("1"),
            "goldSpent": player.gold_spent,
            "petsBuilt": player.built,
            "gameTime": round(state.get("elapsed", 0), 1),
            "frames": player.snapshot.get("frame"),
        }
    finally:
        game.close()


def write_report(rows, path):
    lines = ["| Level | Result | Lives left | Stars | Gold spent | Pets built | Game time (s) | Frames |",
             "|---|---|---|---|---|---|---|---|"]
    for row in rows:
        lines.append("| {level} | {result} | {lives} | {stars} | {goldSpent} | {petsBuilt} | "
                     "{gameTime} | {frames} |".format(**row))
    with open(path, "w") as file:
        file.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", help="levels to play directly, e.g. 0,20,33")
    parser.add_argument("--save-dir", help="profile folder (default: a fresh temporary one)")
    parser.add_argument("--report", help="write the results as a Markdown table")
    parser.add_argument("--game", default=DEFAULT_GAME)
    parser.add_argument("--assets", default=DEFAULT_ASSETS)
    options = parser.parse_args()
    if not options.levels:
        parser.error("the campaign through the map is not played yet; give --levels")
    levels = [int(word) for word in options.levels.split(",")]
    save_dir = options.save_dir or tempfile.mkdtemp(prefix="tidewatch-bot-save-")
    rows = []
    for level in levels:
        row = play_level(level, save_dir, options)
        print("level {level}: {result}, {lives} lives, {stars} stars, {petsBuilt} pets, "
              "{gameTime} s".format(**row), flush=True)
        rows.append(row)
    if options.report:
        write_report(rows, options.report)
    return 0 if all(row["result"] == "won" for row in rows) else 1


if __name__ == "__main__":
    sys.exit(main())

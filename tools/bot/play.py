#!/usr/bin/env python3
"""Plays Tidewatch headless through taps and `dump` alone.

    python3 tools/bot/play.py [--levels LIST] [--save-dir DIR] [--report FILE] [--encore]

Without --levels it plays the campaign from a fresh profile (or the one in
--save-dir) through the title screen and the world map, level after level
(up to --until LEVEL, by default the last); with --encore, once the last is
won it plays the levels again in turn, in the same game, until interrupted
(the soak's long single game).
With --levels 20,33 it plays those levels directly, each to its end. The
exit status is 1 when a level is lost (or the campaign stops short)."""

import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from campaign import LEVELS, Campaign, level_row  # noqa: E402
from game import DEFAULT_ASSETS, DEFAULT_GAME, Game  # noqa: E402
from report import write_report  # noqa: E402
from strategy import LevelPlay  # noqa: E402

# The campaign's wall clock starts on a fixed day, so its daily rewards and
# hearts come out the same in every run.
CAMPAIGN_START = 1766570000


def say(row):
    print("level {level}: {result}, {lives} lives, {stars} stars, {petsBuilt} pets, "
          "{gameTime} s".format(**row), flush=True)


def play_levels(levels, save_dir, options):
    rows = []
    for level in levels:
        game = Game(save_dir, level=level, game=options.game, assets=options.assets)
        try:
            player = LevelPlay(game)
            row = level_row(level, player, player.play())
        finally:
            game.close()
        say(row)
        rows.append(row)
    return rows


def play_campaign(save_dir, options):
    game = Game(save_dir, game=options.game, assets=options.assets, now=CAMPAIGN_START)
    try:
        return Campaign(game, on_level=say).run(options.until, options.encore)
    finally:
        game.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", help="levels to play directly, e.g. 0,20,33")
    parser.add_argument("--save-dir", help="profile folder (default: a fresh temporary one)")
    parser.add_argument("--report", help="write the results as a Markdown table (and FILE's .json)")
    parser.add_argument("--until", type=int, default=LEVELS - 1,
                        help="the campaign stops once this level is won (default: the last)")
    parser.add_argument("--encore", action="store_true",
                        help="after the campaign, play its levels again in the same game until interrupted")
    parser.add_argument("--game", default=DEFAULT_GAME)
    parser.add_argument("--assets", default=DEFAULT_ASSETS)
    options = parser.parse_args()
    started = time.time()
    with tempfile.TemporaryDirectory(prefix="tidewatch-bot-save-") as fresh:
        save_dir = options.save_dir or fresh
        if options.levels:
            rows = play_levels([int(word) for word in options.levels.split(",")], save_dir, options)
            done = all(row["result"] == "won" for row in rows)
        else:
            rows = play_campaign(save_dir, options)
            done = {row["level"] for row in rows if row["result"] == "won"} == set(range(options.until + 1))
    if options.report:
        write_report(rows, options.report, time.time() - started)
    return 0 if done else 1

if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Raises each level's hit-point scale against the campaign bot and writes
tuning_bot.py, the table the generator reads on top of the simulated floor.

    python3 tools/content/tune_against_bot.py [--rounds N] [--build DIR]

The simulated player (simulate.py) fires no props, never goes crazy and
collects no orbs, so on its tuning alone a real player wins the late levels
without a scratch. Each round here writes the level table with the scales
on trial, enciphers it with the build's asset tool into a private copy of
the build's asset root, and plays the campaign from a fresh profile with
tools/bot/play.py (a few minutes). Each level's first play is held against
the lives it should keep (target_lives): a level that keeps more gets
harder, one that keeps fewer than one below its target (or is lost) easier,
halving the range between the hardest scale seen too easy and the easiest
seen too hard. It stops once every level is within its band, or after
--rounds, then writes tuning_bot.py and rewrites the content. No level goes
below the simulated floor. Needs a built game (cmake --build build).
"""

import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levels  # noqa: E402
import make_campaign  # noqa: E402

ROOT = make_campaign.ROOT
TABLE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuning_bot.py")
FIRST_STEP = 1.4      # how much harder a level that is too easy gets before a bound is known
CLOSE_ENOUGH = 1.03   # bounds this near end the search at the easier one
LIVES = 10


def target_lives(level):
    """None lost early, a few from the teens, about five at the end; a boss
    level asks one more, the level after a boss one fewer."""
    target = LIVES - 4.5 * max(0, level - 10) / 32
    if level in levels.BOSS_LEVELS:
        target -= 1
    elif level - 1 in levels.BOSS_LEVELS:
        target += 1
    return min(LIVES, int(target + 0.5))


def verdict(level, result, lives):
    """-1 too hard, 0 within the band, 1 too easy."""
    target = target_lives(level)
    if result != "won" or lives < target - 1:
        return -1
    return 1 if lives > target else 0


class Search:
    """One level's bracket: the hardest scale seen too easy and the easiest
    seen too hard; the scale on trial lies between them."""

    def __init__(self, floor, start):
        self.floor, self.scale = floor, max(floor, start)
        self.easy = self.hard = None
        self.settled = False
        self.safe = floor  # the latest scale won within the band or above it

    def learn(self, outcome):
        if outcome >= 0:
            self.safe = self.scale
        if outcome == 0 or self.settled:
            return
        if outcome > 0:
            self.easy = self.scale
            if self.hard is not None and self.hard <= self.easy:
                self.hard = None
        else:
            self.hard = self.scale
            if self.easy is not None and self.easy >= self.hard:
                self.easy = None
        self.scale = self._next()

    def _next(self):
        if self.easy is not None and self.hard is not None:
            if self.hard / self.easy < CLOSE_ENOUGH:
                self.settled = True
                return self.easy
            return math.sqrt(self.easy * self.hard)
        if self.hard is None:
            return self.easy * FIRST_STEP
        if self.hard <= self.floor:
            self.settled = True  # too hard even at the floor: the floor stays
            return self.floor
        return max(self.floor, self.hard / FIRST_STEP)


def trial_asset_root(build, work):
    root = os.path.join(work, "assets")
    shutil.copytree(os.path.join(build, "assets"), root, symlinks=True)
    return root


def encipher_tables(scales, build, work, root):
    """Writes the campaign with these scales and puts its tables into the
    trial asset root."""
    levels.BOT_SCALE.clear()
    levels.BOT_SCALE.update(scales)
    files, _, _ = make_campaign.build_campaign()
    source, built = os.path.join(work, "source"), os.path.join(work, "built")
    for folder in (source, built):
        shutil.rmtree(folder, ignore_errors=True)
    for relative, text in files.items():
        path = os.path.join(source, os.path.relpath(relative, "assets"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    subprocess.run([os.path.join(build, "tools", "tidewatch-assets"), "build", source, built], check=True)
    for name in os.listdir(os.path.join(built, "config")):
        shutil.copy(os.path.join(built, "config", name), os.path.join(root, "config", name))


def play_campaign(build, work, root):
    """Lives and result of each level's first play in a campaign from a fresh profile."""
    report = os.path.join(work, "campaign.md")
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "bot", "play.py"), "--report", report,
                    "--assets", root, "--game", os.path.join(build, "desktop", "tidewatch")],
                   stdout=subprocess.DEVNULL, check=False)
    with open(os.path.splitext(report)[0] + ".json", encoding="utf-8") as file:
        rows = json.load(file)
    first = {}
    for row in rows:
        first.setdefault(row["level"], (row["result"], row["lives"] or 0))
    return first


def write_table(scales):
    lines = ['"""Hit-point scale per level, raised against the campaign bot (tune_against_bot.py);',
             'the generator takes the larger of this and the simulated floor in tuning.py."""', "",
             "HP_SCALE = {"]
    lines += [f"    {n}: {scale}," for n, scale in sorted(scales.items())]
    lines.append("}")
    with open(TABLE_FILE, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def tune(build, rounds):
    searches = {n: Search(levels.SIMULATED_SCALE.get(n, 1.0), levels.hp_scale(n)) for n in levels.LEVELS}
    with tempfile.TemporaryDirectory(prefix="tidewatch-tune-") as work:
        root = trial_asset_root(build, work)
        for round_number in range(1, rounds + 1):
            scales = {n: round(s.scale, 2) for n, s in searches.items()}
            encipher_tables(scales, build, work, root)
            played = play_campaign(build, work, root)
            outcomes = {n: verdict(n, *played.get(n, ("unplayed", 0))) for n in levels.LEVELS}
            off = [n for n, outcome in outcomes.items() if outcome and not searches[n].settled]
            print(f"round {round_number}: " + " ".join(
                f"{n}:{played.get(n, ('-', 0))[1]}/{target_lives(n)}@{scales[n]}" for n in levels.LEVELS),
                flush=True)
            if not off:
                return scales
            for n, outcome in outcomes.items():
                searches[n].learn(outcome)
    return {n: round(s.safe, 2) for n, s in searches.items()}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=10, help="campaigns to play at most (default 10)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the built game (default build/)")
    args = parser.parse_args(argv)
    scales = tune(os.path.abspath(args.build), args.rounds)
    write_table(scales)
    levels.BOT_SCALE.clear()
    levels.BOT_SCALE.update(scales)
    return make_campaign.main([])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

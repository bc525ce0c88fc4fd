#!/usr/bin/env python3
"""Raises each level's hit-point scale against the campaign bot and writes
tuning_bot.py, the table the generator reads on top of the simulated floor.

    python3 tools/content/tune_against_bot.py [--rounds N] [--margin M] [--build DIR] [--history FILE]

The simulated player (simulate.py) fires no props, never goes crazy and
collects no orbs, so on its tuning alone a real player wins the late levels
without a scratch. Each round here writes the level table with the scales
on trial, enciphers it with the build's asset tool into a private copy of
the build's asset root, and plays the campaign from a fresh profile with
tools/bot/play.py (a few minutes). Each level's first play is held against
the lives it should keep (target_lives): a level that keeps more gets
harder, one that keeps fewer than one below its target (or is lost) easier,
halving the range between the hardest scale seen too easy and the easiest
seen too hard. A level the campaign did not reach (it stops at a level lost
three times) teaches nothing that round. It stops once every level is within
its band, or after --rounds; then it plays the campaign with every level
--margin times tougher and eases each level lost there by as much (a level
the bot only just wins would fall to a small change in the game), does the
same at the scales themselves, so that the bot wins every level on its first
try, and writes tuning_bot.py and rewrites the content. No level goes below
the simulated floor. --history keeps every play's scale and lives in a JSON
file, and a later run with the same file goes on from what they taught;
--rounds 0 only checks and eases the committed table. Needs a built game
(cmake --build build).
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
FIRST_STEP = 1.25     # how much harder a level that is too easy gets before a bound is known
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
        self.easy = self.hard = self.in_band = None
        self.settled = False
        self.safe = self.scale  # the latest scale won within the band or above it, at first the start

    def choice(self):
        """The scale to keep: the one that kept the band, else the latest that won with lives to spare."""
        return self.in_band if self.in_band is not None else self.safe

    def learn_at(self, scale, outcome):
        """What a play at a given scale taught, as if the search had tried it."""
        self.scale = scale
        self.learn(outcome)

    def learn(self, outcome):
        if outcome >= 0:
            self.safe = self.scale
        if self.settled:
            return
        if outcome == 0:
            self.in_band = self.scale
            return
        if self.in_band == self.scale:
            self.in_band = None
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
        if self.in_band is not None and (self.easy is None or self.easy < self.in_band) \
                and (self.hard is None or self.in_band < self.hard):
            return self.in_band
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


def read_history(path):
    """{level: [[scale, result, lives], ...]} in the order played."""
    if not path or not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as file:
        return {int(n): plays for n, plays in json.load(file).items()}


def write_history(path, history):
    if path:
        with open(path, "w", encoding="utf-8") as file:
            json.dump({str(n): plays for n, plays in sorted(history.items())}, file)


def searches_from(history):
    searches = {}
    for n in levels.LEVELS:
        search = Search(levels.SIMULATED_SCALE.get(n, 1.0), levels.hp_scale(n))
        for scale, result, lives in history.get(n, []):
            search.learn_at(max(search.floor, scale), verdict(n, result, lives))
        searches[n] = search
    return searches


def play_round(label, scales, build, work, root, history, history_file):
    encipher_tables(scales, build, work, root)
    played = play_campaign(build, work, root)
    print(f"{label}: " + " ".join(
        f"{n}:{played[n][1] if n in played else '-'}/{target_lives(n)}@{scales[n]}" for n in levels.LEVELS),
        flush=True)
    for n in played:
        history.setdefault(n, []).append([scales[n], *played[n]])
    write_history(history_file, history)
    return played


def search(searches, rounds, play):
    for round_number in range(1, rounds + 1):
        scales = {n: round(s.scale, 2) for n, s in searches.items()}
        played = play(f"round {round_number}", scales)
        outcomes = {n: verdict(n, *played[n]) for n in played}
        if len(played) == len(levels.LEVELS) and not any(
                outcome and not searches[n].settled for n, outcome in outcomes.items()):
            return scales
        for n, outcome in outcomes.items():
            searches[n].learn(outcome)
    return {n: round(s.choice(), 2) for n, s in searches.items()}


def ease_losses(label, scales, floors, play, toughness, ease, attempts):
    """Plays the campaign with every level `toughness` times tougher and
    eases each level lost there (on its first play) by `ease`, until none is
    lost or the attempts run out."""
    for attempt in range(1, attempts + 1):
        played = play(f"{label} {attempt}", {n: round(s * toughness, 2) for n, s in scales.items()})
        lost = [n for n, (result, _) in played.items() if result != "won" and scales[n] > floors[n]]
        if not lost:
            break
        for n in lost:
            scales[n] = round(max(floors[n], scales[n] / ease), 2)
    return scales


def keep_a_margin(scales, floors, margin, play, attempts=3):
    """A level the bot only just wins would be lost after a small change to
    the game or the bot: each level must still be won with its monsters
    `margin` times tougher, and then at its own scale, on the first try."""
    ease_losses("margin", scales, floors, play, margin, margin, attempts)
    return ease_losses("final", scales, floors, play, 1.0, margin, attempts)


def tune(build, rounds, margin, history_file):
    history = read_history(history_file)
    searches = searches_from(history)
    with tempfile.TemporaryDirectory(prefix="tidewatch-tune-") as work:
        root = trial_asset_root(build, work)

        def play(label, scales):
            return play_round(label, scales, build, work, root, history, history_file)

        scales = search(searches, rounds, play)
        return keep_a_margin(scales, {n: s.floor for n, s in searches.items()}, margin, play)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=10, help="campaigns to play at most (default 10)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the built game (default build/)")
    parser.add_argument("--margin", type=float, default=1.06,
                        help="how much tougher every level must still be won (default 1.06)")
    parser.add_argument("--history", help="JSON file of the plays so far, read and extended")
    args = parser.parse_args(argv)
    scales = tune(os.path.abspath(args.build), args.rounds, args.margin, args.history)
    write_table(scales)
    levels.BOT_SCALE.clear()
    levels.BOT_SCALE.update(scales)
    return make_campaign.main([])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

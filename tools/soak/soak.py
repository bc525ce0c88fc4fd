#!/usr/bin/env python3
"""Plays the game with the campaign bot for a long while and watches it.

    python3 tools/soak/soak.py [--minutes 60] [--interval 5] [--levels LIST] [--out DIR]

Runs the bot (tools/bot/play.py: the campaign, or the levels given) round
after round, each from a fresh profile, until the time is up: the campaign
is won in one round and then played again in the same game (the bot's
--encore), so one game lives for the whole soak; samples the
resident memory of every game process the bot starts, from /proc; keeps the
games' whole output. Writes OUT/rss.csv (one row per sample), OUT/game.log,
OUT/bot.log and OUT/summary.txt. The exit status is 1 when a game crashed or
logged an error line, the bot failed, or a game's memory kept growing after
its warm-up."""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from log_check import kind_of  # noqa: E402
from memory import GameMemory, level_of  # noqa: E402

BOT = os.path.join(REPO, "tools", "bot", "play.py")
WRAPPER = os.path.join(HERE, "logged_game.py")
RESULT_LINE = re.compile(r"^level (\d+): (\w+),")


def parse_options():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--interval", type=float, default=5, help="seconds between memory samples")
    # A game of the campaign rises and falls by some 15 MB from one level's
    # art to the next; over an hour's game (some two thousand levels) a leak
    # of even a tenth of a megabyte a level shows as a rise of the fitted
    # line far above that noise.
    parser.add_argument("--warm-up", type=float, default=30,
                        help="seconds of a game's life before its memory must stay flat")
    parser.add_argument("--max-growth", type=float, default=15,
                        help="MB a game may grow after its warm-up (the fitted line's rise)")
    parser.add_argument("--levels", help="levels for the bot to play directly (default: the campaign)")
    parser.add_argument("--out", help="folder for the results (default: a new temporary one)")
    parser.add_argument("--game", default=os.path.join(REPO, "build", "desktop", "tidewatch"))
    parser.add_argument("--assets", default=os.path.join(REPO, "build", "assets"))
    return parser.parse_args()


def parent_of(pid):
    with open("/proc/%d/stat" % pid) as stat:
        # The name in brackets may hold spaces; the fields after it do not.
        return int(stat.read().rsplit(")", 1)[1].split()[1])


def descends_from(pid, ancestor):
    while pid > 1:
        if pid == ancestor:
            return True
        pid = parent_of(pid)
    return False


def games_under(ancestor, game):
    """The pids of the running copies of the game below the ancestor."""
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        pid = int(name)
        try:
            if os.path.realpath("/proc/%d/exe" % pid) == game and descends_from(pid, ancestor):
                found.append(pid)
        except OSError:
            pass  # it ended while we looked
    return found


class Soak:
    def __init__(self, options):
        self.options = options
        self.out = options.out or tempfile.mkdtemp(prefix="tidewatch-soak-")
        os.makedirs(self.out, exist_ok=True)
        self.game = os.path.realpath(options.game)
        self.games = {}  # pid -> GameMemory
        self.rounds = 0
        self.stopped_round = None  # the round the end of the soak cut short
        self.csv = open(os.path.join(self.out, "rss.csv"), "w")
        self.csv.write("seconds,pid,level,age_s,rss_kb\n")
        self.bot_log = open(os.path.join(self.out, "bot.log"), "w")
        self.started = time.monotonic()
        for name in ("game.log", "events.jsonl"):
            open(os.path.join(self.out, name), "w").close()

    def start_round(self):
        self.rounds += 1
        save_dir = os.path.join(self.out, "profile")
        shutil.rmtree(save_dir, ignore_errors=True)
        command = [sys.executable, BOT, "--game", WRAPPER, "--assets", self.options.assets,
                   "--save-dir", save_dir]
        if self.options.levels:
            command += ["--levels", self.options.levels]
        else:
            command.append("--encore")
        environment = dict(os.environ, TW_SOAK_GAME=self.game,
                           TW_SOAK_LOG=os.path.join(self.out, "game.log"),
                           TW_SOAK_EVENTS=os.path.join(self.out, "events.jsonl"))
        self.bot_log.write("== round %d\n" % self.rounds)
        self.bot_log.flush()
        # Started in the background, the soak may ignore interrupts; the bot must
        # not, since an interrupt is how its last round is ended.
        return subprocess.Popen(command, stdout=self.bot_log, stderr=subprocess.STDOUT, env=environment,
                                preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))

    def sample(self):
        seconds = time.monotonic() - self.started
        for pid in games_under(os.getpid(), self.game):
            memory = self.games.get(pid)
            if memory is None:
                memory = GameMemory.of_process(pid)
                if memory is None:
                    continue  # it ended while we looked
                self.games[pid] = memory
            rss = memory.sample()
            if rss is not None:
                self.csv.write("%.1f,%d,%s,%.1f,%d\n" % (seconds, pid, memory.level, memory.ages[-1], rss))
        self.csv.flush()

    def stop(self, bot):
        """Ends the round at the hour: the bot quits its game as it would after a level."""
        self.stopped_round = self.rounds
        bot.send_signal(signal.SIGINT)
        try:
            bot.wait(timeout=60)
        except subprocess.TimeoutExpired:
            bot.kill()
            bot.wait()

    def run(self):
        deadline = self.started + self.options.minutes * 60
        bot = self.start_round()
        while True:
            self.sample()
            if bot.poll() is not None:
                if time.monotonic() >= deadline:
                    break
                bot = self.start_round()
            elif time.monotonic() >= deadline:
                self.stop(bot)
                break
            time.sleep(self.options.interval)
        self.bot_log.close()
        self.csv.close()
        shutil.rmtree(os.path.join(self.out, "profile"), ignore_errors=True)


def read_lines(path):
    with open(path, errors="replace") as file:
        return file.read().splitlines()


def game_lines_by_kind(out):
    """The games' log lines by kind, each without the process id in front."""
    by_kind = {}
    for line in read_lines(os.path.join(out, "game.log")):
        text = line.split(" ", 1)[1] if " " in line else ""
        by_kind.setdefault(kind_of(text), []).append(text)
    return by_kind


def game_endings(out):
    return [json.loads(line) for line in read_lines(os.path.join(out, "events.jsonl")) if line]


def peak_report(endings):
    """Each level's peak memory over its games, first and last game apart,
    which shows memory creeping up from one game to the next."""
    peaks = {}
    for ending in endings:
        peaks.setdefault(level_of(ending["args"]), []).append(ending["peak_kb"] / 1024)
    lines = ["peak memory per level over its games (MB): level games first last largest"]
    for level, values in sorted(peaks.items(), key=lambda item: (not item[0].isdigit(), item[0].zfill(3))):
        lines.append("  %-6s %-5d %-7.1f %-7.1f %.1f" % (level, len(values), values[0], values[-1], max(values)))
    return lines


def bot_failures(bot_lines, stopped_round):
    """Traceback lines of the bot's rounds; the interrupt that ended the soak
    is not one (it is the last line of the round it cut short)."""
    rounds, failures = [], []
    for line in bot_lines:
        if line.startswith("== round "):
            rounds.append([])
        elif rounds:
            rounds[-1].append(line)
    for number, output in enumerate(rounds, 1):
        if number == stopped_round and output and output[-1] == "KeyboardInterrupt":
            continue
        failures += [line for line in output if kind_of(line) == "crash"]
    return failures


def level_results(bot_lines):
    counts = {}
    for line in bot_lines:
        match = RESULT_LINE.match(line)
        if match:
            counts[match.group(2)] = counts.get(match.group(2), 0) + 1
    return ", ".join("%d %s" % (count, result) for result, count in sorted(counts.items())) or "none"


def memory_report(games, options):
    lines = ["memory per game after a %g s warm-up (MB):" % options.warm_up,
             "  pid      level   minutes  warm-up  max      end      slope MB/h  growth"]
    lines += ["  " + memory.describe(options.warm_up) for memory in sorted(games, key=lambda m: m.first_seen)]
    judged = [memory for memory in games if memory.judged(options.warm_up)]
    if judged:
        longest = max(judged, key=lambda memory: memory.ages[-1])
        lines.append("longest game: " + longest.describe(options.warm_up))
    largest = max((memory.max_kb() for memory in games), default=0)
    lines.append("largest resident memory: %.1f MB" % (largest / 1024))
    growing = [memory for memory in judged if memory.growth_mb(options.warm_up) > options.max_growth]
    return lines, growing


def listed(title, items):
    """A count, then the first distinct items."""
    return ["%s: %d" % (title, len(items))] + ["  " + item for item in sorted(set(items))[:20]]


def summary(soak):
    options, out = soak.options, soak.out
    bot_lines = read_lines(os.path.join(out, "bot.log"))
    failures = bot_failures(bot_lines, soak.stopped_round)
    by_kind = game_lines_by_kind(out)
    endings = game_endings(out)
    ended_badly = ["pid %d (%s): status %d" % (e["pid"], " ".join(e["args"]), e["status"])
                   for e in endings if e["status"] != 0]
    memory_lines, growing = memory_report(list(soak.games.values()), options)
    played = "levels " + options.levels if options.levels else "the campaign"
    lines = ["soak: %.1f minutes, %d rounds of the bot (%s), %d games, a sample every %g s"
             % ((time.monotonic() - soak.started) / 60, soak.rounds, played, len(soak.games), options.interval),
             "levels played: " + level_results(bot_lines), ""] + memory_lines + peak_report(endings) + [""]
    lines += listed("games that ended badly", ended_badly)
    lines += listed("crash lines", by_kind.get("crash", []))
    lines += listed("error lines", by_kind.get("error", []))
    lines += listed("missing-screen lines", by_kind.get("missing screen", []))
    lines.append("progress lines: %d" % len(by_kind.get("progress", [])))
    lines += listed("bot failures", failures)
    lines += listed("games growing over %g MB after warm-up" % options.max_growth,
                    ["pid %d" % memory.pid for memory in growing])
    passed = not (ended_badly or by_kind.get("crash") or by_kind.get("error") or failures or growing)
    lines.append("verdict: " + ("PASS" if passed else "FAIL"))
    return "\n".join(lines) + "\n", passed


def main():
    options = parse_options()
    soak = Soak(options)
    soak.run()
    text, passed = summary(soak)
    with open(os.path.join(soak.out, "summary.txt"), "w") as file:
        file.write(text)
    sys.stdout.write(text)
    print("results in " + soak.out)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())

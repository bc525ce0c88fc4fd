"""The soak's judgement of a game: its log lines sorted right, and a short
soak of the real game and bot sampling the game's memory and ending clean."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOAK = os.path.join(os.path.dirname(HERE), "soak.py")
sys.path.insert(0, os.path.dirname(HERE))

from log_check import kind_of  # noqa: E402


class LogLines(unittest.TestCase):
    def test_each_line_is_sorted_by_what_it_says(self):
        cases = [
            ("enter UIGameFailLayer init", "progress"),
            ("UIGameFailLayer-----loadAppearAniton--------appear------------->", "progress"),
            ("java: org/tidewatch/GameBridge.showGameGiftAds()", "progress"),
            ("tidewatch: stopped after 3600 frames", "progress"),
            ("world map: the new-pet panel is not built yet (box 2, level 5, pet)", "missing screen"),
            ("missing sprite frame: snail_1.png", "error"),
            ("java: cannot append to /save/analytics.jsonl", "error"),
            ("tidewatch: the game failed to start", "error"),
            ("enter UIGameFailLayer init twice", "error"),
            ("==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x1", "crash"),
            ("game_run_layer.cpp:10:5: runtime error: signed integer overflow", "crash"),
            ("terminate called after throwing an instance of 'std::bad_alloc'", "crash"),
        ]
        for line, kind in cases:
            self.assertEqual(kind_of(line), kind, line)


class ShortSoak(unittest.TestCase):
    def test_a_level_cut_short_by_the_end_of_the_soak_passes_with_its_memory_sampled(self):
        game = os.environ.get("TW_GAME")
        assets = os.environ.get("TW_ASSETS")
        if not game or not os.path.exists(game):
            self.skipTest("TW_GAME names no built game")
        # The bot plays the first level in about a second of wall time, so the
        # game is sampled often enough to be seen in every round. The warm-up
        # outlasts the soak: a game built with AddressSanitizer grows for a
        # while as freed memory fills its quarantine, which a real soak waits
        # out and a quarter minute cannot.
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, SOAK, "--minutes", "0.25", "--interval", "0.2", "--warm-up", "60",
                                  "--levels", "0", "--game", game, "--assets", assets, "--out", out],
                                 capture_output=True, text=True, timeout=300)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(os.path.join(out, "rss.csv")) as csv:
                rows = [line.split(",") for line in csv.read().splitlines()[1:]]
            self.assertGreater(len(rows), 5, run.stdout)
            self.assertEqual({row[2] for row in rows}, {"0"})
            # A game just started has not loaded its assets yet.
            loaded = [row for row in rows if float(row[3]) >= 0.3]
            self.assertTrue(loaded, rows)
            self.assertTrue(all(int(row[4]) > 10 * 1024 for row in loaded), rows)
            self.assertIn("verdict: PASS", run.stdout)
            self.assertIn("games that ended badly: 0", run.stdout)


if __name__ == "__main__":
    unittest.main()

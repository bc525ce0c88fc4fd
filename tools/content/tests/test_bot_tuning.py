"""The tuning against the campaign bot: the lives it asks the bot to keep
fall smoothly with a harder boss and a breather after it, and its search
finds a scale within a level's band without going below the simulated
floor, whatever the level does."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from levels import BOSS_LEVELS, LEVELS  # noqa: E402
from tune_against_bot import (Search, keep_a_margin, read_history, searches_from, target_lives,  # noqa: E402
                              verdict, write_history)


def search_on(lives_at, floor=1.0, start=1.0, level=40, rounds=12):
    """Runs a search against a pretend level whose lives depend on the scale
    alone; returns the search and the scales it tried."""
    search = Search(floor, start)
    tried = []
    for _ in range(rounds):
        tried.append(search.scale)
        lives = lives_at(search.scale)
        outcome = verdict(level, "won" if lives > 0 else "lost", lives)
        search.learn(outcome)
        if outcome == 0 or search.settled:
            break
    return search, tried


class Targets(unittest.TestCase):
    def test_none_lost_early_about_five_kept_at_the_end(self):
        self.assertEqual({target_lives(n) for n in range(10)}, {10})
        self.assertTrue(all(4 <= target_lives(n) <= 6 for n in range(38, 43)))

    def test_targets_fall_except_for_the_breather_after_each_boss(self):
        plain = [n for n in LEVELS if n not in BOSS_LEVELS and n - 1 not in BOSS_LEVELS]
        values = [target_lives(n) for n in plain]
        self.assertEqual(values, sorted(values, reverse=True))
        for boss in BOSS_LEVELS:
            with self.subTest(boss=boss):
                if boss - 1 not in BOSS_LEVELS:
                    self.assertLess(target_lives(boss), target_lives(boss - 1))
                if boss + 1 in LEVELS and boss + 1 not in BOSS_LEVELS:
                    self.assertGreater(target_lives(boss + 1), target_lives(boss))

    def test_a_loss_is_too_hard_whatever_the_lives(self):
        cases = [("lost", 7, -1), ("won", target_lives(40) - 2, -1), ("won", target_lives(40) - 1, 0),
                 ("won", target_lives(40), 0), ("won", target_lives(40) + 1, 1)]
        for result, lives, expected in cases:
            with self.subTest(result=result, lives=lives):
                self.assertEqual(verdict(40, result, lives), expected)


class SearchForAScale(unittest.TestCase):
    def test_a_level_with_room_to_spare_is_raised_into_its_band(self):
        def lives(scale):
            return max(0, min(10, round(10 - 3 * (scale - 2.0))))  # loses lives past a scale of 2
        search, tried = search_on(lives)
        self.assertEqual(verdict(40, "won", lives(search.safe)), 0)
        self.assertGreater(search.safe, 2.0)

    def test_a_sudden_loss_past_an_edge_settles_on_the_harder_won_side(self):
        def lives(scale):
            return 10 if scale < 2.5 else 0  # no band at all: all lives, or lost
        search, tried = search_on(lives)
        self.assertTrue(search.settled)
        self.assertLess(search.safe, 2.5)
        self.assertGreater(search.safe, 2.5 / 1.1)
        self.assertEqual(lives(search.safe), 10)

    def test_a_level_too_hard_even_at_the_floor_keeps_the_floor(self):
        search, tried = search_on(lambda scale: 0, floor=1.3, start=1.3)
        self.assertTrue(search.settled)
        self.assertEqual(search.safe, 1.3)
        self.assertTrue(all(scale >= 1.3 for scale in tried))

    def test_a_level_that_got_too_hard_comes_back_down_but_not_below_the_floor(self):
        def lives(scale):
            return max(0, min(10, round(10 - 4 * (scale - 1.0))))
        search, tried = search_on(lives, floor=1.0, start=4.0)
        self.assertEqual(verdict(40, "won", lives(search.safe)), 0)
        self.assertTrue(all(scale >= 1.0 for scale in tried))

    def test_a_later_run_goes_on_from_the_plays_its_history_kept(self):
        band = target_lives(40)
        plays = {40: [[2.0, "won", 10], [3.0, "won", band], [4.0, "lost", 0]],
                 39: [[2.0, "won", 10], [2.5, "won", 10]]}
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "history.json")
            write_history(path, plays)
            searches = searches_from(read_history(path))
        self.assertEqual(searches[40].scale, 3.0)  # back to the scale that kept the band
        self.assertEqual(searches[40].safe, 3.0)
        self.assertGreater(searches[39].scale, 2.5)  # still too easy: harder again
        self.assertEqual(read_history(os.path.join(folder, "none.json")), {})


class Margin(unittest.TestCase):
    def test_levels_lost_a_little_tougher_are_eased_but_never_below_their_floor(self):
        cliffs = {n: 3.0 for n in LEVELS}  # each pretend level is lost from its cliff on
        cliffs.update({20: 2.6, 30: 1.0})
        scales = {n: 2.9 for n in LEVELS}
        floors = {n: 1.0 for n in LEVELS}
        floors[30] = 2.9

        def play(label, trial):
            return {n: ("won", 8) if trial[n] < cliffs[n] else ("lost", 0) for n in LEVELS}

        kept = keep_a_margin(dict(scales), floors, 1.06, play, attempts=5)
        self.assertEqual(kept[30], 2.9)  # lost even so, but the floor stays
        for n in LEVELS:
            if n != 30:
                with self.subTest(level=n):
                    self.assertLess(kept[n] * 1.06, cliffs[n])
        self.assertEqual(kept[10], round(2.9 / 1.06, 2))


if __name__ == "__main__":
    unittest.main()

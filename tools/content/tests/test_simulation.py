"""The rough battle that sets the campaign's floor: a level is won or lost by
what the player can afford, harder monsters never leave more lives, and at
the simulated tuning every level keeps the lives the rising difficulty asks
of a player without props, crazy pets or orbs."""

import dataclasses
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import simulate  # noqa: E402
from levels import LEVELS, SIMULATED_SCALE, make_level  # noqa: E402
from simulate import LIVES, play, target_lives  # noqa: E402


class Play(unittest.TestCase):
    def test_the_first_level_is_won_without_losing_a_life(self):
        lives, seconds = play(make_level(0))
        self.assertEqual(lives, LIVES)
        self.assertGreater(seconds, 0)

    def test_a_player_without_gold_or_pets_loses(self):
        level = dataclasses.replace(make_level(3), gold=0, placements=[])
        lives, _ = play(level)
        self.assertEqual(lives, 0)

    def test_tougher_monsters_never_leave_more_lives(self):
        for number in (4, 17, 33):
            with self.subTest(level=number):
                outcomes = [play(make_level(number, scale))[0] for scale in (0.5, 1.0, 2.3)]
                self.assertEqual(outcomes, sorted(outcomes, reverse=True))

    def test_a_level_that_runs_past_its_limit_is_lost(self):
        lives, seconds = play(make_level(0), limit=1)
        self.assertEqual(lives, 0)
        self.assertLess(seconds, 1.2)


class Tuning(unittest.TestCase):
    def test_target_lives_fall_from_all_ten_to_six_and_never_rise(self):
        targets = [target_lives(n) for n in LEVELS]
        self.assertEqual(targets[0], 10)
        self.assertEqual(targets[-1], 6)
        self.assertEqual(targets, sorted(targets, reverse=True))

    def test_the_simulated_floor_keeps_every_level_s_target_lives(self):
        for number, lives, seconds, boss_time in simulate.play_all(list(LEVELS), workers=4,
                                                                    scales=SIMULATED_SCALE):
            with self.subTest(level=number):
                self.assertGreaterEqual(lives, target_lives(number))
                if boss_time > 0:
                    self.assertLess(seconds, boss_time)


if __name__ == "__main__":
    unittest.main()

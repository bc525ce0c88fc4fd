"""A chest or wreck hides a pet the player frees by tapping it, so none may
lie where the HUD's controls take every tap: what a tap can reach beside
the controls, the generator moving a treasure out from under them, and the
content check refusing a map that keeps one there."""

import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import checks  # noqa: E402
import hud  # noqa: E402
import make_campaign  # noqa: E402
import maps  # noqa: E402

# Level 33 is generated with its chest in the bottom row under the props.
LEVEL_WITH_A_BURIED_CHEST = 33


class TapReach(unittest.TestCase):
    def test_a_spot_is_reachable_only_clear_of_every_control_by_the_tap_margin(self):
        narrow = [(1, (0, 0, 40, 40)), (2, (50, 0, 40, 40))]
        wide = [(1, (0, 0, 40, 40)), (2, (60, 0, 40, 40))]
        cases = {
            "wholly under one control": (narrow, (5, 5, 30, 30), False),
            "in a gap narrower than two margins": (narrow, (40, 0, 10, 40), False),
            "in a gap wide enough to aim at": (wide, (40, 0, 20, 40), True),
            "sticking out above a control": (narrow, (0, 30, 40, 40), True),
            "a sliver above it, thinner than the margin": (narrow, (0, 0, 40, 44), False),
        }
        for name, (controls, rect, expected) in cases.items():
            with self.subTest(name):
                self.assertEqual(hud.reachable(rect, controls), expected)

    def test_a_block_of_map_cells_is_placed_counting_rows_from_the_top(self):
        self.assertEqual(hud.cells_rect([(7, 7)]), (280, 0, 40, 40))
        self.assertEqual(hud.cells_rect([(2, 0), (3, 0), (2, 1), (3, 1)]), (80, 240, 80, 80))


class TreasurePlaces(unittest.TestCase):
    def treasures(self, layout):
        return [b for b in layout.blocks if b.type in maps.TREASURE_TYPES]

    def test_every_shipped_treasure_can_be_tapped(self):
        controls = hud.control_rects()
        for level in maps.ROUTES:
            layout = maps.make_layout(level, ufo=level in make_campaign.levels.UFO_LEVELS)
            for block in self.treasures(layout):
                with self.subTest(level=level, at=(block.column, block.row)):
                    self.assertTrue(hud.reachable(hud.cells_rect(block.cells()), controls))

    def test_a_buried_treasure_moves_and_the_other_obstacles_stay(self):
        level = LEVEL_WITH_A_BURIED_CHEST
        ufo = level in make_campaign.levels.UFO_LEVELS
        with mock.patch.object(maps, "_move_treasures_from_under_controls", lambda layout, reserved: None):
            before = maps.make_layout(level, ufo=ufo)
        after = maps.make_layout(level, ufo=ufo)
        controls = hud.control_rects()
        buried = [b for b in self.treasures(before) if not hud.reachable(hud.cells_rect(b.cells()), controls)]
        self.assertEqual(len(buried), 1, "the case this test is about")
        moved = [(a, b) for a, b in zip(before.blocks, after.blocks) if a != b]
        self.assertEqual([a for a, _ in moved], buried)
        self.assertTrue(hud.reachable(hud.cells_rect(moved[0][1].cells()), controls))

    def test_the_check_refuses_a_map_that_keeps_a_treasure_under_the_controls(self):
        with mock.patch.object(maps, "_move_treasures_from_under_controls", lambda layout, reserved: None):
            files, tables, level_list = make_campaign.build_campaign()
        problem = checks.first_problem(tables, level_list, files)
        self.assertIsNotNone(problem)
        self.assertIn(f"map {LEVEL_WITH_A_BURIED_CHEST}: the treasure at (7, 7)", problem)


if __name__ == "__main__":
    unittest.main()

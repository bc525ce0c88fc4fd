"""The map paths: every level's routes build into paths a monster walks from
each door to the exit, and a route that breaks a path rule is refused with
the level and route named."""

import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import maps  # noqa: E402
from geometry import DOWN, EXIT, LEFT, RIGHT, UP, direction_between, path_key, walk  # noqa: E402
from maps import MapError, build_paths, make_layout  # noqa: E402
from routes import ROUTES  # noqa: E402


def paths_of(routes):
    with mock.patch.dict(maps.ROUTES, {99: routes}):
        return build_paths(99)


class EveryLevel(unittest.TestCase):
    def test_each_door_walks_to_the_exit_at_every_speed(self):
        for level in ROUTES:
            with self.subTest(level=level):
                layout = make_layout(level, ufo=level in (20, 30, 37))
                table = layout.table()
                self.assertEqual(table[path_key(*layout.exit)], EXIT)
                for door, direction in layout.doors:
                    for step in (0.5, 1.7, 4.0):
                        reached, frames = walk(table, layout.path, door, direction, step)
                        self.assertTrue(reached, f"door {door} at step {step}: {frames}")

    def test_later_routes_reach_the_exit_through_the_route_they_join(self):
        for level, routes in ROUTES.items():
            layout = build_paths(level)
            for index in range(len(routes)):
                with self.subTest(level=level, route=index + 1):
                    self.assertEqual(layout.full_route(index)[-1], layout.exit)


class PathRules(unittest.TestCase):
    def test_broken_routes_are_refused_naming_what_is_wrong(self):
        cases = [
            (["0,4 6,4 6,2 3,2 3,6 5,6 5,3"], "route 1 crosses itself"),
            (["1,4 7,4 7,2 11,2"], "door 1 at (1, 4) is not on the edge"),
            (["0,4 7,4 7,2 11,2", "0,6 3,6"], "route 2 ends at (3, 6), off every earlier route"),
            (["0,4 7,4 7,2 11,2", "3,7 3,2 7,2"], "route 2 runs into an earlier path at (3, 4)"),
            (["0,0 4,0 4,3 11,3"], "path under the heads-up display"),
        ]
        for routes, message in cases:
            with self.subTest(routes=routes):
                with self.assertRaises(MapError) as caught:
                    paths_of(routes)
                self.assertIn("level 99", str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_a_join_that_changes_direction_gets_a_corner_of_its_own(self):
        layout = paths_of(["0,4 7,4 7,2 11,2", "5,7 5,4"])
        self.assertIn((5, 4), layout.corners)
        self.assertEqual(layout.directions[(5, 4)], RIGHT)
        self.assertEqual(layout.doors[1], ((5, 7), UP))

    def test_a_walk_without_its_corner_leaves_the_path(self):
        layout = paths_of(["0,4 7,4 7,2 11,2"])
        table = layout.table()
        del table[path_key(7, 4)]
        reached, reason = walk(table, layout.path, *layout.doors[0], 2.0)
        self.assertFalse(reached)
        self.assertIn("leaves", reason)


class Directions(unittest.TestCase):
    def test_straight_moves_and_their_directions(self):
        self.assertEqual(direction_between((3, 4), (3, 1)), UP)
        self.assertEqual(direction_between((3, 4), (3, 6)), DOWN)
        self.assertEqual(direction_between((3, 4), (0, 4)), LEFT)
        self.assertEqual(direction_between((3, 4), (9, 4)), RIGHT)
        with self.assertRaises(ValueError):
            direction_between((3, 4), (4, 5))

    def test_path_keys_count_grid_rows_from_the_bottom(self):
        self.assertEqual(path_key(0, 7), 0)
        self.assertEqual(path_key(11, 0), 1107)


if __name__ == "__main__":
    unittest.main()

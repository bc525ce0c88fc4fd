"""The call-wave buttons on the doors stay clear of the HUD's controls: the
controls' places are read from a layout as the game lays it out, and a map
whose door button would lie under one fails the content check."""

import json
import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import checks  # noqa: E402
import hud  # noqa: E402
import make_campaign  # noqa: E402
import maps  # noqa: E402


def write_layout(folder, root):
    path = os.path.join(folder, "main.json")
    with open(path, "w", encoding="utf-8") as file:
        json.dump({"version": 1, "root": root}, file)
    return path


class ControlPlaces(unittest.TestCase):
    def test_controls_are_placed_by_anchor_parent_and_scale(self):
        root = {"type": "panel", "children": [
            {"type": "panel", "x": 100, "y": 200, "children": [
                {"type": "button", "tag": 5, "x": 10, "y": 20, "width": 30, "height": 20},
                {"type": "button", "tag": 6, "x": 0, "y": 0, "width": 10, "height": 10,
                 "anchor": [0, 0], "scaleX": 2, "scaleY": 3, "visible": False},
                {"type": "image", "tag": 7, "width": 50, "height": 50},
                {"type": "image", "tag": 8, "width": 4, "height": 4, "touchEnabled": True},
            ]},
        ]}
        with tempfile.TemporaryDirectory() as folder:
            rects = dict(hud.control_rects(write_layout(folder, root)))
        self.assertEqual(rects, {5: (95, 210, 30, 20), 6: (100, 200, 20, 30), 8: (98, 198, 4, 4)})

    def test_an_unreadable_layout_or_a_control_without_size_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            cases = {"missing": os.path.join(folder, "none.json"),
                     "sizeless": write_layout(folder, {"children": [{"type": "button", "tag": 3}]})}
            for name, path in cases.items():
                with self.subTest(name), self.assertRaises(hud.HudError) as raised:
                    hud.control_rects(path)
                self.assertIn(os.path.basename(path), str(raised.exception))

    def test_a_door_button_is_centred_on_its_cell_counted_from_the_bottom(self):
        self.assertEqual(hud.door_button_rect((5, 7), (36, 36)), (202, 2, 36, 36))
        self.assertEqual(hud.door_button_rect((0, 0), (36, 36)), (2, 282, 36, 36))


class ContentCheck(unittest.TestCase):
    def problem_with_routes(self, level, routes):
        with mock.patch.dict(maps.ROUTES, {level: routes}):
            files, tables, level_list = make_campaign.build_campaign()
        return checks.first_problem(tables, level_list, files)

    def test_the_shipped_campaign_keeps_every_door_button_clear(self):
        controls, size = hud.control_rects(), hud.call_wave_size()
        self.assertGreaterEqual(len(controls), 8)
        for level in maps.ROUTES:
            layout = maps.build_paths(level)
            for index, (cell, _) in enumerate(layout.doors):
                with self.subTest(level=level, door=index + 1):
                    self.assertIsNone(hud.covering_control(cell, controls, size))

    def test_a_door_under_a_control_fails_the_check_naming_map_door_and_control(self):
        cases = {
            "bottom door under the props": (7, ["5,7 5,5 1,5 1,2 7,2 7,5 11,5"], "door 1", "tagged 714"),
            "top door under the speed button": (16, ["0,2 2,2 2,4 5,4 5,6 9,6 9,3 11,3", "7,0 7,6"],
                                                "door 2", "tagged 21"),
            "side door under the task button": (6, ["0,1 3,1 3,4 6,4 6,1 9,1 9,5 11,5"], "door 1", "tagged 8"),
        }
        for name, (level, routes, door, control) in cases.items():
            with self.subTest(name):
                problem = self.problem_with_routes(level, routes)
                self.assertIsNotNone(problem)
                self.assertIn(f"map {level}:", problem)
                self.assertIn(door, problem)
                self.assertIn(control, problem)


if __name__ == "__main__":
    unittest.main()

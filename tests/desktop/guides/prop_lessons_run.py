"""The prop lessons that come half way through a level, in the real game
headless: the campaign bot plays the level from a fresh profile, following
every tutorial highlight as it goes, and the cards and highlighted steps it
meets come in the level's order. These lessons wait for a wave the level
only reaches when it is defended, so a player who builds is needed."""

import os
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))

from game import Game  # noqa: E402
from strategy import LevelPlay  # noqa: E402

GAME = os.environ.get("TW_GAME", os.path.join(REPO, "build", "desktop", "tidewatch"))
ASSETS = os.environ.get("TW_ASSETS", os.path.join(REPO, "build", "assets"))


def asked_of(state):
    """What the screen asks of the player: an open card, else a highlighted step."""
    for panel in state.get("panels") or []:
        if panel.get("closing"):
            continue
        if panel.get("panel") == "teach":
            return "teach%d" % panel["teach"]
        if panel.get("panel") in ("newPet", "newProp"):
            return panel["panel"]
    guide = state.get("guide")
    return "step%d" % guide["step"] if guide else ""


class WatchedGame(Game):
    """The bot's game, noting each new request in the snapshots it reads."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.asked = []
        self.furthest_wave = 0

    def dump(self):
        snapshot = super().dump()
        state = snapshot["state"]
        self.furthest_wave = max(self.furthest_wave, state.get("wave", 0))
        asked = asked_of(state)
        if asked and (not self.asked or self.asked[-1] != asked):
            self.asked.append(asked)
        return snapshot


class PropLessons(unittest.TestCase):
    # level, the wave its lesson waits for, and the requests in order
    CASES = [
        (2, 5, ["teach5", "newProp", "teach8", "step90"]),
        (7, 5, ["newProp", "teach10", "step90"]),
    ]

    def test_each_lesson_comes_at_its_wave_in_order(self):
        for level, wave, expected in self.CASES:
            with self.subTest(level=level), tempfile.TemporaryDirectory() as save:
                game = WatchedGame(save, level=level, game=GAME, assets=ASSETS)
                try:
                    LevelPlay(game).play()
                finally:
                    game.close()
                self.assertGreaterEqual(game.furthest_wave, wave, "the bot lost the level before the lesson")
                self.assertEqual(game.asked, expected)


if __name__ == "__main__":
    unittest.main()

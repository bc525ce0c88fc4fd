"""The campaign as a player goes through it: the title screen, the world
map with whatever it shows (the daily reward, gift boxes, the hearts and
lock panels), a level node, its panel's play button, the level, the result
panel, and back to the map for the next level."""

import scene
from strategy import LevelPlay

TITLE_SECONDS = 5.5       # the launch screen and the title's arrival
SCREEN_CHANGE = 3.0       # a loading screen between the map and a level
HEART_SECONDS = 1200      # a heart comes back after this long
LEVELS = 43
MOST_TRIES = 3            # attempts at one level before the bot gives up on it

DAILY_COLLECT, BOX_COLLECT, BOX_CLOSE = 3443, 3424, 3421
LOCK_CLOSE, HEARTS_CLOSE = 700, 719
LEVEL_PLAY, RESULT_BACK, FAIL_BACK = 727, 563, 3549


class Campaign:
    def __init__(self, game, on_level=None):
        self.game = game
        self.on_level = on_level   # called with each level's row as it ends
        self.rows = []
        self.snapshot = None

    def look(self):
        self.snapshot = self.game.dump()
        return self.snapshot["state"]

    def tap_node(self, node, seconds):
        self.game.tap(scene.centre(node["box"]))
        self.game.wait(seconds)
        return self.look()

    def tap_button(self, tag, seconds=1.0):
        button = scene.find(self.snapshot, "Button", tag)
        if button is None:
            return False
        self.tap_node(button, seconds)
        return True

    # -- the map ---------------------------------------------------------------

    def to_map(self):
        self.game.wait(TITLE_SECONDS)
        self.game.tap((240, 160))
        self.game.wait(SCREEN_CHANGE)
        return self.settle_map()

    def settle_map(self):
        """Answers the map's panels until the map itself takes taps."""
        state = self.look()
        for _ in range(20):
            if state.get("screen") != "worldMap":
                self.game.wait(1)
            else:
                panels = [p for p in state.get("panels", []) if not p.get("closing")]
                if not panels:
                    return state
                self.answer_map_panel(panels[-1])
            state = self.look()
        return state

    def answer_map_panel(self, panel):
        kind = panel.get("panel")
        if kind == "dailyReward":
            self.tap_button(DAILY_COLLECT)
        elif kind == "box":
            self.tap_button(BOX_COLLECT if panel.get("canCollect") else BOX_CLOSE, 1.5)
        elif kind == "hearts":
            # Out of hearts, a player waits for them to come back.
            self.game.send("advance-clock %d" % (HEART_SECONDS * 5))
            self.tap_button(HEARTS_CLOSE)
        elif kind == "lock":
            self.tap_button(LOCK_CLOSE)
        elif kind in scene.CLOSE_BUTTONS:
            self.tap_button(scene.CLOSE_BUTTONS[kind])
        else:
            self.game.send("key back")
            self.game.wait(1)

    def collect_boxes(self, state):
        """Opens every gift box the map says can be opened."""
        for box in state.get("boxes", []):
            if box.get("canOpen"):
                node = self.map_node(box["index"], "box")
                if node is not None:
                    self.tap_node(node, 1.5)
                    state = self.settle_map()
        return state

    def map_node(self, tag, what):
        """The map's node for a level (or a gift box), scrolled into view."""
        for _ in range(12):
            node = self.find_map_node(tag, what)
            if node is None:
                return None
            x = scene.centre(node["box"])[0]
            if 60 <= x <= 420:
                return node
            shift = max(-300, min(300, 240 - x))
            self.game.send("drag %.1f 150 %.1f 150 0.5" % (240 - shift / 2, 240 + shift / 2))
            self.game.wait(2)
            self.look()
        return self.find_map_node(tag, what)

    def find_map_node(self, tag, what):
        """Level nodes and gift boxes share their tags (a level's number, a
        box's index); a level node stands where the map state puts it."""
        levels = {n["level"]: n["position"] for n in self.snapshot["state"].get("nodes", [])}
        for node in scene.walk_visible(self.snapshot["scene"]):
            if node["type"] != "MyControlButton" or node.get("tag") != tag:
                continue
            at_level = tag in levels and _close(levels[tag], node["position"])
            if at_level == (what == "level"):
                return node
        return None

    # -- one level -------------------------------------------------------------

    def start_level(self, level):
        """From the map through the level's panel into the battle; False when
        the map will not open the level (locked by stars)."""
        node = self.map_node(level, "level")
        if node is None:
            return False
        state = self.tap_node(node, 1.0)
        panels = state.get("panels", [])
        if any(p.get("panel") == "hearts" for p in panels):
            self.settle_map()
            node = self.map_node(level, "level")
            state = self.tap_node(node, 1.0)
            panels = state.get("panels", [])
        if not any(p.get("panel") == "success" and p.get("beforeLevel") for p in panels):
            self.settle_map()
            return False
        self.press(LEVEL_PLAY)
        self.game.wait(SCREEN_CHANGE)
        return self.look().get("level") == level

    def press(self, tag, tries=12):
        """Taps a panel's button until the panel takes it: buttons come alive
        only once the panel's arrival has played."""
        for _ in range(tries):
            if not self.tap_button(tag):
                self.game.wait(0.5)
                self.look()
            elif scene.find(self.snapshot, "Button", tag) is None or any(
                    p.get("busy") or p.get("closing") for p in self.snapshot["state"].get("panels", [])):
                return True
        return False

    def play_level(self, level):
        player = LevelPlay(self.game)
        state = player.play()
        row = level_row(level, player, state)
        self.rows.append(row)
        if self.on_level:
            self.on_level(row)
        # The result panel opens its buttons after its stars have shone.
        back = RESULT_BACK if state.get("result") == "won" else FAIL_BACK
        self.press(back)
        self.game.wait(SCREEN_CHANGE)
        self.settle_map()
        return state.get("result") == "won"

    def replay_for_stars(self, level):
        """A level behind a star gate: replays the earlier level with the
        fewest stars, as a player would to earn the missing ones."""
        nodes = self.snapshot["state"].get("nodes", [])
        earlier = [n for n in nodes if n["level"] < level and 0 <= n["stars"] < 3]
        if not earlier:
            return False
        target = min(earlier, key=lambda n: (n["stars"], n["level"]))["level"]
        if not self.start_level(target):
            return False
        self.play_level(target)
        return True

    def run(self, last=LEVELS - 1, encore=False):
        """Plays level after level until `last` is won, or a level is lost
        too often, or no replay opens the next one; returns the rows. With
        `encore`, a campaign won to its last level goes on: its levels are
        played again in turn, in the same game, until the bot is interrupted."""
        state = self.to_map()
        self.collect_boxes(state)
        level = tries = replays = 0
        while level <= last:
            if not self.start_level(level):
                replays += 1
                if replays > 20 or not self.replay_for_stars(level):
                    break
                continue
            tries += 1
            if self.play_level(level):
                level, tries = level + 1, 0
                self.collect_boxes(self.snapshot["state"])
            elif tries >= MOST_TRIES:
                break
        if encore and level == LEVELS:
            self.play_again()
        return self.rows

    def play_again(self):
        """Every level again, first to last and round again, for ever."""
        while True:
            for level in range(LEVELS):
                if self.start_level(level):
                    self.play_level(level)


def _close(a, b):
    return abs(a[0] - b[0]) < 1 and abs(a[1] - b[1]) < 1


def level_row(level, player, state):
    return {
        "level": level,
        "result": state.get("result") or "unfinished",
        "lives": state.get("lives"),
        "stars": bin(state.get("hud", {}).get("starFlags", 0)).count("1"),
        "goldSpent": player.gold_spent,
        "petsBuilt": player.built,
        "gameTime": round(state.get("elapsed", 0), 1),
        "frames": player.snapshot.get("frame") - player.first_frame,
    }

"""How the bot plays one level: it learns the path by watching the monsters
walk it, learns free ground by tapping it, builds pets on the free cells that
see most of the path's last stretch, and spends what is left on upgrades.
Everything it knows comes from taps and from `dump`."""

import math

from game import centre, walk

CELL = 40            # the battle map's cells, in points
REACH = 90           # how far the bot guesses a pet sees
STEP = 0.5           # game seconds between looks
LONGEST_LEVEL = 1800  # game seconds before the bot gives a level up


def cell_centres():
    for column in range(12):
        for row in range(7):  # the top row is under the heads-up display
            yield (CELL / 2 + CELL * column, CELL / 2 + CELL * row)


def base_layer(snapshot):
    for node in walk(snapshot["scene"]):
        if node["type"] == "BaseLayer":
            return node
    return None


def build_buttons(snapshot):
    """The build menu's pet buttons: those not inside a built pet's ring."""
    layer = base_layer(snapshot)
    if layer is None:
        return []
    return [child for child in layer.get("children", [])
            if child["type"] == "btnUpgrade" and child.get("visible")]


def ring_of(snapshot, position):
    """The ring buttons of the pet at `position`: (upgrade, sell, crazy)."""
    layer = base_layer(snapshot)
    for node in layer.get("children", []) if layer else []:
        if node["type"] != "JTower" or not node.get("visible"):
            continue
        if math.dist(node["box"][:2], position) > 1:
            continue
        buttons = [b for b in node.get("children", []) if b["type"] == "btnUpgrade"]
        if len(buttons) < 3:
            return None
        above = max(buttons, key=lambda b: b["box"][1])
        below = min(buttons, key=lambda b: b["box"][1])
        beside = max(buttons, key=lambda b: b["box"][0])
        return above, below, beside
    return None


class LevelPlay:
    def __init__(self, game):
        self.game = game
        self.path = {}          # monster id -> positions in the order walked
        self.unbuildable = set()
        self.short_at = None    # gold at which the last build was refused
        self.upgrade_short_at = None
        self.gold_spent = 0
        self.built = 0
        self.snapshot = None

    def look(self):
        self.snapshot = self.game.dump()
        state = self.snapshot["state"]
        for monster in state.get("monsters", []):
            if not monster["dead"]:
                self.path.setdefault(monster["id"], []).append(tuple(monster["position"]))
        return state

    def exit_stretch(self):
        """Points of the path weighted by how far along it they were seen."""
        weighted = []
        for trail in self.path.values():
            for index, point in enumerate(trail):
                weighted.append((point, 1.0 + index / max(1, len(trail) - 1)))
        return weighted

    def cell_score(self, cell):
        towers = [tuple(t["position"]) for t in self.snapshot["state"]["towers"]]
        if cell in towers or cell in self.unbuildable:
            return None
        stretch = self.exit_stretch()
        if not stretch:
            # Nothing walked yet: the middle of the map sees most of any path.
            return -math.dist(cell, (240, 140))
        score = sum(weight for point, weight in stretch if math.dist(point, cell) <= REACH)
        on_path = any(math.dist(point, cell) < CELL / 2 for point, _ in stretch)
        return None if on_path or score == 0 else score

    def best_cell(self):
        scored = [(self.cell_score(cell), cell) for cell in cell_centres()]
        scored = [(score, cell) for score, cell in scored if score is not None]
        return max(scored)[1] if scored else None

    def try_build(self, gold):
        cell = self.best_cell()
        if cell is None:
            return False
        self.game.tap(cell)
        self.game.wait(0.1)
        state = self.look()
        if not state.get("buildMenuOpen"):
            self.unbuildable.add(cell)
            return True
        buttons = build_buttons(self.snapshot)
        towers = len(state["towers"])
        if buttons:
            self.game.tap(centre(buttons[0]["box"]))
            self.game.wait(0.1)
            state = self.look()
        if len(state["towers"]) > towers:
            self.built += 1
            self.gold_spent += gold - state["gold"]
            self.short_at = None
            self.close_menus(cell)
            return True
        self.short_at = gold
        self.close_menus(cell)
        return False

    def close_menus(self, cell):
        if self.snapshot["state"].get("buildMenuOpen"):
            self.game.tap(cell)
            self.game.wait(0.1)
            self.look()

    def try_upgrade(self, gold):
        towers = self.snapshot["state"]["towers"]
        if not towers:
            return False
        tower = min(towers, key=lambda t: t["level"])
        position = tuple(tower["position"])
        self.game.tap(position)
        self.game.wait(0.1)
        self.look()
        ring = ring_of(self.snapshot, position)
        done = False
        if ring:
            self.game.tap(centre(ring[0]["box"]))
            self.game.wait(0.1)
            state = self.look()
            now = [t for t in state["towers"] if tuple(t["position"]) == position]
            done = bool(now) and now[0]["level"] > tower["level"]
            if done:
                self.gold_spent += gold - state["gold"]
        if not done:
            self.upgrade_short_at = gold
            self.game.tap(position)  # closes the ring
            self.game.wait(0.1)
            self.look()
        return done

    def go_crazy(self):
        towers = self.snapshot["state"]["towers"]
        calm = [t for t in towers if not t["crazy"]]
        if not calm:
            return
        position = tuple(max(calm, key=lambda t: t["level"])["position"])
        self.game.tap(position)
        self.game.wait(0.1)
        self.look()
        ring = ring_of(self.snapshot, position)
        if ring:
            self.game.tap(centre(ring[2]["box"]))
            self.game.wait(0.1)
            self.look()

    def spend(self, state):
        gold = state["gold"]
        if self.short_at is None or gold > self.short_at:
            if self.try_build(gold):
                return
        if self.upgrade_short_at is None or gold > self.upgrade_short_at:
            if self.try_upgrade(gold):
                self.upgrade_short_at = None
        if state.get("crazyItems", 0) > 0:
            self.go_crazy()

    def play(self):
        """Plays to the level's end; returns the last battle state."""
        self.game.wait(4)  # the level's title and its countdown
        state = self.look()
        while state.get("result") is None and not state.get("gameOver"):
            if state.get("elapsed", 0) > LONGEST_LEVEL:
                break
            self.spend(state)
            self.game.wait(STEP)
            state = self.look()
        return state

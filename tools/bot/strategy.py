"""How the bot plays one level, as a player would: it watches the monsters
to learn the road, builds every kind of pet the menu offers on the free
cells that see the most road near the exit, upgrades the pet that sees the
most road, taps energy orbs, turns pets crazy and fires props when the road
is crowded, and calls waves early when it is ahead. Everything it knows
comes from taps and from `dump`."""

import math

import scene
from path_map import PathMap

CELL = 40
GUESSED_REACH = 100     # a pet's range before its circle has been seen
BUSY_STEP = 0.25        # seconds of frames between looks while there is work
IDLE_STEP = 1.0         # and while there is none
MENU_SECONDS = 0.25     # a menu's buttons take 0.2 s to fly out
LONGEST_LEVEL = 1500    # game seconds before the bot gives a level up
STALLED_LOOKS = 300     # looks without game time passing before it does
CROWD = 10              # monsters on the road that call for props and crazy pets
NEAR_GOAL = 100         # points from the goal where monsters are about to cost lives
GIFT_BALL_PRICE = 200
UPGRADE, SELL, CRAZY = 0, 1, 2  # a pet's ring buttons, in the order scene.ring gives them


def cell_centres():
    for column in range(12):
        for row in range(8):
            centre = (CELL / 2 + CELL * column, CELL / 2 + CELL * row)
            if not scene.under_hud(centre):
                yield centre


class LevelPlay:
    def __init__(self, game):
        self.game = game
        self.road = PathMap()
        self.unbuildable = set()
        self.reach = {}         # pet kind -> range seen on its circle
        self.price = {}         # pet kind -> gold a build took
        self.short = {}         # pet kind -> gold that was not enough
        self.locked = set()     # pet kinds the menu shows locked
        self.built_kinds = {}   # pet kind -> pets of it built
        self.maxed = set()      # positions of pets at their top level
        self.menu_kinds = []    # pet kinds the build menu offers
        self.waves_called = set()
        self.gold_spent = 0
        self.built = 0
        self.snapshot = None
        self.state = None
        self.first_frame = 0

    # -- looking -------------------------------------------------------------

    def look(self):
        self.snapshot = self.game.dump()
        self.state = self.snapshot["state"]
        self.road.watch(self.state.get("monsters", []))
        return self.state

    def after(self, point, seconds=0.1):
        """Taps a point and looks once the game has answered."""
        self.game.tap(point)
        self.game.wait(seconds)
        return self.look()

    def alive(self):
        return [m for m in self.state.get("monsters", []) if not m["dead"]]

    def pets(self):
        return self.state.get("towers", [])

    def reach_of(self, kind):
        return self.reach.get(kind, GUESSED_REACH)

    # -- tutorials, cards and dialogs ----------------------------------------

    def answer_interruptions(self):
        """Closes what stands between the player and the field; True when it
        had to do something."""
        return self.follow_tutorial() or self.close_panel() or self.close_dialog() or self.resume()

    def follow_tutorial(self):
        guide = self.state.get("guide")
        if guide:
            self.after(scene.centre(guide["rect"]), 0.5)
        return bool(guide)

    def close_panel(self):
        """Tutorial cards, the new pet and prop panels and the task panel."""
        for panel in self.state.get("panels", []):
            tag = scene.CLOSE_BUTTONS.get(panel.get("panel"))
            if tag is not None and not panel.get("closing") and not panel.get("busy"):
                if self.press(tag, 0.6):
                    return True
        return False

    def close_dialog(self):
        return scene.dialog_open(self.snapshot) and any(self.press(tag, 0.6) for tag in scene.DIALOG_CLOSE_BUTTONS)

    def resume(self):
        return bool(self.state.get("paused")) and not self.state.get("panels") and self.press(scene.PLAY_BUTTON)

    def press(self, tag, seconds=0.1):
        """Taps the visible button with this tag, if there is one."""
        button = scene.find(self.snapshot, "Button", tag)
        if button:
            self.after(scene.centre(button["box"]), seconds)
        return bool(button)

    # -- building ------------------------------------------------------------

    def free_cells(self):
        taken = {tuple(pet["position"]) for pet in self.pets()}
        return [cell for cell in cell_centres() if cell not in taken and cell not in self.unbuildable
                and not self.road.on_road(cell, CELL / 2)]

    def best_cell(self, reach):
        ufo = self.lone_ufo()
        if ufo is not None:
            near = [cell for cell in self.free_cells() if math.dist(cell, ufo) <= reach]
            return min(near, key=lambda cell: math.dist(cell, ufo), default=None)
        if not self.road.known() and self.road.goal is None:
            return None
        scored = [(self.road.exposure(cell, reach), cell) for cell in self.free_cells()]
        scored = [item for item in scored if item[0] > 0]
        return max(scored)[1] if scored else None

    def affordable(self, kind, gold):
        if kind in self.locked:
            return False
        if kind in self.price:
            return gold >= self.price[kind]
        return gold > self.short.get(kind, -1)

    def kind_to_build(self, buttons, gold):
        """The least built kind the gold pays for, newest pets first on ties."""
        kinds = [button["tag"] for button in buttons if self.affordable(button["tag"], gold)]
        if not kinds:
            return None
        return min(reversed(kinds), key=lambda kind: self.built_kinds.get(kind, 0))

    def try_build(self):
        gold = self.state["gold"]
        if not self.can_pay_a_pet(gold):
            return False
        cell = self.best_cell(max(self.reach.values(), default=GUESSED_REACH))
        if cell is None:
            return False
        self.after(cell, MENU_SECONDS)
        if not self.state.get("buildMenuOpen"):
            self.unbuildable.add(cell)
            return True
        buttons = scene.build_buttons(self.snapshot)
        self.menu_kinds = [button["tag"] for button in buttons]
        kind = self.kind_to_build(buttons, gold)
        if kind is None:
            self.after(cell)  # a second tap closes the menu
            return False
        button = next(b for b in buttons if b["tag"] == kind)
        before = len(self.pets())
        self.after(scene.centre(button["box"]), MENU_SECONDS)
        if scene.dialog_open(self.snapshot):
            self.locked.add(kind)
            self.answer_interruptions()
            return True
        if len(self.pets()) > before:
            cost = gold - self.state["gold"]
            self.price[kind] = min(self.price.get(kind, cost), max(cost, 1))
            self.gold_spent += cost
            self.built += 1
            self.built_kinds[kind] = self.built_kinds.get(kind, 0) + 1
            self.learn_reach(cell, kind)
            return True
        self.short[kind] = gold
        if self.state.get("buildMenuOpen"):
            self.after(cell)
        return False

    def can_pay_a_pet(self, gold):
        return not self.menu_kinds or any(self.affordable(kind, gold) for kind in self.menu_kinds)

    def learn_reach(self, position, kind):
        """Opens the new pet's ring once to read its range off the circle."""
        if kind in self.reach:
            return
        self.after(position, MENU_SECONDS)
        seen = scene.ring(self.snapshot, position)
        if seen and seen[1] and seen[1] >= CELL:
            self.reach[kind] = seen[1]
        self.close_ring(position)

    def press_ring_button(self, position, which):
        """Opens a pet's ring, presses one of its buttons and closes it."""
        self.after(position, MENU_SECONDS)
        seen = scene.ring(self.snapshot, position)
        if seen and seen[0][which] is not None:
            self.after(scene.centre(seen[0][which]["box"]), MENU_SECONDS)
        self.close_ring(position)

    def close_ring(self, position):
        seen = scene.ring(self.snapshot, position)
        if seen and any(seen[0]):
            self.after(position)

    # -- upgrading -----------------------------------------------------------

    def pet_exposure(self, pet):
        return self.road.exposure(tuple(pet["position"]), self.reach_of(pet["kind"]))

    def try_upgrade(self):
        ready = [pet for pet in self.pets() if pet.get("upgradeHint") and not pet["crazy"]
                 and tuple(pet["position"]) not in self.maxed]
        if not ready:
            return False
        pet = max(ready, key=self.pet_exposure)
        position = tuple(pet["position"])
        gold = self.state["gold"]
        self.after(position, MENU_SECONDS)
        seen = scene.ring(self.snapshot, position)
        if not seen or seen[0][UPGRADE] is None:
            self.maxed.add(position)
            self.close_ring(position)
            return True
        self.after(scene.centre(seen[0][UPGRADE]["box"]), MENU_SECONDS)
        now = [p for p in self.pets() if tuple(p["position"]) == position]
        if now and now[0]["level"] > pet["level"]:
            self.gold_spent += gold - self.state["gold"]
            seen = scene.ring(self.snapshot, position)
            if seen and seen[1] and seen[1] >= CELL:
                self.reach[pet["kind"]] = max(self.reach.get(pet["kind"], 0), seen[1])
        self.close_ring(position)
        return True

    def wants_more_pets(self):
        """Early on new pets cover more road than upgrades; later the best
        seen pets are worth more."""
        return len(self.pets()) < 3 + self.state.get("wave", 0) // 2

    # -- a UFO left alone --------------------------------------------------------

    def lone_ufo(self):
        """Where the UFO rests once every wave is out and beaten: only
        shooting it down ends the level then."""
        ufo = self.state.get("ufo")
        alive = self.alive()
        if not ufo or self.state.get("queued", 1) or len(alive) != 1 or ufo.get("phase") != "resting":
            return None
        return tuple(alive[0]["position"])

    def sell_pet_out_of_reach(self):
        """Sells a pet that cannot reach the lone UFO, for gold to build one
        that can."""
        ufo = self.lone_ufo()
        if ufo is None:
            return False
        far = [pet for pet in self.pets() if math.dist(pet["position"], ufo) > self.reach_of(pet["kind"])]
        if not far or self.best_cell(max(self.reach.values(), default=GUESSED_REACH)) is None:
            return False
        self.press_ring_button(tuple(far[0]["position"]), SELL)
        return True

    # -- orbs, crazy pets, props and early waves ------------------------------

    def collect_orbs(self):
        orbs = scene.energy_orbs(self.snapshot)
        for orb in orbs:
            self.game.tap(orb)
        if not orbs:
            return False
        # A collected orb flies off for half a second; looking sooner would
        # see it again.
        self.game.wait(0.6)
        self.look()
        self.close_build_menu(orbs[-1])
        return True

    def close_build_menu(self, point):
        """An orb's tap reaches the ground under it too, which may open the
        build menu there; a second tap on the ground closes it."""
        if self.state.get("buildMenuOpen"):
            self.after(point)

    def open_gift_ball(self):
        """Spends spare gold on a gift ball: it holds gold, an orb or a pet."""
        balls = scene.gift_balls(self.snapshot)
        if not balls or self.state["gold"] < GIFT_BALL_PRICE or self.wants_more_pets():
            return False
        ball = balls[0]
        self.after(scene.centre(ball["box"]), MENU_SECONDS)
        ball = next((b for b in scene.gift_balls(self.snapshot) if b["box"] == ball["box"]), None)
        button = scene.open_button(ball) if ball else None
        if button is None:
            return False
        gold = self.state["gold"]
        self.after(scene.centre(button["box"]), MENU_SECONDS)
        self.gold_spent += max(0, gold - self.state["gold"])
        return True

    def crowded(self):
        """Many monsters on the road, or some of them close to the goal."""
        alive = self.alive()
        goal = self.road.goal
        near_goal = goal is not None and sum(math.dist(m["position"], goal) < NEAR_GOAL for m in alive)
        return len(alive) >= CROWD or near_goal >= CROWD // 3 or \
            self.state.get("lives", 10) < 10 and len(alive) >= CROWD // 2

    def go_crazy(self):
        if self.state.get("crazyItems", 0) <= 0 or not self.crowded():
            return False
        calm = [pet for pet in self.pets() if not pet["crazy"]]
        if not calm:
            return False
        self.press_ring_button(tuple(max(calm, key=self.pet_exposure)["position"]), CRAZY)
        return True

    def fire_props(self):
        skills = self.state.get("hud", {}).get("skills", [])
        wanted = []
        if self.crowded():
            wanted += [0, 2]
        if self.state.get("lives", 10) <= 5:
            wanted.append(1)
        if self.state.get("wave", 0) >= 1:
            wanted.append(3)  # a thief is gold walking in
        return any([self.press(scene.SKILL_BUTTONS[prop]) for prop in wanted
                    if prop < len(skills) and skills[prop].get("available")])

    def ahead(self):
        """No life lost, the road clear, the pets the wave asks for built and
        the gold spent: the next wave may come now."""
        return (self.state.get("lives", 10) >= 10 and not self.alive() and not self.wants_more_pets()
                and not self.can_pay_a_pet(self.state["gold"]))

    def call_wave(self):
        """Taps the next wave's door button; once per wave, as the game may
        not take the call yet (the first levels teach it later)."""
        point = scene.call_wave_button(self.snapshot)
        wave = self.state.get("wave", 0)
        if point is None or wave in self.waves_called or not self.ahead():
            return False
        self.waves_called.add(wave)
        self.after(point)
        self.close_build_menu(point)
        return True

    def speed_up(self):
        return self.state.get("speedFactor", 1) == 1 and self.press(scene.SPEED_UP_BUTTON)

    # -- the level -------------------------------------------------------------

    def act(self):
        """One round of the player's chores; True when something was done."""
        if self.answer_interruptions():
            return True
        if self.collect_orbs() | self.fire_props() | self.go_crazy():
            return True
        if self.wants_more_pets() and self.try_build():
            return True
        if self.try_upgrade() or self.try_build() or self.open_gift_ball() or self.sell_pet_out_of_reach():
            return True
        return self.call_wave() or self.speed_up()

    def play(self):
        """Plays to the level's end; returns the last battle state."""
        self.game.wait(2)  # the level's title and its countdown
        state = self.look()
        self.first_frame = self.snapshot["frame"]
        self.road.goal = scene.goal(self.snapshot)
        stalled, last_time = 0, None
        while state.get("result") is None and not state.get("gameOver"):
            # A level whose clock stands still for this long is stuck behind
            # something the bot cannot answer: it gives the level up.
            stalled = stalled + 1 if state.get("elapsed") == last_time else 0
            last_time = state.get("elapsed")
            if state.get("elapsed", 0) > LONGEST_LEVEL or stalled > STALLED_LOOKS:
                break
            busy = self.act()
            self.game.wait(BUSY_STEP if busy else IDLE_STEP)
            state = self.look()
        return state

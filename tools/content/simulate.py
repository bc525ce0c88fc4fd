"""A rough battle, played by a simple greedy player, to see that every level
can be won with the pets it offers and no props, drops or early calls.

The monsters walk exactly as in the game (geometry.walk's rules); the pets
are simplified: a shot lands at once, with a share lost to overkill and
flight time; rings, sprays and piercing shots hit every monster near their
target; slows, stuns, poison and the monsters' shells, splits, summons and
charms are modelled coarsely. The player buys, whenever it can afford it,
the pet or upgrade that adds the most damage per gold where the path is
densest. It is an estimate for tuning, not the game.
"""

import math
from multiprocessing import Pool

from geometry import EXIT, NO_ENTRY, _grid_cell, _lookup_point, _move, cell_centre_points
from levels import BOSS_LEVELS, make_level, usable_pets
from units import CALLS, MONSTERS, PET_CROWD_FACTOR, PET_LEVELS, pet_dps

DT = 0.1
SHOT_EFFICIENCY = 0.8
LIVES = 10


class Monster:
    def __init__(self, mid, hp, x, y, direction):
        kind, prefix, base_hp, speed, gold, drop, skill, life = MONSTERS[mid]
        self.mid, self.hp, self.max_hp = mid, hp, hp
        self.x, self.y, self.direction = x, y, direction
        self.speed, self.gold, self.life = speed, gold, life
        self.skill, self.params = skill[0], skill[1]
        self.walked = 0.0
        self.slow = (0.0, 0.0)  # (strength, seconds left)
        self.stun = 0.0
        self.poison = (0.0, 0.0)
        self.skill_timer = 0.0
        self.shell_left = -1.0

    def alive(self):
        return self.hp > 0


class Pet:
    def __init__(self, kind, cell):
        self.kind, self.level, self.cell = kind, 0, cell
        self.x, self.y = cell_centre_points(*cell)
        self.timer = 0.0
        self.charmed = 0.0

    def stats(self):
        return PET_LEVELS[self.kind][self.level]


_COVERAGE = {}


def _coverage(layout, cell, reach):
    """Path cells within reach of a cell, counted once per route using them."""
    key = (layout.level, cell, reach)
    if key not in _COVERAGE:
        x, y = cell_centre_points(*cell)
        weight = {}
        for index in range(len(layout.doors)):
            for c in layout.full_route(index):
                weight[c] = weight.get(c, 0) + 1
        _COVERAGE[key] = sum(w for c, w in weight.items()
                             if math.dist((x, y), cell_centre_points(*c)) <= reach + 10)
    return _COVERAGE[key]


def _best_cell(layout, free, reach):
    return max(sorted(free), key=lambda cell: _coverage(layout, cell, reach), default=None)


def _value(kind, level, coverage):
    return pet_dps(kind, level) * PET_CROWD_FACTOR[kind] * coverage


def _spend(state, layout):
    """Buys the single best affordable improvement, if any; returns whether it bought."""
    options = []
    for pet in state["pets"]:
        if pet.level < 2:
            price = PET_LEVELS[pet.kind][pet.level + 1][0]
            cover = _coverage(layout, pet.cell, PET_LEVELS[pet.kind][pet.level + 1][1])
            gain = _value(pet.kind, pet.level + 1, cover) - _value(pet.kind, pet.level, cover)
            options.append((gain / price, price, ("up", pet)))
    for code in state["kinds"]:
        kind = code // 100
        reach = PET_LEVELS[kind][0][1]
        cell = _best_cell(layout, state["free"], reach)
        if cell is None:
            continue
        price = PET_LEVELS[kind][0][0]
        options.append((_value(kind, 0, _coverage(layout, cell, reach)) / price, price, ("build", kind, cell)))
    options.sort(key=lambda o: -o[0])
    for _, price, action in options[:3]:
        if price <= state["gold"]:
            state["gold"] -= price
            if action[0] == "up":
                action[1].level += 1
            else:
                state["pets"].append(Pet(action[1], action[2]))
                state["free"].discard(action[2])
            return True
    return False


def _spawn_list(level):
    spawns = []
    t = 0.0
    for wave in level.waves:
        for g in wave:
            for k in range(g.count):
                t += (g.wait if k == 0 else 0) + g.interval
                spawns.append((t, g.monster, int(MONSTERS[g.monster][2] * g.factor / 10000), g.door))
    return spawns


def _hit(state, pet, target):
    """One shot of a pet at its target, with the kind's extras."""
    kind = pet.kind
    price, reach, interval, speed, damage, effect, params = pet.stats()
    damage *= SHOT_EFFICIENCY
    victims = [target]
    if kind in (3, 8):  # ring and spray: everything in reach
        victims = [m for m in state["monsters"] if m.alive() and _in_reach(pet, m, reach)]
    elif kind in (4, 7):  # piercing shots: those close to the target too
        victims = [m for m in state["monsters"] if m.alive() and math.dist((m.x, m.y), (target.x, target.y)) <= 30]
    for m in victims:
        _damage(state, m, damage)
    if kind == 2:
        radius = params[3] if effect == 1 else 0
        for m in state["monsters"]:
            if m.alive() and math.dist((m.x, m.y), (target.x, target.y)) <= radius or m is target:
                m.slow = (max(m.slow[0], params[0] / 10000), params[1])
    elif kind == 5 and effect == 7:
        others = sorted((m for m in state["monsters"] if m.alive() and m is not target),
                        key=lambda m: abs(m.walked - target.walked))[: int(params[3])]
        for m in others:
            _damage(state, m, params[3])
    elif kind == 6:
        for m in state["monsters"]:
            if m.alive() and m is not target and math.dist((m.x, m.y), (target.x, target.y)) <= params[1]:
                _damage(state, m, params[0])
        target.stun = max(target.stun, params[3] * params[2] / 10000)
    elif kind == 9:
        target.poison = (max(target.poison[0], params[0]), params[1])
    elif kind == 10:
        target.stun = max(target.stun, params[1] * params[0] / 10000)


def _in_reach(pet, m, reach):
    return math.dist((pet.x, pet.y + 10), (m.x, m.y)) <= reach + 15


def _damage(state, m, amount):
    if not m.alive():
        return
    if m.shell_left > 0:
        amount = m.params[1]
    m.hp -= amount
    if m.hp <= 0:
        state["gold"] += m.gold
        if m.skill == 2:
            count, child, percent = int(m.params[0]), int(m.params[1]), m.params[2]
            for k in range(count):
                state["queue"].append((state["time"] + 1 + k, child, int(MONSTERS[child][2] * percent / 10000),
                                       (m.x, m.y, m.direction, m.walked)))


def _skills(state, m):
    p = m.params
    if m.skill == 4 and m.shell_left < 0 and m.hp * 10000 / m.max_hp <= p[0]:
        m.shell_left = p[2]
    if m.skill == 3 and m.hp * 10000 / m.max_hp <= p[0]:
        m.speed, m.skill = p[3], -1
    if m.skill in (0, 1):
        m.skill_timer += DT
        wait = p[2] if m.skill == 0 else p[3]
        if m.skill_timer >= wait + 0.5:
            m.skill_timer = 0
            if m.skill == 0:
                for pet in state["pets"]:
                    if math.dist((pet.x, pet.y), (m.x, m.y)) <= p[1] + 20:
                        pet.charmed = p[0]
            else:
                entry, percent, _ = CALLS[int(p[0])] if p[0] != -1 else CALLS[0]
                for k in range(entry[1]):
                    state["queue"].append((state["time"] + entry[2] * (k + 1), entry[0],
                                           int(MONSTERS[entry[0]][2] * percent / 10000),
                                           (m.x, m.y, m.direction, m.walked)))


def _walk_monsters(state, table):
    for m in state["monsters"]:
        if not m.alive():
            continue
        lx, ly = _lookup_point(m.x, m.y, m.direction)
        lc, lr = _grid_cell(lx, ly)
        entry = table.get(lc * 100 + lr, NO_ENTRY)
        if entry == EXIT:
            state["lives"] -= m.life
            m.hp = 0
            continue
        if entry != NO_ENTRY:
            m.direction = entry
        if m.poison[1] > 0:
            m.poison = (m.poison[0], m.poison[1] - DT)
            _damage(state, m, m.poison[0] * DT)
        _skills(state, m)
        factor = 1.0
        if m.slow[1] > 0:
            factor *= 1 - m.slow[0]
            m.slow = (m.slow[0], m.slow[1] - DT)
        if m.stun > 0 or m.shell_left > 0:
            factor = 0
            m.stun -= DT
            if m.shell_left > 0:
                m.shell_left -= DT
                if m.shell_left <= 0:
                    m.shell_left, m.skill = 0, -1
        step = min(40.0, m.speed * factor * DT)
        m.x, m.y = _move(m.x, m.y, m.direction, step, table)
        m.walked += step


def _fire(state):
    for pet in state["pets"]:
        if pet.charmed > 0:
            pet.charmed -= DT
            continue
        reach, interval = pet.stats()[1], pet.stats()[2]
        in_reach = [m for m in state["monsters"] if m.alive() and _in_reach(pet, m, reach)]
        if not in_reach:
            continue
        pet.timer += DT
        tick = 0.3 if pet.kind == 5 else interval
        while pet.timer >= tick and in_reach:
            pet.timer -= tick
            target = max(in_reach, key=lambda m: m.walked)
            _hit(state, pet, target)
            in_reach = [m for m in in_reach if m.alive()]


def play(level, limit=3000):
    """Plays a level; returns (lives left, seconds) — lives 0 is a loss."""
    layout = level.layout
    table = layout.table()
    state = {"gold": level.gold, "pets": [], "monsters": [], "lives": LIVES, "time": 0.0, "queue": [],
             "kinds": usable_pets(level.number), "free": set(layout.buildable())}
    for code, c, r in level.placements:
        if code < 10000:
            state["pets"].append(Pet(code // 100, (c, r)))
            state["free"].discard((c, r))
    spawns = _spawn_list(level)
    doors = layout.doors
    boss_time = level.boss_time if level.number in BOSS_LEVELS else None
    while state["time"] < limit:
        state["time"] += DT
        while _spend(state, layout):
            pass
        while spawns and spawns[0][0] <= state["time"]:
            _, mid, hp, door = spawns.pop(0)
            (cell, direction) = doors[(door - 1) % len(doors)] if level.kind < 10000 else doors[0]
            x, y = cell_centre_points(*cell)
            state["monsters"].append(Monster(mid, hp, x, y, direction))
        for item in [q for q in state["queue"] if q[0] <= state["time"]]:
            state["queue"].remove(item)
            _, mid, hp, (x, y, direction, walked) = item
            child = Monster(mid, hp, x, y, direction)
            child.walked = walked
            state["monsters"].append(child)
        _walk_monsters(state, table)
        _fire(state)
        state["monsters"] = [m for m in state["monsters"] if m.alive()]
        if state["lives"] <= 0:
            return 0, state["time"]
        if boss_time and state["time"] > boss_time:
            return 0, state["time"]
        if not spawns and not state["monsters"] and not state["queue"]:
            return state["lives"], state["time"]
    return 0, state["time"]



def _play_number(number, scale=None):
    level = make_level(number, scale)
    lives, seconds = play(level)
    return number, lives, seconds, level.boss_time


def play_all(numbers, workers=6, scales=None):
    """Plays levels side by side, at the given hit-point scales (by default
    the campaign's own); returns (level, lives, seconds, boss time) rows."""
    jobs = [(n, None if scales is None else scales.get(n, 1.0)) for n in numbers]
    with Pool(workers) as pool:
        return sorted(pool.starmap(_play_number, jobs))


def target_lives(number):
    """Lives the simulated player should keep: all of them on the first
    levels, about six on the last ones."""
    return 10 - round(4 * number / 42)


SCALE_STEPS = [round(0.5 * 1.1 ** k, 3) for k in range(17)]  # 0.5 ... about 2.3


SAFETY = 0.8  # the simulated player is sharper than a person and than the game's flying shots


def _tune_number(number):
    """The largest hit-point scale with which the simulated player still
    keeps its target lives, eased by the safety share and kept within
    bounds: the first levels never get harder than the estimate says."""
    best = SCALE_STEPS[0]
    for scale in SCALE_STEPS:
        lives, _ = play(make_level(number, scale))
        if lives < target_lives(number):
            break
        best = scale
    ceiling = 1.0 if number <= 3 else 1.5
    return number, round(min(ceiling, max(SCALE_STEPS[0], best * SAFETY)), 2)


def tune_all(numbers, workers=6):
    with Pool(workers) as pool:
        return dict(pool.map(_tune_number, numbers))

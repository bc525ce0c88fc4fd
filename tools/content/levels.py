"""The campaign arc: the 43 level rows of level.dat with their waves, and
the balance estimate that sets every wave's hit points."""

from dataclasses import dataclass, field

from geometry import CELL
from maps import TREASURE_TYPES, make_layout
from tuning import HP_SCALE as SIMULATED_SCALE
from tuning_bot import HP_SCALE as BOT_SCALE
from units import (ASSEMBLY_PRICE, CALLS, MONSTERS, PET_LEVELS, monster_gold,
                   monster_hp, monster_speed, pet_value)

LEVELS = range(43)
BOSS_LEVELS = {10: 9, 26: 11, 32: 9, 41: 11, 42: 12}  # level: boss monster id
UFO_LEVELS = {20: 10001, 30: 10002, 37: 10003}  # level: UFO monster id
STAR_GATES = (28, 34, 42)  # levels a few after a boss that need stars
STARS_PER_LEVEL = 1.7  # the average a star gate asks of the levels before it
LAST_COUNTED_LEVEL = 41  # the game's star total leaves the last level out

def locked_after(level):
    """Levels still locked when `level` is opened; the game's star total counts -1 for each."""
    return max(0, LAST_COUNTED_LEVEL - level)


def best_star_total(level):
    """The game's star total when `level` opens after three stars on every level before it."""
    return 3 * level - locked_after(level)


def stars_needed(level):
    """Stars a gate asks for: the average per earlier level, less the locked levels' -1 each.
    Gates early in the map would fall below 1 (no gate at all), so there are none there."""
    return int(STARS_PER_LEVEL * level) - locked_after(level)


# Level that introduces each pet (kind code), as the guides present them.
PET_INTRO = {100: 0, 200: 1, 400: 3, 300: 6, 600: 11, 500: 15, 800: 19, 700: 23, 1000: 29, 900: 33}
LOCKED_PETS = {1000: 29, 900: 33}  # bought in the shop, free only on their own level
SURPRISE_LEVELS = {9: 9001, 17: 9002, 25: 9002, 36: 9003}

# Monster id: first level it walks in.
MONSTER_INTRO = {1: 0, 2: 1, 4: 2, 3: 4, 14: 5, 5: 6, 6: 7, 8: 8, 7: 9, 15: 12, 16: 16, 17: 21, 18: 24}

FREE_PETS = {5: 100, 9: 200, 14: 400, 18: 300, 24: 600, 31: 500, 36: 800}
GIFT_BALLS = {8: 10001, 16: 10001, 22: 10002, 27: 10001, 35: 10001, 39: 10002}

MAX_MENU = 6
RANGE_FOR_DWELL = 110  # points: a typical pet's reach when estimating time in range
KILL_SHARE = 0.85  # of a wave's gold the estimate counts on
MIN_FACTOR = 2000  # no group is weaker than a fifth of its monsters' base hit points


def background(level):
    return 0 if level <= 10 else 1 if level <= 21 else 2 if level <= 32 else 3


def wave_count(level):
    count = round(6 + 14 * level / 42)
    if level in BOSS_LEVELS:
        count += 1
    if level - 1 in BOSS_LEVELS and level - 1 != 41:
        count -= 2  # a breather after a boss
    return max(6, min(20, count))


def difficulty(level):
    """Share of the estimated defence a level asks for: gentle at the start,
    demanding at the end, easier right after a boss."""
    d = 0.40 + 0.60 * (level / 42) ** 0.9
    if level in BOSS_LEVELS:
        d += 0.04
    if level - 1 in BOSS_LEVELS:
        d -= 0.10
    return d


def build_menu(level):
    """Pets offered: the newest first among the most recent, at most six."""
    known = sorted((code for code, intro in PET_INTRO.items() if intro <= level),
                   key=lambda code: -PET_INTRO[code])
    menu = [code for code in known if code not in LOCKED_PETS or LOCKED_PETS[code] == level
            or (level - LOCKED_PETS[code]) % 4 == 2]
    limit = MAX_MENU - (1 if level in SURPRISE_LEVELS else 0)
    menu = sorted(menu[:limit], key=lambda code: PET_INTRO[code])
    if level in SURPRISE_LEVELS:
        menu.append(SURPRISE_LEVELS[level])
    return menu


def usable_pets(level):
    """Pets the player can build without buying anything."""
    return [c for c in build_menu(level) if c < 9000 and (c not in LOCKED_PETS or LOCKED_PETS[c] == level)]


def roster(level):
    return sorted((mid for mid, intro in MONSTER_INTRO.items() if intro <= level),
                  key=lambda mid: MONSTER_INTRO[mid])


# ---------------------------------------------------------------- balance

def _skill_weight(mid):
    """How much harder a monster's skill makes its own hit points to take."""
    skill = MONSTERS[mid][6][0]
    return {-1: 1.0, 0: 1.25, 1: 1.1, 2: 1.0, 3: 1.15, 4: 1.3}[skill]


def _skill_extra_hp(mid):
    """Hit points a monster brings along: children of a split and the
    summons of a call (about two calls in its life). Neither grows with
    the wave's factor."""
    skill, params = MONSTERS[mid][6]
    if skill == 2:
        count, child, percent = params[0], params[1], params[2]
        return count * monster_hp(child) * percent / 10000
    if skill == 1:
        entry, percent, _ = CALLS[int(params[0])] if params[0] != -1 else CALLS[0]
        return 2 * entry[1] * monster_hp(entry[0]) * percent / 10000
    return 0


def _value_per_gold(level, gold):
    stage = 0 if gold < 500 else 1 if gold < 1300 else 2
    values = sorted(pet_value(code // 100, stage) for code in usable_pets(level))
    return values[len(values) // 2]


def _dwell(mid):
    return 1.5 * RANGE_FOR_DWELL / monster_speed(mid)


def _door_share(doors):
    return 1 + 0.6 * (doors - 1)


def hp_factor(level, gold, doors, groups, mid, count, interval):
    """The hit-point factor (1/10000) that makes a group ask for the level's
    share of what its gold can buy: each monster must survive the pets along
    its route for no longer than its time in range, and the whole group
    must not outlast the pets firing while it passes. Groups of one wave
    and doors of one map share the pets."""
    capacity = (gold * _value_per_gold(level, gold) * difficulty(level)
                / _door_share(doors) / groups ** 0.7)
    dwell = _dwell(mid)
    per_monster = capacity * dwell
    per_group = capacity * ((count - 1) * interval + dwell) / count
    allowed = min(per_monster, per_group) - _skill_extra_hp(mid)
    factor = allowed / (monster_hp(mid) * _skill_weight(mid)) * 10000
    return int(max(MIN_FACTOR, factor) // 100 * 100)


def boss_factor(level, gold, boss):
    """A boss walks past every pet on the map, so it may ask for a good part
    of the whole defence, for its time in one pet's range."""
    capacity = gold * _value_per_gold(level, gold) * (difficulty(level) + 0.25)
    factor = (capacity * _dwell(boss) - _skill_extra_hp(boss)) / (monster_hp(boss) * _skill_weight(boss)) * 10000
    return int(max(10000, factor) // 100 * 100)


# ------------------------------------------------------------------ waves

@dataclass
class Group:
    wait: float
    monster: int
    count: int
    factor: int
    interval: float
    door: int

    def row(self):
        return [self.wait, self.monster, self.count, self.factor, self.interval, self.door]


def _interval(mid):
    return round(min(1.8, max(0.7, 44 / monster_speed(mid))), 1)


def _wave_plan(level, index, waves, doors):
    """Monster ids of the groups of one wave, with their counts and doors."""
    pool = roster(level)[-8:]
    newest = pool[-1]
    base = 4 + level // 7 + index // 2
    if level == 0:
        return [(1, 3 + index // 2, 1)] if index != 5 else [(20, 1, 1), (1, 4, 1)]
    main = pool[(level * 7 + index * 3) % len(pool)]
    if index in (1, waves // 2):
        main = newest
    groups = [(main, base, 1 + index % doors)]
    if level >= 3 and index % 2 == 1:
        other = pool[(level + index * 5) % len(pool)]
        groups.append((other, max(2, base // 2), 1 + (index + 1) % doors))
    if level >= 20 and index % 3 == 2:
        third = pool[(level * 3 + index) % len(pool)]
        groups.append((third, max(2, base // 3), 1 + (index + 2) % doors))
    return groups


def _scaled(factor, scale):
    return int(factor * scale // 100 * 100)


def make_waves(level, doors, start_gold, scale):
    waves = []
    gold = start_gold
    total = wave_count(level)
    for index in range(total):
        groups = []
        wave_gold = 0
        plan = _wave_plan(level, index, total, doors)
        for g, (mid, count, door) in enumerate(plan):
            interval = _interval(mid)
            wait = (3 if index == 0 else 9) if g == 0 else 2
            factor = _scaled(hp_factor(level, gold, doors, len(plan), mid, count, interval), scale)
            groups.append(Group(wait, mid, count, factor, interval, door))
            wave_gold += count * monster_gold(mid)
        if level in BOSS_LEVELS and index == total - 1:
            boss = BOSS_LEVELS[level]
            factor = _scaled(boss_factor(level, gold, boss), scale)
            groups.append(Group(4, boss, 1, factor, 1.0, 1))
        waves.append(groups)
        gold += KILL_SHARE * wave_gold
    return waves


def schedule_seconds(waves):
    return sum(g.wait + g.count * g.interval for wave in waves for g in wave)


def longest_walk_seconds(layout, waves):
    slowest = min(monster_speed(g.monster) for wave in waves for g in wave)
    longest = max(layout.route_length(i) for i in range(len(layout.doors)))
    return longest * CELL / slowest


# ------------------------------------------------------------------- rows

@dataclass
class Level:
    number: int
    layout: object
    kind: int
    gold: int
    menu: list
    waves: list
    placements: list = field(default_factory=list)
    hidden: list = field(default_factory=list)
    tasks: list = field(default_factory=list)
    boss_time: int = -1
    stars_needed: int = 0
    goal_style: int = 0
    goal_flipped: int = 0

    def row(self):
        return [self.number, self.kind, self.gold, len(self.waves), self.menu,
                [[g.row() for g in wave] for wave in self.waves], self.placements, self.hidden,
                self.tasks, self.boss_time, self.stars_needed, self.goal_style,
                background(self.number), self.goal_flipped]


def start_gold(level):
    if level == 0:
        return 300
    prices = [PET_LEVELS[c // 100][0][0] if c < 9000 else ASSEMBLY_PRICE for c in build_menu(level)]
    return int((2.8 * sum(prices) / len(prices) + 8 * level) // 50 * 50)


def _goal(layout):
    """The lives counter sits below a goal in the top rows, above it
    otherwise; a goal reached from the right is drawn facing right."""
    c, r = layout.exit
    style = 1 if r <= 1 else 0
    last = layout.routes[0][-2]
    flipped = 1 if last[0] > c else 0
    return style, flipped


def _free_spot(layout, taken, near_door):
    """A buildable cell next to the path, the one nearest door 1 (or the
    exit) first; deterministic."""
    target = layout.doors[0][0] if near_door else layout.exit
    spots = sorted((abs(c - target[0]) + abs(r - target[1]), c, r)
                   for c, r in layout.buildable() if layout.near_path((c, r)) and (c, r) not in taken)
    _, c, r = spots[0]
    return c, r


def _placements(level, layout):
    placed = []
    taken = set()
    if level in FREE_PETS:
        c, r = _free_spot(layout, taken, near_door=True)
        taken.add((c, r))
        placed.append([FREE_PETS[level], c, r])
    if level in GIFT_BALLS:
        c, r = _free_spot(layout, taken, near_door=False)
        placed.append([GIFT_BALLS[level], c, r])
    return placed


def _hidden_pets(level, layout):
    hidden = []
    for block in layout.blocks:
        if block.type not in TREASURE_TYPES:
            continue
        if block.type == 3:
            hidden.append([3, block.column, block.row, 9101 if level < 15 else 9102, 10000])
        else:
            hidden.append([7, block.column, block.row, 9103 if level < 25 else 9104, 6000])
    return hidden


def hp_scale(level):
    """The simulated player's tuning is the floor; the campaign bot's raises
    it where a player with props, crazy pets and orbs has room to spare."""
    return max(SIMULATED_SCALE.get(level, 1.0), BOT_SCALE.get(level, 0.0))


def make_level(level, scale=None):
    """The level's row; `scale` overrides the tuned hit-point scale."""
    scale = hp_scale(level) if scale is None else scale
    kind = 1 if level in BOSS_LEVELS else UFO_LEVELS.get(level, 0)
    layout = make_layout(level, ufo=level in UFO_LEVELS)
    gold = start_gold(level)
    waves = make_waves(level, len(layout.doors), gold, scale)
    row = Level(level, layout, kind, gold, build_menu(level), waves)
    row.placements = _placements(level, layout)
    row.hidden = _hidden_pets(level, layout)
    if level in BOSS_LEVELS:
        row.boss_time = int(schedule_seconds(waves) + longest_walk_seconds(layout, waves) + 60)
    row.stars_needed = stars_needed(level) if level in STAR_GATES else 0
    row.goal_style, row.goal_flipped = _goal(layout)
    return row

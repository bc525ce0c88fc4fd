"""Pets (tower.dat), monsters (monster.dat), obstacles (block.dat), props
(prop.dat), summons (callMonster.dat) and assemblies (assembly.dat)."""

# ---------------------------------------------------------------- pets
#
# A pet's record id is kind x 100 + level (0, 1, 2). Its crazy form at each
# level is kind x 100 + 10 + level; that record carries the level the pet
# returns to and no crazy form of its own.

CRAZY_OFFSET = 10
CRAZY_SECONDS = 8

# kind: (sprite prefix, name)
PET_KINDS = {
    1: ("pop", "bubble fish"),
    2: ("inkfish", "squid"),
    3: ("tortoise", "tortoise"),
    4: ("wind", "wind conch"),
    5: ("whale", "whale"),
    6: ("shell", "shell"),
    7: ("shark", "shark"),
    8: ("needle", "sea urchin"),
    9: ("skeleton", "skeleton fish"),
    10: ("mermaid", "mermaid"),
}

SELL_SHARE = 0.7

# Per kind and level: price, range, interval, projectile speed, damage,
# effect type, the four projectile parameters. Effects: 0 slow, 1 slow
# around the hit, 3 and 11 stun, 7 chained beam, 10 poison that splits,
# 9 poison, -1 none.
PET_LEVELS = {
    1: [(100, 100, 0.80, 320, 20, -1, [0, 0, 0, 0]),
        (110, 110, 0.70, 340, 40, -1, [0, 0, 0, 0]),
        (170, 120, 0.60, 360, 78, -1, [0, 0, 0, 0])],
    2: [(120, 95, 1.00, 280, 12, 0, [3000, 2.0, 0, 0]),
        (130, 105, 0.90, 290, 24, 1, [4000, 2.5, 0, 50]),
        (190, 115, 0.80, 300, 44, 1, [5000, 3.0, 0, 65])],
    3: [(160, 80, 1.60, 220, 34, -1, [0, 0, 0, 0]),
        (170, 90, 1.50, 240, 62, -1, [0, 0, 0, 0]),
        (240, 100, 1.40, 260, 110, -1, [0, 0, 0, 0])],
    4: [(140, 120, 1.20, 300, 26, -1, [0, 12, 0, 0]),
        (150, 130, 1.10, 320, 48, -1, [0, 14, 0, 0]),
        (220, 140, 1.00, 340, 88, -1, [0, 16, 0, 0])],
    5: [(180, 110, 1.00, 400, 12, -1, [2.0, 1000, 0, 0]),
        (190, 120, 1.00, 400, 22, 7, [2.0, 1200, 0, 2]),
        (270, 130, 1.00, 400, 38, 7, [2.0, 1500, 0, 3])],
    6: [(160, 105, 1.30, 260, 36, 3, [14, 50, 1500, 1.0]),
        (170, 115, 1.20, 280, 64, 3, [26, 55, 2000, 1.2]),
        (240, 125, 1.10, 300, 112, 3, [46, 60, 2500, 1.5])],
    7: [(200, 125, 1.10, 360, 34, -1, [1500, 40, 50, 0]),
        (210, 135, 1.00, 380, 62, -1, [2000, 60, 55, 0]),
        (300, 145, 0.90, 400, 110, -1, [2500, 90, 60, 0])],
    8: [(180, 90, 1.20, 260, 22, -1, [0, 0, 0, 0]),
        (190, 100, 1.10, 280, 40, -1, [0, 0, 0, 0]),
        (270, 110, 1.00, 300, 72, -1, [0, 0, 0, 0])],
    9: [(220, 110, 1.10, 280, 24, 9, [30, 3.0, 0, 0]),
        (230, 120, 1.00, 300, 44, 10, [45, 3.0, 0, 0]),
        (330, 130, 0.90, 320, 80, 10, [70, 3.5, 0, 0])],
    10: [(240, 115, 1.00, 320, 30, 11, [2000, 1.0, 0, 0]),
         (250, 125, 0.90, 340, 56, 11, [2500, 1.3, 0, 0]),
         (360, 135, 0.80, 360, 100, 11, [3000, 1.6, 0, 0])],
}


def pet_prefix(code):
    return PET_KINDS[code // 100][0]


def pet_name(code):
    return PET_KINDS[code // 100][1]


def _pet_record(kind, level, stats, spent, crazy_id):
    price, rng, interval, speed, damage, effect, params = stats
    refund = int(round(SELL_SHARE * spent / 10.0)) * 10
    name = PET_KINDS[kind][0]
    return [f"{name}_{level + 1}", kind, level + 1, level, price, refund, rng, interval, speed,
            damage, effect] + list(params) + [CRAZY_SECONDS if crazy_id != -1 else -1, crazy_id]


def _crazy_stats(stats):
    """The crazy form: much faster and harder hitting, a little farther."""
    price, rng, interval, speed, damage, effect, params = stats
    if effect in (0,):
        effect = 1
        params = [params[0] + 2000, params[1] + 1.0, 0, 70]
    return (0, rng + 20, round(interval * 0.45, 2), speed + 80, int(damage * 2.2), effect, params)


def pet_records():
    table = {}
    for kind, levels in PET_LEVELS.items():
        spent = 0
        for level, stats in enumerate(levels):
            spent += stats[0]
            crazy_id = kind * 100 + CRAZY_OFFSET + level
            table[kind * 100 + level] = _pet_record(kind, level, stats, spent, crazy_id)
            crazy = _pet_record(kind, level, _crazy_stats(stats), spent, -1)
            crazy[0] = f"{PET_KINDS[kind][0]}_crazy_{level + 1}"
            table[crazy_id] = crazy
    return table


def pet_dps(kind, level):
    """Damage per second of one pet against one monster, for balancing."""
    price, rng, interval, speed, damage, effect, params = PET_LEVELS[kind][level]
    if kind == 5:
        return damage / 0.3  # the whale's beam ticks every 0.3 s
    return damage / interval


# How much more a pet achieves against a crowd than its single-target damage
# says: rings, pierce and sprays hit several monsters, slows and stuns keep
# every other pet firing longer. Used only by the balance estimate.
PET_CROWD_FACTOR = {1: 1.0, 2: 1.35, 3: 1.9, 4: 1.5, 5: 1.3, 6: 1.5, 7: 1.6, 8: 1.5, 9: 1.4, 10: 1.4}


def pet_value(kind, level):
    """Effective damage per second per gold spent, up to that level."""
    spent = sum(stats[0] for stats in PET_LEVELS[kind][: level + 1])
    return pet_dps(kind, level) * PET_CROWD_FACTOR[kind] / spent


# ------------------------------------------------------------- monsters
#
# Skill parameters by skill type (elements 10, 11, 14, 15, 16):
#   0 charm:  charm seconds, radius, seconds between tries, chance, -
#   1 call:   callMonster row (-1 any), cell column, cell row (-1 = here), interval, chance
#   2 split:  count, monster id, hit-point percent, -, -
#   3 boom:   health ratio, damage to others, radius, new speed, -
#   4 shell:  health ratio, damage per hit while hidden, seconds hidden, -, -
# UFOs have no skill; their parameters are the move cycle: waves between
# moves, chance of a move, charm radius, charm seconds, drop chance.

NO_SKILL = (-1, [0, 0, 0, 0, 0])

# id: (kind, prefix, hit points, speed, gold, drop chance, skill, life cost, intro level)
MONSTERS = {
    1: (1, "snail", 60, 26, 8, 200, NO_SKILL, 1),
    2: (2, "crab", 90, 34, 10, 300, NO_SKILL, 1),
    3: (3, "puffer", 120, 32, 12, 300, (3, [3000, 15, 60, 70, 0]), 1),
    4: (4, "eel", 70, 58, 10, 300, NO_SKILL, 1),
    5: (5, "hermit", 160, 28, 14, 400, (4, [4000, 2, 3, 0, 0]), 1),
    6: (6, "jelly", 110, 30, 14, 400, (0, [4, 60, 6, 2500, 0]), 1),
    7: (7, "lobster", 200, 26, 18, 500, (1, [-1, -1, -1, 7, 3000]), 1),
    8: (8, "starfish", 150, 30, 16, 400, (2, [2, 13, 6000, 0, 0]), 1),
    9: (9, "kingcrab", 1000, 16, 300, 10000, (1, [3, -1, -1, 9, 6000]), 5),
    10: (10, "thief", 300, 50, 150, 10000, NO_SKILL, 1),
    11: (11, "seadragon", 1600, 15, 400, 10000, (0, [5, 90, 10, 5000, 0]), 5),
    12: (12, "leviathan", 2400, 13, 600, 10000, (4, [3000, 20, 6, 0, 0]), 8),
    13: (13, "starlet", 50, 44, 4, 0, NO_SKILL, 1),
    14: (14, "seahorse", 100, 48, 12, 300, NO_SKILL, 1),
    15: (15, "ray", 140, 54, 14, 300, NO_SKILL, 1),
    16: (16, "angler", 260, 28, 22, 500, (0, [5, 80, 8, 3500, 0]), 1),
    17: (17, "armorcrab", 360, 22, 26, 500, (4, [5000, 3, 4, 0, 0]), 2),
    18: (18, "sawfish", 300, 38, 24, 500, (3, [2500, 25, 70, 90, 0]), 2),
    19: (19, "minicrab", 40, 40, 3, 0, NO_SKILL, 1),
    20: (1, "snail", 60, 26, 8, 10000, NO_SKILL, 1),  # a snail that always leaves an energy orb
}

# UFO id: (kind, prefix, hit points, gold, cycle parameters)
UFOS = {
    10001: (10001, "ufo", 5000, 500, [2, 6000, 100, 5, 5000]),
    10002: (10002, "ufo", 9000, 700, [2, 7000, 110, 6, 5000]),
    10003: (10003, "ufo", 14000, 900, [1, 6000, 120, 6, 5000]),
}

ENERGY_ITEM = 1


def monster_records():
    table = {}
    for mid, (kind, prefix, hp, speed, gold, drop, (skill, p), life) in MONSTERS.items():
        table[mid] = [kind, hp, speed, gold, ENERGY_ITEM, drop, ENERGY_ITEM, drop // 4 if drop < 10000 else 0,
                      skill, 0, p[0], p[1], prefix, life, p[2], p[3], p[4]]
    for mid, (kind, prefix, hp, gold, p) in UFOS.items():
        table[mid] = [kind, hp, 0, gold, ENERGY_ITEM, 10000, ENERGY_ITEM, 0,
                      -1, 0, p[0], p[1], prefix, 10, p[2], p[3], p[4]]
    return table


def monster_speed(mid):
    return MONSTERS[mid][3]


def monster_hp(mid):
    return MONSTERS[mid][2]


def monster_gold(mid):
    return MONSTERS[mid][4]


# ------------------------------------------------------------ obstacles

# By obstacle type: name, hit points, gold, first and second drop chance.
BLOCKS = {
    1: ("crate", 150, 30, 1500, 0),
    2: ("barrel", 200, 40, 3000, 0),
    3: ("chest", 300, 50, 2000, 0),
    4: ("rock", 500, 80, 2000, 0),
    5: ("coral", 450, 70, 3000, 0),
    6: ("boulder", 1000, 150, 5000, 2000),
    7: ("wreck", 1200, 180, 5000, 3000),
    8: ("reef", 450, 70, 3000, 0),
}


def block_records():
    return {t: [name, hp, gold, ENERGY_ITEM, a, ENERGY_ITEM, b] for t, (name, hp, gold, a, b) in BLOCKS.items()}


# ---------------------------------------------------------------- props
#
# 0 attack boost, 1 lives, 2 damage everything, 3 thief; element 7 is the
# level that opens the prop.

PROPS = [
    # name, effect value, seconds, cool-down, diamonds, open level
    ("boost", 15000, 10, 30, 20, 2),
    ("lives", 0, 0, 60, 20, 4),
    ("blast", 400, 0, 45, 20, 7),
    ("thief", 0, 0, 60, 20, 13),
]


def prop_records():
    return {i: [i, f"prop_name_{i}", value, seconds, cooldown, price, 0, level]
            for i, (_, value, seconds, cooldown, price, level) in enumerate(PROPS)}


# -------------------------------------------------------------- summons

CALLS = [
    # [monster id, count, interval], hit-point percent, weight x 10
    ([19, 3, 1], 10000, 500),
    ([13, 2, 1], 10000, 300),
    ([4, 2, 2], 8000, 200),
    ([2, 3, 2], 12000, 0),  # called by name by the king crab
]


def call_records():
    return {i: [i, [entry], percent, weight] for i, (entry, percent, weight) in enumerate(CALLS)}


# ----------------------------------------------------------- assemblies
#
# 9001..: surprise pets of the build menu (200 gold for a random member);
# 9101..: pets hidden in obstacles, with their position codes;
# 10001..: gift balls: 1 gold, 2 an energy orb, other values a pet.

ASSEMBLIES = {
    9001: ([100, 200, 400], [4000, 3000, 3000], [1], 0, 0),
    9002: ([300, 600, 500], [3500, 3500, 3000], [1], 0, 0),
    9003: ([800, 700, 500], [3400, 3300, 3300], [1], 0, 0),
    9101: ([100, 200, 400], [3400, 3300, 3300], [1], 0, 0),
    9102: ([300, 600, 500], [3400, 3300, 3300], [1], 0, 0),
    9103: ([100, 400, 600], [3400, 3300, 3300], [1, 4], 0, 0),
    9104: ([500, 700, 800], [3400, 3300, 3300], [1, 4], 0, 0),
    10001: ([1, 2, 100], [5000, 3000, 2000], [], 300, ENERGY_ITEM),
    10002: ([1, 2, 300, 600], [4000, 3000, 1500, 1500], [], 400, ENERGY_ITEM),
}

ASSEMBLY_PRICE = 200


def assembly_records():
    return {aid: [aid, members, weights, positions, gold, item]
            for aid, (members, weights, positions, gold, item) in ASSEMBLIES.items()}

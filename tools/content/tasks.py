"""Level tasks (task.dat) and achievements (achievement.dat).

Every level has three tasks: the first is won by winning, the second asks
for a little more, the third for skill. Task ids are 1 + 3 x level + index.
"""

from dataclasses import dataclass

from levels import BOSS_LEVELS, schedule_seconds, longest_walk_seconds
from units import BLOCKS, monster_gold, pet_name, pet_prefix

# Kinds: 0 lives lost at most A, 1 upgrade B pets of kind A to level C
# (counted from 1, as the upgrade reports it),
# 2 kill B monsters (with kind A, within C s), 3 earn A gold (within B s),
# 4 build at most B pets of kind A, 5 destroy every obstacle of types A and
# B (within C s), 6 clear every obstacle, 7 crazy form B times (kind A),
# 8 win within A seconds.

KIND_ICONS = {k: f"task_icon_{k}.png" for k in range(9)}
TIME_BADGE = "task_badge_time.png"


@dataclass
class Task:
    id: int
    kind: int
    a: int
    b: int
    c: int
    diamonds: int
    text: str
    pet: int = -1  # pet code shown as the second picture, -1 for none
    timed: bool = False

    def key(self):
        return f"task_{self.id}"

    def row(self):
        second = f"{pet_prefix(self.pet)}_1_stand1.png" if self.pet != -1 else "-1"
        return [self.id, self.kind, self.a, self.b, self.c, [0, self.diamonds], self.key(),
                KIND_ICONS[self.kind], second, TIME_BADGE if self.timed else "-1"]


def _plural(count, word):
    if count == 1 or word.endswith("fish"):
        return f"{count} {word}"
    return f"{count} {word}es" if word.endswith("sh") else f"{count} {word}s"


def _round(value, step):
    return max(step, int(value // step * step))


def _level_facts(level):
    waves = level.waves
    monsters = sum(g.count for wave in waves for g in wave)
    gold = sum(g.count * monster_gold(g.monster) for wave in waves for g in wave)
    finish = schedule_seconds(waves) + longest_walk_seconds(level.layout, waves)
    pets = [code for code in level.menu if code < 9000 and code not in (900, 1000)] or [100]
    types = sorted({b.type for b in level.layout.blocks}, key=lambda t: -sum(b.type == t for b in level.layout.blocks))
    return monsters, gold, finish, pets, types


def _first(task_id, level, finish):
    if level.number % 2 == 0:
        return Task(task_id, 0, 9, 0, 0, 1, "Win the level")
    limit = _round(finish * 2 + 120, 30)
    return Task(task_id, 8, limit, 0, 0, 1, f"Win the level within {limit} seconds", timed=True)


def _second(task_id, level, facts):
    monsters, gold, finish, pets, types = facts
    n = level.number
    newest = pets[-1]
    choice = n % 6
    diamonds = 2 + n // 15
    if n == 0:
        return Task(task_id, 3, 150, -1, 0, 2, "Earn 150 gold")
    if choice == 0:
        target = _round(gold * 0.6, 50)
        return Task(task_id, 3, target, -1, 0, diamonds, f"Earn {target} gold")
    if choice == 1:
        return Task(task_id, 1, newest, 1, 2, diamonds, f"Upgrade a {pet_name(newest)} to level 2", pet=newest)
    if choice == 2:
        return Task(task_id, 0, 4, 0, 0, diamonds, "Lose no more than 4 lives")
    if choice == 3:
        count = _round(monsters * 0.8, 5)
        return Task(task_id, 2, -1, count, -1, diamonds, f"Defeat {count} monsters")
    if choice == 4:
        return Task(task_id, 4, pets[0], 2, 0, diamonds,
                    f"Build no more than {_plural(2, pet_name(pets[0]))}", pet=pets[0])
    a = types[0]
    b = types[1] if len(types) > 1 else types[0]
    return Task(task_id, 5, a, b, -1, diamonds, _obstacle_text(a, b))


def _obstacle_text(a, b, seconds=-1):
    names = BLOCKS[a][0] if a == b else f"{BLOCKS[a][0]} and {BLOCKS[b][0]}"
    text = f"Destroy every {names}"
    return text + (f" within {seconds} seconds" if seconds != -1 else "")


def _third(task_id, level, facts):
    monsters, gold, finish, pets, types = facts
    n = level.number
    newest = pets[-1]
    diamonds = 3 + n // 10
    choice = n % 7
    if n == 0:
        return Task(task_id, 0, 0, 0, 0, 3, "Lose no lives")
    if choice == 1 and (n in BOSS_LEVELS or n <= 3):
        choice = 0  # no race where the next wave cannot be called early
    if choice == 0:
        return Task(task_id, 0, 1, 0, 0, diamonds, "Lose no more than 1 life")
    if choice == 1:
        limit = _round(finish * 0.85, 10)
        return Task(task_id, 8, limit, 0, 0, diamonds, f"Win the level within {limit} seconds", timed=True)
    if choice == 2:
        return Task(task_id, 6, 0, 0, 0, diamonds, "Clear every obstacle")
    if choice == 3:
        count = _round(monsters * 0.3, 5)
        limit = _round(finish * 0.9, 10)
        return Task(task_id, 2, newest, count, limit, diamonds,
                    f"Defeat {count} monsters with the {pet_name(newest)} within {limit} seconds",
                    pet=newest, timed=True)
    if choice == 4:
        a = types[-1]
        b = types[-2] if len(types) > 1 else a
        limit = _round(finish * 0.6, 10)
        return Task(task_id, 5, a, b, limit, diamonds, _obstacle_text(a, b, limit), timed=True)
    if choice == 5:
        return Task(task_id, 7, -1, 2, 0, diamonds, "Use the crazy form 2 times")
    steady = pets[len(pets) // 2]
    return Task(task_id, 1, steady, 2, 3, diamonds, f"Upgrade 2 of the {pet_name(steady)} to level 3", pet=steady)


def level_tasks(level):
    """The three tasks of a level row."""
    facts = _level_facts(level)
    base = 1 + 3 * level.number
    return [_first(base, level, facts[2]), _second(base + 1, level, facts), _third(base + 2, level, facts)]


# ---------------------------------------------------------- achievements

@dataclass
class Achievement:
    id: int
    kind: int
    target: int
    subtype: int
    level: int
    points: int
    name: str
    text: str  # the screen wraps it late, past its slot's edge: long ones are broken by hand

    def row(self, order):
        return [self.id, f"ach_name_{self.id}", f"achieve_icon_{self.id}.png", order, self.kind,
                self.target, self.subtype, self.level, self.points, f"ach_desc_{self.id}",
                f"UI/UI/achievement/ach_{self.id}.png"]


ACHIEVEMENTS = [
    Achievement(0, 0, 3, -1, -1, 10, "Rising Star", "Earn three stars\non 3 levels"),
    Achievement(1, 0, 12, -1, -1, 25, "Reef Keeper", "Earn three stars\non 12 levels"),
    Achievement(2, 0, 25, -1, -1, 45, "Tide Master", "Earn three stars\non 25 levels"),
    Achievement(3, 0, 42, -1, -1, 90, "Legend of the Deep", "Earn three stars\non every level"),
    Achievement(4, 1, 5, -1, -1, 10, "Going Crazy", "Use the crazy form\n5 times"),
    Achievement(5, 1, 40, -1, -1, 30, "Wild Waters", "Use the crazy form\n40 times"),
    Achievement(6, 2, 200, -1, -1, 10, "First Tide", "Defeat 200 monsters"),
    Achievement(7, 2, 2000, -1, -1, 30, "Rolling Tide", "Defeat 2000 monsters"),
    Achievement(8, 2, 10000, -1, -1, 60, "Endless Tide", "Defeat 10000 monsters"),
    Achievement(9, 2, 1, 9, -1, 20, "Crab Cracker", "Defeat the king crab"),
    Achievement(10, 2, 1, 12, 42, 60, "Leviathan Slayer", "Defeat the leviathan\non the last level"),
    Achievement(11, 2, 10, 10, -1, 20, "Catch a Thief", "Defeat 10 thieves"),
    Achievement(12, 2, 3, 16, -1, 15, "Lights Out", "Defeat 3 anglers"),
    Achievement(13, 3, 50, -1, -1, 10, "Pet Friend", "Build 50 pets"),
    Achievement(14, 3, 30, 100, -1, 20, "Bubble Trouble", "Build 30 bubble fish"),
    Achievement(15, 3, 300, -1, -1, 40, "Pet Army", "Build 300 pets"),
    Achievement(16, 4, 10, -1, -1, 10, "Second Thoughts", "Sell 10 pets"),
    Achievement(17, 4, 5, 500, -1, 20, "Whale Trader", "Sell 5 whales"),
]


def achievement_rows():
    return {a.id: a.row(order) for order, a in enumerate(ACHIEVEMENTS)}

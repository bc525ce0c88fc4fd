"""Texts and the small tables around them: language.dat, Tips.dat,
guideTip.dat, guidePet.dat, guideProp.dat, shop.dat, dailyReward.dat and
levelReward.dat."""

from levels import PET_INTRO
from units import PET_KINDS, PROPS

# Keys the game's code asks the language table for by name (the tables'
# own keys are collected from the tables themselves).
CODE_KEYS = {
    "pop_0": "You do not have enough diamonds.",
    "pop_1": "Win levels to meet new pets. Tap a pet box to see who comes next.",
    "pop_2": "You can hold at most 9 crazy items.",
    "pop_5": "You have saved the whole reef! More levels are coming soon.",
    "pop_6": "The next level needs more stars. Win more tasks on earlier levels.",
    "pop_7": "The saved game has been changed from outside and cannot be used.",
    "warning_1": "Out of hearts! Wait for one, or refill them for 60 diamonds.",
    "warning_2": "This level needs more stars. Earn stars by completing the tasks of earlier levels.",
    "warning_4": "Do you really want to leave the game?",
    "warning_5": "You do not have enough diamonds to fill up your hearts.",
    "warning_6": "This pet is locked. Visit the shop to get it for good?",
    "warning_14": "Restart the level? It costs one heart.",
    "warning_15": "Leave the level? Your progress in it will be lost.",
    "warning_16": "The attack boost opens on level 3.",
    "warning_17": "The lives refill opens on level 5.",
    "warning_18": "The blast opens on level 8.",
    "warning_19": "The thief call opens on level 14.",
    "box_1": "Win levels without losing a life to open this golden box.",
    "box_2": "Collect achievement points to open this silver box.",
    "box_3": "A new pet is waiting here. Reach its level to meet it.",
}

LANGUAGE_SLOTS = 4  # language types 0..3; the game shows type 2

PET_TEXTS = {
    100: "Blows fast bubbles at the nearest monster. Cheap and steady.",
    200: "Squirts ink that slows monsters; grown up, it slows a whole crowd.",
    300: "Sends a ring of water that hits everything around it.",
    400: "Shoots gusts that pierce every monster in a line.",
    500: "A beam that keeps hurting its target and, grown up, chains to others.",
    600: "Its pearls burst on impact and may stun monsters nearby.",
    700: "Fires fins that cut through everything and may send a shockwave.",
    800: "Sprays needles in eight directions at once.",
    900: "Poisons monsters; grown up, its shots burst into four.",
    1000: "Sings monsters to sleep for a moment.",
}

PROP_TEXTS = [
    "Attack boost: every pet hits harder for a short while.",
    "Lives refill: the reef is back to ten lives at once.",
    "Blast: a rocket hurts every monster on the field.",
    "Thief: call a thief full of gold onto the path and catch him.",
]

TIPS = [
    "Monsters that carry shells take only a little damage while hidden. Keep hitting them.",
    "Jellyfish can put your pets to sleep. Spread your pets out.",
    "Tap a monster or an obstacle to make every pet aim at it.",
    "Obstacles hide gold, energy and sometimes a free pet.",
    "Upgrading a pet costs more than building one, but it pays off.",
    "Selling a pet gives back most of what you spent on it.",
    "Call the next wave early to fill the bar that brings a thief.",
    "Energy orbs give crazy items. A crazy pet is short-lived but fierce.",
    "Bosses carry a clock: beat every wave before it runs out.",
    "A UFO hovers over a door. Shoot it down to win the level.",
    "Squids slow monsters so that every other pet fires longer.",
]

TEACH_CARDS = [
    "Tap the glowing ground next to the path to build your first pet.",
    "Monsters walk the path to the reef. Stop them before they get there.",
    "Tap a pet and press the arrow to upgrade it.",
    "Tap the energy orb to collect a crazy item.",
    "Props help in a tight spot. Each one waits a while before it works again.",
    "Press the hourglass to call the next wave early and earn a bonus.",
    "A boss level has a clock. Beat every wave before it runs out.",
    "The attack boost makes every pet hit harder for a while.",
    "The lives refill brings the reef back to ten lives.",
    "The blast hurts every monster on the field.",
    "Call a thief and catch him for his gold.",
]

SHOP_ITEMS = [
    # id, page, amount, price, icon, name picture, panel picture, name, description
    (0, 0, "1", "120", "shop_icon_skeleton.png", "shop/shop_name_skeleton.png", "shop/shop_skeleton.png",
     "Skeleton fish", "A pet of your own for good: its poison eats through armour."),
    (1, 0, "1", "150", "shop_icon_mermaid.png", "shop/shop_name_mermaid.png", "shop/shop_mermaid.png",
     "Mermaid", "A pet of your own for good: her song puts monsters to sleep."),
    (2, 1, "1", "10", "shop_icon_crazy.png", "shop/shop_name_crazy.png", "shop/shop_crazy.png",
     "Crazy item", "Turns one pet into its crazy form for a few seconds."),
]

DAILY = [
    # skill reward?, skill number / 0 diamonds / 1 crazy items, amount
    (0, 0, 5), (0, 1, 1), (1, 0, 2), (0, 0, 10), (1, 2, 1), (0, 1, 2), (0, 0, 20),
]

# Gift boxes by index: the level they stand by (from their places on the
# world map), and for the boxes that are not pet boxes their kind
# (1 flawless levels, 2 achievement points), the amount and the prize.
PET_BOXES = {0: 1, 1: 3, 3: 6, 5: 11, 7: 15, 9: 19, 11: 23, 13: 29, 16: 33}
OTHER_BOXES = {
    20: (2, 1, 1, (0, 10)), 2: (5, 2, 10, (1, 1)), 21: (7, 1, 3, (0, 15)), 22: (9, 2, 25, (1, 2)),
    4: (10, 1, 5, (0, 20)), 6: (14, 2, 45, (1, 2)), 8: (18, 1, 8, (0, 25)), 10: (21, 2, 70, (1, 3)),
    12: (26, 1, 12, (0, 30)), 14: (30, 2, 100, (1, 3)), 15: (32, 1, 16, (0, 40)),
    17: (35, 2, 140, (1, 4)), 18: (38, 1, 22, (0, 50)), 19: (42, 2, 200, (0, 80)),
}


def _pet_guide_number(code):
    return code // 100 - 1


def guide_pet_rows():
    return {_pet_guide_number(code): [_pet_guide_number(code), code, f"pet_name_{code}", f"pet_desc_{code}",
                                      f"newpet_{PET_KINDS[code // 100][0]}.png"]
            for code in sorted(PET_INTRO)}


def guide_prop_rows():
    return {i: [i, i, f"prop_desc_{i}", f"newskill_prop{i}.png"] for i in range(len(PROPS))}


def guide_tip_rows():
    return {i: [i, f"teach_{i + 1}", f"teach_{i + 1}.png"] for i in range(len(TEACH_CARDS))}


def tip_rows():
    return {i: [i, f"tip_{i}"] for i in range(len(TIPS))}


def shop_rows():
    return {n: [item[0], f"shop_name_{item[0]}", item[1], 0, item[2], f"shop_desc_{item[0]}", item[3],
                item[4], item[5], item[6]]
            for n, item in enumerate(SHOP_ITEMS)}


def daily_rows():
    return {day: [day, f"daily_{day}", skill, which, amount] for day, (skill, which, amount) in enumerate(DAILY)}


def box_rows():
    rows = {}
    for box in range(23):
        if box in PET_BOXES:
            rows[box] = [box, "box_3", PET_BOXES[box], -1, 0, 0]
        else:
            level, kind, amount, (prize, count) = OTHER_BOXES[box]
            picture = "award_diamond.png" if prize == 0 else "award_crazy.png"
            rows[box] = [box, "box_1" if kind == 1 else "box_2", level, kind, amount, 0, [prize, count], picture]
    return rows


def language_entries(tasks, achievements):
    """Every text key with its English text."""
    texts = dict(CODE_KEYS)
    for code in PET_INTRO:
        texts[f"pet_name_{code}"] = PET_KINDS[code // 100][1].capitalize()
        texts[f"pet_desc_{code}"] = PET_TEXTS[code]
    for i, text in enumerate(PROP_TEXTS):
        texts[f"prop_name_{i}"] = text.split(":")[0]
        texts[f"prop_desc_{i}"] = text
    for i, text in enumerate(TIPS):
        texts[f"tip_{i}"] = text
    for i, text in enumerate(TEACH_CARDS):
        texts[f"teach_{i + 1}"] = text
    for item in SHOP_ITEMS:
        texts[f"shop_name_{item[0]}"] = item[7]
        texts[f"shop_desc_{item[0]}"] = item[8]
    for day, (skill, which, amount) in enumerate(DAILY):
        texts[f"daily_{day}"] = _daily_text(skill, which, amount)
    for task in tasks:
        texts[task.key()] = task.text
    for a in achievements:
        texts[f"ach_name_{a.id}"] = a.name
        texts[f"ach_desc_{a.id}"] = a.text
    return texts


def _daily_text(skill, which, amount):
    if skill:
        return f"{amount} free {PROP_TEXTS[which].split(':')[0].lower()}"
    return f"{amount} diamonds" if which == 0 else f"{amount} crazy items"


def language_rows(texts):
    return {key: [text] * LANGUAGE_SLOTS for key, text in sorted(texts.items())}

#!/usr/bin/env python3
"""Writes the campaign's content: every table as assets/config/<name>.json
(built into config/<name>.dat) and the 43 maps assets/map/<level>.tmx with
their shared tileset.

    python3 tools/content/make_campaign.py           rewrite the files
    python3 tools/content/make_campaign.py --check   verify the committed files
    python3 tools/content/make_campaign.py --show N  print level N's map as text
    python3 tools/content/make_campaign.py --simulate  play every level with a simple player
                                                     at the simulated floor
    python3 tools/content/make_campaign.py --tune    find each level's simulated floor
                                                     (rewrites tuning.py), then rewrite
    python3 tools/content/tune_against_bot.py        raise it against the campaign bot
                                                     (rewrites tuning_bot.py), then rewrite

--check exits non-zero naming the first file that differs from what would
be written, or the first broken reference between tables and maps.

Geometry: a map is 12 x 8 tiles of 80 x 80 pixels (960 x 640 pixels,
orthogonal); with content scale 2 each tile is one 40-point battle cell, so
the field is 480 x 320 points. Logic objects are whole-tile rectangles in
pixels (top-left origin) that the game reads in points from the bottom-left
corner; map rows count from the top, the battle's grid rows from the
bottom (grid row = 7 - map row). Details in geometry.py.

Modules: geometry (play-field geometry, the monster walk), routes (the
paths of the 43 maps), maps (layouts, obstacles, walking checks), tmx (map
and tileset files), units
(pets, monsters, obstacles, props, summons, assemblies), levels (the arc,
waves and balance estimate), tasks (tasks, achievements), texts (language
and the small tables), checks (references across everything), hud (the HUD's controls and the
doors' call-wave buttons), simulate (a rough battle and the tuning it drives), tuning (the
simulated floor of the hit-point scale per level), tuning_bot (the scale raised against the bot).
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import levels  # noqa: E402
import simulate  # noqa: E402
import tasks  # noqa: E402
import texts  # noqa: E402
import units  # noqa: E402
from maps import MapError, ascii_picture  # noqa: E402
from tmx import TILESET_FILE, TILESET_PICTURE, map_text, tileset_text  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MAP_DIR = os.path.join(ROOT, "assets", "map")


def table_text(rows):
    """One row per line, ids in order: easy to read and to compare."""
    lines = [f'  {json.dumps(str(key))}: {json.dumps(row, ensure_ascii=False)}' for key, row in rows.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def build_campaign():
    """Every file of the campaign as {relative path: text}, plus the model
    the checks look at."""
    level_list = [levels.make_level(n) for n in levels.LEVELS]
    all_tasks = []
    for level in level_list:
        level_tasks = tasks.level_tasks(level)
        level.tasks = [t.id for t in level_tasks]
        all_tasks += level_tasks
    language = texts.language_entries(all_tasks, tasks.ACHIEVEMENTS)
    tables = {
        "level": {lv.number: lv.row() for lv in level_list},
        "tower": dict(sorted(units.pet_records().items())),
        "monster": units.monster_records(),
        "block": units.block_records(),
        "prop": units.prop_records(),
        "callMonster": units.call_records(),
        "assembly": units.assembly_records(),
        "task": {t.id: t.row() for t in all_tasks},
        "achievement": tasks.achievement_rows(),
        "shop": texts.shop_rows(),
        "language": texts.language_rows(language),
        "dailyReward": texts.daily_rows(),
        "levelReward": texts.box_rows(),
        "guidePet": texts.guide_pet_rows(),
        "guideProp": texts.guide_prop_rows(),
        "guideTip": texts.guide_tip_rows(),
        "Tips": texts.tip_rows(),
    }
    files = {f"assets/config/{name}.json": table_text(rows) for name, rows in tables.items()}
    for level in level_list:
        files[f"assets/map/{level.number}.tmx"] = map_text(level.layout)
    files[f"assets/map/{TILESET_FILE}"] = tileset_text()
    return files, tables, level_list


def write(files):
    for relative, text in files.items():
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    print(f"wrote {len(files)} files under assets/config and assets/map")


def compare(files):
    for relative, text in files.items():
        path = os.path.join(ROOT, relative)
        if not os.path.exists(path):
            return f"{relative} is missing"
        with open(path, encoding="utf-8") as existing:
            if existing.read() != text:
                return f"{relative} differs from what the generator writes"
    extra = [f"assets/{folder}/{name}" for folder, suffixes in (("map", (".tmx", ".tsx")), ("config", (".json",)))
             for name in sorted(os.listdir(os.path.join(ROOT, "assets", folder)))
             if name.endswith(suffixes) and f"assets/{folder}/{name}" not in files]
    if extra:
        return f"unexpected file {extra[0]} next to the generated content"
    if not os.path.exists(os.path.join(MAP_DIR, TILESET_PICTURE)):
        return f"assets/map/{TILESET_PICTURE} is missing"
    return None


TUNING_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuning.py")


def write_tuning(scales):
    lines = ['"""Hit-point scale per level, found by simulate.tune_all (make_campaign.py --tune)."""', "",
             "HP_SCALE = {"]
    lines += [f"    {n}: {scale}," for n, scale in sorted(scales.items())]
    lines.append("}")
    with open(TUNING_FILE, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    levels.SIMULATED_SCALE.clear()
    levels.SIMULATED_SCALE.update(scales)


def report_simulation():
    lost = []
    print("level  lives  target  seconds  boss clock")
    for number, lives, seconds, boss_time in simulate.play_all(levels.LEVELS, scales=levels.SIMULATED_SCALE):
        print(f"{number:5}  {lives:5}  {simulate.target_lives(number):6}  {seconds:7.0f}  {boss_time:10}")
        if lives <= 0:
            lost.append(number)
    if lost:
        print(f"error: the simple player loses level {lost[0]}", file=sys.stderr)
        return 1
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="verify the committed files and references")
    parser.add_argument("--show", type=int, metavar="LEVEL", help="print a level's map as text")
    parser.add_argument("--simulate", action="store_true", help="play every level with a simple player")
    parser.add_argument("--tune", action="store_true", help="tune each level's hit points, then rewrite")
    args = parser.parse_args(argv)
    if args.tune:
        write_tuning(simulate.tune_all(levels.LEVELS))
        return main([])
    if args.simulate:
        return report_simulation()
    try:
        files, tables, level_list = build_campaign()
    except MapError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    if args.show is not None:
        print(ascii_picture(level_list[args.show].layout))
        return 0
    problem = checks.first_problem(tables, level_list, files)
    if problem:
        print(f"error: {problem}", file=sys.stderr)
        return 1
    if args.check:
        problem = compare(files)
        if problem:
            print(f"error: {problem}; run tools/content/make_campaign.py", file=sys.stderr)
            return 1
        print("content is up to date and every reference resolves")
        return 0
    write(files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

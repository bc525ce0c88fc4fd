"""References across the tables and maps. `first_problem` names the first
broken one, or returns None."""

import xml.etree.ElementTree as ElementTree

import hud
from geometry import CELL, COLUMNS, ROWS, TILE_PX, walk
from levels import best_star_total
from maps import BLOCK_SIZES, TREASURE_TYPES, Block, TUTORIAL_BUILD_CELL, WALK_STEPS
from texts import CODE_KEYS
from tmx import TILESET_FILE

PET_CODES = range(100, 1001, 100)
UFO_KINDS = range(10000, 20001)


class Broken(Exception):
    pass


def _need(condition, message):
    if not condition:
        raise Broken(message)


def _key(n):
    return str(n)


def _rows(tables, name):
    return {str(k): v for k, v in tables[name].items()}


def first_problem(tables, level_list, files):
    try:
        t = {name: _rows(tables, name) for name in tables}
        _check_towers(t)
        _check_monsters(t)
        _check_assemblies(t)
        _check_levels(t)
        _check_maps(t, level_list, files)
        _check_tasks_and_achievements(t)
        _check_small_tables(t)
        _check_language(t)
    except Broken as broken:
        return str(broken)
    return None


def _check_towers(t):
    towers = t["tower"]
    for code in PET_CODES:
        for level in range(3):
            rid = _key(code + level)
            _need(rid in towers, f"tower.dat lacks record {rid}")
            record = towers[rid]
            _need(len(record) == 17, f"tower record {rid} has {len(record)} elements, not 17")
            _need(record[3] == level, f"tower record {rid} carries level {record[3]}")
            crazy = _key(record[16])
            _need(crazy in towers, f"tower record {rid} names crazy form {crazy}, which tower.dat lacks")
            _need(towers[crazy][3] == level and towers[crazy][16] == -1,
                  f"crazy form {crazy} must carry level {level} and no crazy form of its own")


def _check_monsters(t):
    monsters, calls = t["monster"], t["callMonster"]
    skills = set()
    for mid, row in monsters.items():
        _need(len(row) == 17, f"monster {mid} has {len(row)} elements, not 17")
        skills.add(row[8])
        if row[8] == 2:
            _need(_key(int(row[11])) in monsters, f"monster {mid} splits into {int(row[11])}, which monster.dat lacks")
        if row[8] == 1 and row[10] != -1:
            _need(_key(int(row[10])) in calls, f"monster {mid} calls row {int(row[10])}, which callMonster.dat lacks")
    _need(skills >= {0, 1, 2, 3, 4}, f"monster skills in use: {sorted(skills)}; every type 0 to 4 is wanted")
    _need("10" in monsters and monsters["10"][0] == 10, "monster.dat lacks the thief row 10 of kind 10")
    for cid, row in calls.items():
        _need(_key(row[1][0][0]) in monsters, f"callMonster row {cid} summons unknown monster {row[1][0][0]}")
        _need(all(isinstance(v, int) for v in row[1][0]), f"callMonster row {cid}: id, count and interval are integers")


def _check_assemblies(t):
    for aid, row in t["assembly"].items():
        members, weights = row[1], row[2]
        _need(len(members) == len(weights), f"assembly {aid} has {len(members)} members but {len(weights)} weights")
        for member in members:
            gift_content = int(aid) >= 10000 and member in (1, 2)
            _need(gift_content or member in PET_CODES, f"assembly {aid} names pet kind {member}, which does not exist")


def _check_levels(t):
    levels, monsters, assemblies, task_rows = t["level"], t["monster"], t["assembly"], t["task"]
    for n in range(43):
        _need(_key(n) in levels, f"level.dat lacks level {n}")
        row = levels[_key(n)]
        _need(len(row) == 14, f"level {n} has {len(row)} elements, not 14")
        kind = row[1]
        if kind not in (0, 1):
            _need(_key(kind) in monsters and monsters[_key(kind)][0] in UFO_KINDS,
                  f"level {n} is a UFO level with monster {kind}, which is no UFO in monster.dat")
        _need(row[3] == len(row[5]), f"level {n} says {row[3]} waves but lists {len(row[5])}")
        for code in row[4]:
            if code >= 9000:
                _need(_key(code) in assemblies, f"level {n} offers assembly {code}, which assembly.dat lacks")
            else:
                _need(code in PET_CODES, f"level {n} offers pet kind {code}, which does not exist")
        ids = {group[1] for wave in row[5] for group in wave}
        for mid in sorted(ids):
            _need(_key(mid) in monsters, f"level {n} sends monster {mid}, which monster.dat lacks")
        if kind == 1:
            _need(any(monsters[_key(m)][0] in (9, 11, 12) for m in ids), f"boss level {n} sends no boss")
            _need(row[9] > 0, f"boss level {n} has no boss time")
        for thing, _, _ in row[6]:
            ok = _key(thing) in assemblies if thing >= 10000 else thing in PET_CODES
            _need(ok, f"level {n} places {thing}, which is neither a pet kind nor a gift ball")
        for _, _, _, aid, _ in row[7]:
            _need(_key(aid) in assemblies, f"level {n} hides assembly {aid}, which assembly.dat lacks")
        if row[10] >= 1:
            _need(row[10] <= best_star_total(n),
                  f"level {n} needs {row[10]} stars, but the levels before it offer at most {best_star_total(n)}")
        _need(len(row[8]) == 3, f"level {n} has {len(row[8])} tasks, not 3")
        for task in row[8]:
            _need(_key(task) in task_rows, f"level {n} names task {task}, which task.dat lacks")


# -- maps, read back from the text that will be written -------------------

def _tileset_properties(files):
    root = ElementTree.fromstring(files[f"assets/map/{TILESET_FILE}"])
    props = {}
    for tile in root.findall("tile"):
        props[int(tile.get("id"))] = {p.get("name"): int(p.get("value")) for p in tile.iter("property")}
    return props


def _read_map(text):
    root = ElementTree.fromstring(text)
    _need(root.get("orientation") == "orthogonal" and int(root.get("width")) == COLUMNS
          and int(root.get("height")) == ROWS and int(root.get("tilewidth")) == TILE_PX,
          "map must be orthogonal, 12 x 8 tiles of 80 pixels")
    layers = {}
    for layer in root.findall("layer"):
        values = [int(v) for v in layer.find("data").text.replace("\n", "").split(",")]
        layers[layer.get("name")] = [values[r * COLUMNS:(r + 1) * COLUMNS] for r in range(ROWS)]
    objects = []
    for obj in root.find("objectgroup[@name='logic']").findall("object"):
        props = {p.get("name"): int(p.get("value")) for p in obj.iter("property")}
        objects.append((obj.get("name"), float(obj.get("x")), float(obj.get("y")),
                        float(obj.get("width")), float(obj.get("height")), props.get("next", 0)))
    return layers, objects


def _table_as_the_game_builds_it(objects):
    """Object positions converted to points as the loader delivers them
    (content scale 2, origin bottom-left), then keyed with the game's
    rounding; the first object of a cell wins."""
    table = {}
    for name, x, y, w, h, direction in objects:
        px, py = x / 2, ROWS * CELL - (y + h) / 2
        column = int(px / CELL + 0.99)
        row = int((py + 0.99) / CELL)
        table.setdefault(column * 100 + row, direction)
    return table


def _hud_controls():
    try:
        return hud.control_rects(), hud.call_wave_size()
    except hud.HudError as error:
        raise Broken(str(error)) from error


def _check_door_buttons(n, doors, controls, size):
    """The battle shows a door's call-wave button on the door; under a HUD
    control a finger could not reach it."""
    for d, (_, x, y, _, _, _) in sorted(doors.items()):
        cell = (int(x // TILE_PX), int(y // TILE_PX))
        covered = hud.covering_control(cell, controls, size)
        if covered:
            tag, rect = covered
            raise Broken(f"map {n}: the call-wave button of door {d} at map cell {cell} would lie under "
                         f"the HUD control tagged {tag} at {list(rect)}")


def _check_maps(t, level_list, files):
    tile_props = _tileset_properties(files)
    controls, button_size = _hud_controls()
    blocks = t["block"]
    for level in level_list:
        n = level.number
        layers, objects = _read_map(files[f"assets/map/{n}.tmx"])
        _need({"path", "block"} <= set(layers), f"map {n} lacks the path or block layer")
        table = _table_as_the_game_builds_it(objects)
        _need(table == level.layout.table(), f"map {n}: its logic objects do not give the intended direction table")
        path = {(c, r) for r in range(ROWS) for c in range(COLUMNS) if layers["path"][r][c]}
        names = [o[0] for o in objects]
        doors = {int(name[5:]): o for name, o in ((o[0], o) for o in objects) if name.startswith("start")}
        _need("end" in names, f"map {n} has no exit object \"end\"")
        for d, (_, x, y, w, h, direction) in doors.items():
            cell = (int(x // TILE_PX), int(y // TILE_PX))
            for step in WALK_STEPS:
                ok, why = walk(table, path, cell, direction, step)
                _need(ok, f"map {n}: a monster from door {d} {why}")
        _check_door_buttons(n, doors, controls, button_size)
        used = {group[5] for wave in t["level"][_key(n)][5] for group in wave}
        if t["level"][_key(n)][1] not in (0, 1):
            used |= {1, 2}
        for d in sorted(used):
            _need(d in doors, f"level {n} sends monsters from door {d}, which map {n} lacks")
        starts = _check_block_layer(n, layers["block"], tile_props, blocks, level)
        _check_treasures_reachable(n, starts, controls)


def _check_block_layer(n, grid, tile_props, blocks, level):
    starts = {}
    for r in range(ROWS):
        for c in range(COLUMNS):
            gid = grid[r][c]
            if not gid:
                continue
            props = tile_props.get(gid - 1, {})
            _need("type" in props, f"map {n}: block tile {gid} at ({c}, {r}) has no type")
            _need(_key(props["type"]) in blocks, f"map {n}: obstacle type {props['type']} has no block.dat row")
            if props["height"]:
                _need((props["width"], props["height"]) == BLOCK_SIZES[props["type"]],
                      f"map {n}: obstacle at ({c}, {r}) has the wrong size")
                starts[(c, r)] = props["type"]
    _need(starts, f"map {n} has no obstacle")
    for btype, c, r, aid, _ in level.hidden:
        _need(starts.get((c, r)) == btype, f"level {n} hides a pet in a type {btype} obstacle at ({c}, {r}), "
                                            f"but no such obstacle starts there")
    free = level.layout.buildable()
    if n == 0:
        _need(TUTORIAL_BUILD_CELL in free, f"map 0: the tutorial's first build cell {TUTORIAL_BUILD_CELL} is not free")
    spots = [(c, r) for _, c, r in level.placements]
    _need(len(set(spots)) == len(spots), f"level {n} places two things on one cell")
    for c, r in spots:
        _need((c, r) in free, f"level {n} places something on ({c}, {r}), which is not free ground")
    return starts


def _check_treasures_reachable(n, starts, controls):
    """A chest's or a wreck's pet is freed by tapping it; wholly under the
    HUD's controls no tap could."""
    for (c, r), block_type in sorted(starts.items()):
        if block_type not in TREASURE_TYPES:
            continue
        cells = Block(block_type, c, r).cells()
        _need(hud.reachable(hud.cells_rect(cells), controls),
              f"map {n}: the treasure at ({c}, {r}) lies wholly under the HUD's controls, where no tap reaches it")


def _check_tasks_and_achievements(t):
    kinds = {row[1] for row in t["task"].values()}
    _need(kinds == set(range(9)), f"task kinds in use: {sorted(kinds)}; all nine are wanted")
    ach = t["achievement"]
    _need(list(ach) == [str(i) for i in range(len(ach))], "achievement.dat ids must run 0, 1, 2, ... without gaps")
    kinds = {row[4] for row in ach.values()}
    _need(kinds == set(range(5)), f"achievement kinds in use: {sorted(kinds)}; all five are wanted")


def _check_small_tables(t):
    for name, count in (("Tips", 11), ("guideTip", 11), ("dailyReward", 7), ("levelReward", 23),
                        ("guideProp", 4), ("prop", 4), ("guidePet", 10)):
        _need(list(t[name]) == [str(i) for i in range(count)], f"{name} must hold ids 0 to {count - 1}")
    shop = t["shop"]
    _need(list(shop) == [str(i) for i in range(len(shop))], "shop.dat ids must run 0, 1, 2, ... without gaps")


def _text_keys(t):
    """Every language key some table names."""
    keys = set(CODE_KEYS)
    keys |= {row[6] for row in t["task"].values()}
    keys |= {row[1] for row in t["achievement"].values()} | {row[9] for row in t["achievement"].values()}
    keys |= {row[1] for row in t["shop"].values()} | {row[5] for row in t["shop"].values()}
    keys |= {row[1] for row in t["levelReward"].values()}
    keys |= {row[2] for row in t["guidePet"].values()} | {row[3] for row in t["guidePet"].values()}
    keys |= {row[2] for row in t["guideProp"].values()}
    keys |= {row[1] for row in t["guideTip"].values()} | {row[1] for row in t["Tips"].values()}
    return keys


def _check_language(t):
    language = t["language"]
    for key in sorted(_text_keys(t)):
        _need(key in language, f"language.dat lacks the text key \"{key}\"")
        _need(len(language[key]) > 2 and isinstance(language[key][2], str) and language[key][2],
              f"language key \"{key}\" has no English text at element 2")

"""Finding what a player sees in a dumped scene: buttons by tag, the battle
field's build menu, a pet's ring and range circle, energy orbs and the
call-wave button. Nothing here decides anything."""

import math

from game import walk

# The battle's heads-up display (tags of its layout).
PLAY_BUTTON = 20
SPEED_UP_BUTTON = 21
SKILL_BUTTONS = (708, 714, 716, 712)  # props 0 to 3
# Cards and panels over a level that a tap on their button closes.
CLOSE_BUTTONS = {"teach": 2732, "newPet": 1107, "newProp": 1116, "task": 89}
# A question's No and a message's OK.
DIALOG_CLOSE_BUTTONS = (1125, 1264)
# Screen areas the heads-up display covers, [x, y, width, height]: the top
# bar, the task stars, the crazy items and the props.
HUD_AREAS = ((0, 284, 480, 36), (6, 222, 75, 53), (145, 0, 190, 50))


def under_hud(point):
    return any(inside(point, area) for area in HUD_AREAS)


def inside(point, box):
    return box[0] <= point[0] <= box[0] + box[2] and box[1] <= point[1] <= box[1] + box[3]


def hud_buttons(snapshot):
    """Boxes of the heads-up display's buttons, which take a tap before the
    field under them does."""
    hud = next((node for node in walk(snapshot["scene"]) if node["type"] == "UILevelTitle"), None)
    return [node["box"] for node in walk_visible(hud) if node["type"] == "Button"] if hud else []


def reachable_point(snapshot, box):
    """A point of `box` that no heads-up button covers, the centre first, or
    None when the buttons cover it all."""
    buttons = hud_buttons(snapshot)
    steps = (0.5, 0.3, 0.7, 0.1, 0.9)
    for fx in steps:
        for fy in steps:
            point = (box[0] + box[2] * fx, box[1] + box[3] * fy)
            if not any(inside(point, button) for button in buttons):
                return point
    return None


def centre(box):
    return (box[0] + box[2] / 2.0, box[1] + box[3] / 2.0)


def shown(node):
    return node.get("visible") and node["box"][2] > 0 and node["box"][3] > 0


def find(snapshot, node_type, tag=None):
    """The first visible node of a type (and tag), or None."""
    for node in walk_visible(snapshot["scene"]):
        if node["type"] == node_type and (tag is None or node.get("tag") == tag):
            return node
    return None


def walk_visible(node):
    """Every node a player can see: a hidden node hides its children too."""
    if not node.get("visible"):
        return
    yield node
    for child in node.get("children", []):
        yield from walk_visible(child)


def field(snapshot):
    """The battle's play field (the layer that holds pets, orbs and menus)."""
    for node in walk(snapshot["scene"]):
        if node["type"] == "BaseLayer":
            return node
    return None


def field_children(snapshot):
    layer = field(snapshot)
    return [child for child in layer.get("children", []) if child.get("visible")] if layer else []


def build_buttons(snapshot):
    """The open build menu's pet buttons, each tagged with its pet kind: on
    the field, or over it while a tutorial dims the screen."""
    layers = [node for node in walk(snapshot["scene"]) if node["type"] in ("GameRunLayer", "BaseLayer")]
    return [child for layer in layers for child in layer.get("children", [])
            if child["type"] == "btnUpgrade" and child.get("visible")]


def pet_node(snapshot, position):
    """The pet standing at `position` (each kind has its own class)."""
    for node in field_children(snapshot):
        if abs(node["position"][0] - position[0]) < 1 and abs(node["position"][1] - position[1]) < 1 \
                and any(child["type"] == "btnUpgrade" for child in node.get("children", [])):
            return node
    return None


def ring(snapshot, position):
    """The open ring of the pet at `position`: (upgrade, sell, crazy) buttons,
    each None while hidden, and the range its circle shows (None when shut)."""
    pet = pet_node(snapshot, position)
    if pet is None:
        return None
    children = pet.get("children", [])
    buttons = [child for child in children if child["type"] == "btnUpgrade"]
    if len(buttons) != 3:
        return None
    circles = [child["box"][2] for child in children if child["type"] == "Sprite" and shown(child)]
    reach = max(circles) / 2.0 if circles else None
    return [button if shown(button) else None for button in buttons], reach


def goal(snapshot):
    """Where the monsters go: the goal character, the bare picture next to
    the lives counter (a small picture holding one or two digits)."""
    nodes = field_children(snapshot)
    badge = next((centre(node["box"]) for node in nodes if node["type"] == "Sprite"
                  and 1 <= len(node.get("children", [])) <= 2 and node["box"][3] < 25
                  and all(child["type"] == "Sprite" for child in node["children"])), None)
    if badge is None:
        return None
    bare = [centre(node["box"]) for node in nodes if node["type"] == "Sprite" and not node.get("children")
            and 30 <= node["box"][2] <= 60 and 30 <= node["box"][3] <= 60]
    near = [point for point in bare if math.dist(point, badge) < 60]
    return min(near, key=lambda point: math.dist(point, badge)) if near else badge


def gift_balls(snapshot):
    return [node for node in walk_visible(snapshot["scene"]) if node["type"] == "slickball"]


def open_button(ball):
    """A gift ball's open button, shown once the ball has been tapped."""
    return next((child for child in ball.get("children", []) if child["type"] == "btnUpgrade" and shown(child)),
                None)


def energy_orbs(snapshot):
    """Points to tap on the drops waiting to be collected (buttons holding
    the energy orb)."""
    return [point for point in (reachable_point(snapshot, child["box"]) for child in field_children(snapshot)
                                if child["type"] == "PushButton"
                                and any(grand["type"] == "Armature" for grand in child.get("children", [])))
            if point is not None]


def call_wave_button(snapshot):
    """Where to tap the next wave's door button, when a finger can reach it."""
    for child in field_children(snapshot):
        if child["type"] == "PushButton" and any(grand["type"] == "ProgressTimer"
                                                 for grand in child.get("children", [])):
            return reachable_point(snapshot, child["box"])
    return None


def dialog_open(snapshot):
    """A question or message over the battle (a locked pet's shop question)."""
    return any(node["type"] in ("ChooseDialog", "NorDialog") for node in walk_visible(snapshot["scene"]))

"""The campaign report: a Markdown page with a row per level played, and
the rows as JSON beside it for the plot (tools/bot/plot.py)."""

import json
import os

COLUMNS = (("level", "Level"), ("result", "Result"), ("lives", "Lives left"), ("stars", "Stars"),
           ("goldSpent", "Gold spent"), ("petsBuilt", "Pets built"), ("gameTime", "Game time (s)"),
           ("frames", "Frames"))

INTRO = """# The campaign, played by the bot

`tools/bot/play.py` played these levels headless through the game's own touch
path: taps and drags from a script, reading `dump` between steps, from a
fresh profile through the title screen, the world map and each level's panel.
Levels are numbered as the game's `--level` and the bot's `--levels` take them
(0 to 42; the world map shows them from 1). Each row is one play; a level
lost, or played again for stars, has a row per play.

Regenerate this page and its plot (about {minutes} min of wall time for the
whole campaign; the plot needs Debian's python3-matplotlib):

    python3 tools/bot/play.py --report docs/campaign.md && python3 tools/bot/plot.py docs/campaign.json

![Lives left and stars per level]({plot})

"""


def summary(rows):
    won = sorted({row["level"] for row in rows if row["result"] == "won"})
    lost = [row for row in rows if row["result"] != "won"]
    lines = ["Levels won: **%d**; plays: %d; plays lost: %d." % (len(won), len(rows), len(lost))]
    for row in lost:
        lines.append("- level %d: %s with %s lives left after %s s" % (
            row["level"], row["result"], row["lives"], row["gameTime"]))
    return "\n".join(lines) + "\n\n"


def table(rows):
    lines = ["| " + " | ".join(title for _, title in COLUMNS) + " |", "|" + "---|" * len(COLUMNS)]
    for row in rows:
        lines.append("| " + " | ".join(str(row[key]) for key, _ in COLUMNS) + " |")
    return "\n".join(lines) + "\n"


def write_report(rows, path, wall_seconds):
    stem = os.path.splitext(path)[0]
    page = INTRO.format(minutes=max(1, round(wall_seconds / 60)), plot=os.path.basename(stem) + ".png")
    with open(path, "w") as file:
        file.write(page + summary(rows) + table(rows))
    with open(stem + ".json", "w") as file:
        json.dump(rows, file, indent=1)

#!/usr/bin/env python3
"""Draws the campaign report's plot: lives left and stars of each level's
last play, from the rows tools/bot/play.py --report wrote.

    python3 tools/bot/plot.py docs/campaign.json [OUT.png]"""

import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def last_plays(rows):
    last = {}
    for row in rows:
        last[row["level"]] = row
    return [last[level] for level in sorted(last)]


def main():
    source = sys.argv[1]
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.splitext(source)[0] + ".png"
    with open(source) as file:
        rows = last_plays(json.load(file))
    levels = [row["level"] for row in rows]
    figure, lives_axis = plt.subplots(figsize=(10, 4), dpi=100)
    lives_axis.bar(levels, [row["lives"] or 0 for row in rows], color="#4a90d9", label="lives left")
    lives_axis.set_xlabel("level (as --levels numbers them)")
    lives_axis.set_ylabel("lives left")
    lives_axis.set_ylim(0, 10.5)
    lives_axis.set_xticks(levels[::2])
    stars_axis = lives_axis.twinx()
    stars_axis.plot(levels, [row["stars"] for row in rows], "o-", color="#e8a317", label="stars")
    stars_axis.set_ylabel("stars")
    stars_axis.set_ylim(0, 3.2)
    stars_axis.set_yticks([0, 1, 2, 3])
    lost = [row["level"] for row in rows if row["result"] != "won"]
    for level in lost:
        lives_axis.axvspan(level - 0.5, level + 0.5, color="#d94a4a", alpha=0.25)
    figure.legend(loc="lower center", ncol=2, framealpha=1, bbox_to_anchor=(0.5, 0.2))
    lives_axis.set_title("The campaign bot: lives left and stars per level" + (" (red: lost)" if lost else ""))
    figure.tight_layout()
    figure.savefig(target)


if __name__ == "__main__":
    main()

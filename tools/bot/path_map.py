"""What the bot knows of a level's road, learnt only by watching monsters
walk it: points of the road, each with how far along it lies, so pets can be
put where they see the most road close to the exit."""

import math

GRAIN = 6.0  # points: road points closer than this are one
GOAL_PULL = 240.0  # points: road this near the goal counts extra
# The goal counts as this much road of its own: before monsters have walked
# the whole road, the end of it is known to be there.
GOAL_WEIGHT = 60.0


class PathMap:
    def __init__(self):
        self.points = {}     # grid key -> (point, distance walked from the door)
        self.trails = {}     # monster id -> (last point, distance walked)
        self.longest = 1.0   # the furthest distance any monster was seen to walk
        self.goal = None     # where the monsters go, once it is seen

    def watch(self, monsters):
        for monster in monsters:
            if monster["dead"]:
                continue
            point = tuple(monster["position"])
            last = self.trails.get(monster["id"])
            walked = 0.0 if last is None else last[1] + math.dist(last[0], point)
            self.trails[monster["id"]] = (point, walked)
            self.longest = max(self.longest, walked)
            key = (round(point[0] / GRAIN), round(point[1] / GRAIN))
            known = self.points.get(key)
            if known is None or known[1] < walked:
                self.points[key] = (point, walked)

    def known(self):
        return bool(self.points)

    def exposure(self, where, reach):
        """Road within `reach` of a point, each point weighted by how near the
        exit it lies (a corner near the exit counts most: the road passes by
        twice)."""
        total = 0.0
        for point, walked in self.points.values():
            if math.dist(point, where) <= reach:
                total += 1.0 + 2.0 * walked / self.longest + 3.0 * self.goal_closeness(point)
        if self.goal is not None and math.dist(self.goal, where) <= reach:
            total += GOAL_WEIGHT
        return total

    def goal_closeness(self, point):
        if self.goal is None:
            return 0.0
        return max(0.0, 1.0 - math.dist(point, self.goal) / GOAL_PULL)

    def on_road(self, where, margin):
        return any(math.dist(point, where) < margin for point, _ in self.points.values())

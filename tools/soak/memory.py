"""One game process's resident memory over its life, read from /proc, and
whether it stays flat once the game has warmed up (its first screens and
level loaded, its caches filled)."""

import os
import time

TICKS = os.sysconf("SC_CLK_TCK")


def uptime():
    with open("/proc/uptime") as file:
        return float(file.read().split()[0])


def read_text(path):
    with open(path, "rb") as file:
        return file.read().decode(errors="replace")


def level_of(args):
    """The level a game was started on, "map" for one started on the title."""
    return args[args.index("--level") + 1] if "--level" in args[:-1] else "map"


class GameMemory:
    def __init__(self, pid, level, started):
        self.pid = pid
        self.level = level
        self.started = started  # seconds since boot
        self.first_seen = time.monotonic()
        self.ages = []  # seconds since the process started
        self.rss_kb = []

    @classmethod
    def of_process(cls, pid):
        """None when the process is already gone."""
        try:
            args = read_text("/proc/%d/cmdline" % pid).split("\0")
            stat = read_text("/proc/%d/stat" % pid).rsplit(")", 1)[1].split()
        except OSError:
            return None
        # Field 22 of the whole line, the start time, is the 20th after the name.
        return cls(pid, level_of(args), int(stat[19]) / TICKS)

    def sample(self):
        try:
            status = read_text("/proc/%d/status" % self.pid)
        except OSError:
            return None
        for line in status.splitlines():
            if line.startswith("VmRSS:"):
                self.ages.append(uptime() - self.started)
                self.rss_kb.append(int(line.split()[1]))
                return self.rss_kb[-1]
        return None  # a zombie has no memory left to show

    def after(self, warm_up):
        return [(age, rss) for age, rss in zip(self.ages, self.rss_kb) if age >= warm_up]

    def judged(self, warm_up):
        return len(self.after(warm_up)) >= 3

    def slope_mb_per_hour(self, warm_up):
        """The least-squares line through the samples after the warm-up."""
        points = self.after(warm_up)
        if len(points) < 2:
            return 0.0
        mean_age = sum(age for age, _ in points) / len(points)
        mean_rss = sum(rss for _, rss in points) / len(points)
        spread = sum((age - mean_age) ** 2 for age, _ in points)
        if spread == 0:
            return 0.0
        slope = sum((age - mean_age) * (rss - mean_rss) for age, rss in points) / spread
        return slope * 3600 / 1024

    def growth_mb(self, warm_up):
        """How far the fitted line rises from the warm-up to the last sample."""
        points = self.after(warm_up)
        if len(points) < 2:
            return 0.0
        return self.slope_mb_per_hour(warm_up) * (points[-1][0] - points[0][0]) / 3600

    def max_kb(self):
        return max(self.rss_kb, default=0)

    def describe(self, warm_up):
        points = self.after(warm_up)
        if not points:
            return "%-8d %-7s %-8.1f (ended within its warm-up; max %.1f MB)" % (
                self.pid, self.level, (self.ages or [0])[-1] / 60, self.max_kb() / 1024)
        return "%-8d %-7s %-8.1f %-8.1f %-8.1f %-8.1f %-+11.2f %+.2f" % (
            self.pid, self.level, self.ages[-1] / 60, points[0][1] / 1024, self.max_kb() / 1024,
            self.rss_kb[-1] / 1024, self.slope_mb_per_hour(warm_up), self.growth_mb(warm_up))

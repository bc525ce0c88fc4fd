"""One running game, driven headless through `--script -`: commands go in
on standard input and each `dump` is read back before the next step."""

import json
import os
import subprocess
import tempfile
import time

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT_GAME = os.path.join(REPO, "build", "desktop", "tidewatch")
DEFAULT_ASSETS = os.path.join(REPO, "build", "assets")

FRAMES_PER_SECOND = 60


class GameGone(RuntimeError):
    """The game ended (or failed) while the bot still had steps to give."""


class Game:
    def __init__(self, save_dir, level=None, game=DEFAULT_GAME, assets=DEFAULT_ASSETS, seed=1, now=None):
        self.work = tempfile.mkdtemp(prefix="tidewatch-bot-")
        self.dumps = 0
        # The game runs in a folder of its own, so the paths given must not be relative.
        args = [os.path.abspath(game), "--headless", "--assets", os.path.abspath(assets),
                "--save-dir", os.path.abspath(save_dir),
                "--seed", str(seed), "--script", "-"]
        if level is not None:
            args += ["--level", str(level)]
        if now is not None:
            args += ["--now", str(now)]
        self.log = open(os.path.join(self.work, "output.txt"), "w+")
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=self.log,
                                        stderr=subprocess.STDOUT, text=True, cwd=self.work)

    def send(self, line):
        if self.process.poll() is not None:
            raise GameGone(self.output())
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError as error:
            raise GameGone(self.output()) from error

    def wait(self, seconds):
        self.send("wait %.4f" % seconds)

    def tap(self, point):
        self.send("tap %.1f %.1f" % (point[0], point[1]))

    def dump(self):
        """The game's snapshot after every command given so far."""
        self.dumps += 1
        path = os.path.join(self.work, "dump-%d.json" % self.dumps)
        self.send("dump " + path)
        # The game waits for the next line once the dump is written, so the
        # file is whole as soon as it parses.
        while True:
            if os.path.exists(path):
                try:
                    with open(path) as file:
                        snapshot = json.load(file)
                    os.remove(path)
                    return snapshot
                except ValueError:
                    pass
            if self.process.poll() is not None:
                raise GameGone(self.output())
            time.sleep(0.002)

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("quit")
                self.process.stdin.close()
            except GameGone:
                pass
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        for name in os.listdir(self.work):
            os.remove(os.path.join(self.work, name))
        os.rmdir(self.work)


def walk(node):
    """Every node of a dumped scene, the node itself first."""
    yield node
    for child in node.get("children", []):
        yield from walk(child)


"""A small seeded generator of our own, so that the content comes out the
same on every machine and every Python version."""


class Lcg:
    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def below(self, n):
        """A whole number in [0, n)."""
        return self.next() % n

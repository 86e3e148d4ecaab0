#!/usr/bin/env python3
"""Writes a seeded random soak scenario for fenmarrow-sim / fenmarrow-soak.

    soak_gen.py [--seed N] [--hours H] [--start-clock MS] [--long-weight W]
                [--max-frame MS] OUT.txt

The scenario plays wolf mode for H simulated hours: keys and controller
buttons, deaths and respawns, model changes, carcasses, prey and people,
water, config reloads, and unloading and loading the plug-in. Stretches of
normal 16 ms frames alternate with long frames (1 s to 10 min), which keep
50 simulated days quick while the game timer still wraps past 2^32 ms
(50 days is 4.32e9 ms). The same seed always writes the same file.
"""
import argparse
import random

WOLVES = ["0xBBD91DDA", "0xCB391381", "0xCE924A27"]
HUMAN = "0x12345678"
ANIMALS = ["0x11111111", "0x22220001", "0x33330002"]  # plain animal models
PERSON = "0x44440003"
# Keyboard bindings (the defaults) and the controller's.
KEYS = {"toggle": "F8", "attack": "F", "feed": "E", "howl": "H", "prone": "Z",
        "sprint": "SHIFT", "status": "F7", "reload": "F10", "restore": "F11"}
PAD_SINGLE = {"attack": "RT", "feed": "Y", "howl": "DPadUp", "prone": "B", "sprint": "A"}
PAD_WITH_LB = {"toggle": "DPadDown", "status": "DPadLeft", "reload": "DPadRight",
               "restore": "DPadUp"}

MAX_PEDS = 24

INI = """ini
[General]
ConfigVersion=15
[Controller]
Enabled=1
[Save]
PersistentStats=1
AutoSaveSeconds=5
[Debug]
WriteLog=1
end"""


class Soak:
    def __init__(self, seed, start_clock, long_weight, max_frame):
        self.long_weight = long_weight
        self.seed = seed
        self.max_frame = max_frame
        self.rng = random.Random(seed)
        self.lines = []
        self.elapsed = 0  # simulated ms
        self.frame = 16
        self.peds = 0
        self.alive = []  # names of the scenario's peds that still exist, oldest first
        self.player_x = 0.0
        self.player_y = 0.0
        self.loaded = True
        self.start_clock = start_clock

    def emit(self, line):
        self.lines.append(line)

    def set_frame(self, ms):
        if ms != self.frame:
            self.frame = ms
            self.emit("frame %d" % ms)

    def run_ms(self, ms):
        frames = max(1, (ms + self.frame - 1) // self.frame)
        self.emit("run %d frames" % frames)
        self.elapsed += frames * self.frame

    def run_frames(self, n):
        self.emit("run %d frames" % n)
        self.elapsed += n * self.frame

    def key(self, action):
        self.emit("key %s" % KEYS[action])
        self.elapsed += self.frame

    def near(self, spread):
        r = self.rng
        return (self.player_x + r.uniform(-spread, spread),
                self.player_y + r.uniform(-spread, spread))

    def new_ped(self, model, extra=""):
        self.peds += 1
        x, y = self.near(3.0)
        self.emit("ped p%d %s at %.2f %.2f 0 %s" % (self.peds, model, x, y, extra))
        self.alive.append("p%d" % self.peds)
        # The game clears old bodies away: the world keeps at most MAX_PEDS of ours,
        # fewer than the 40 carcasses the plug-in remembers.
        while len(self.alive) > MAX_PEDS:
            self.emit("remove %s" % self.alive.pop(0))
        return "p%d" % self.peds

    # ---- the events ------------------------------------------------------
    def fast_stretch(self):
        self.set_frame(16)
        self.run_ms(self.rng.randint(200, 4000))

    def long_stretch(self):
        self.set_frame(self.rng.choice([f for f in (1000, 10000, 60000, 600000)
                                        if f <= self.max_frame]))
        self.run_frames(self.rng.randint(5, 60))

    def press(self):
        self.set_frame(16)
        action = self.rng.choice(["attack", "feed", "howl", "prone", "prone", "status",
                                  "toggle", "reload", "restore"])
        self.key(action)
        self.run_ms(self.rng.randint(16, 2500))

    def hold_feed(self):
        self.set_frame(16)
        if self.rng.random() < 0.7:
            self.new_ped(self.rng.choice(ANIMALS + [PERSON]),
                         "dead max %d" % self.rng.choice([50, 150, 400]))
        self.emit("key down E")
        self.run_ms(self.rng.randint(100, 6000))
        self.emit("key up E")
        self.run_ms(100)

    def sprint(self):
        self.set_frame(16)
        self.emit("set player speed %.1f" % self.rng.uniform(3, 12))
        self.emit("key down SHIFT")
        self.run_ms(self.rng.randint(200, 8000))
        self.emit("key up SHIFT")
        self.emit("set player speed 0")
        self.run_ms(50)

    def controller(self):
        self.set_frame(16)
        self.emit("input pad")
        for _ in range(self.rng.randint(1, 4)):
            if self.rng.random() < 0.25:
                button = self.rng.choice(list(PAD_WITH_LB.values()))
                self.emit("pad hold LB")
                self.run_frames(1)
                self.emit("pad press %s" % button)
                self.run_frames(2)
                self.emit("pad release LB")
            else:
                action = self.rng.choice(list(PAD_SINGLE))
                button = PAD_SINGLE[action]
                if action in ("feed", "sprint"):
                    self.emit("pad hold %s" % button)
                    self.run_ms(self.rng.randint(100, 3000))
                    self.emit("pad release %s" % button)
                else:
                    self.emit("pad press %s" % button)
            self.run_ms(self.rng.randint(50, 1500))
        self.emit("input keyboard")

    def prey(self):
        model = self.rng.choice(ANIMALS + [PERSON])
        human = " human" if model == PERSON else ""
        self.new_ped(model, human.strip())
        self.set_frame(16)
        self.emit("set player speed 3")
        self.key("attack")
        self.run_ms(self.rng.randint(300, 2000))
        self.emit("set player speed 0")

    def water(self):
        self.set_frame(16)
        self.emit("set player at 40 40 0")
        self.player_x, self.player_y = 40.0, 40.0
        if self.rng.random() < 0.3:
            self.emit("set player submerged %.2f" % self.rng.uniform(0, 1))
        self.emit("key down E")
        self.run_ms(self.rng.randint(200, 5000))
        self.emit("key up E")
        self.emit("set player submerged 0")
        x, y = self.rng.uniform(-20, 20), self.rng.uniform(-20, 20)
        self.emit("set player at %.2f %.2f 0" % (x, y))
        self.player_x, self.player_y = x, y
        self.run_ms(100)

    def death(self):
        self.set_frame(16)
        self.emit("set player dead")
        self.run_ms(self.rng.randint(100, 3000))
        self.emit("respawn player")
        self.run_ms(self.rng.randint(100, 2000))

    def model_change(self):
        self.set_frame(16)
        model = self.rng.choice(WOLVES + [HUMAN, ANIMALS[0]])
        self.emit("setmodel player %s" % model)
        self.run_ms(self.rng.randint(100, 3000))
        if model in (HUMAN, ANIMALS[0]) and self.rng.random() < 0.8:
            self.emit("setmodel player %s" % self.rng.choice(WOLVES))
            self.run_ms(200)

    def no_player(self):
        self.set_frame(16)
        self.emit("remove player")
        self.run_ms(self.rng.randint(50, 2000))
        self.emit("respawn player")
        self.run_ms(200)

    def reload_plugin(self):
        self.set_frame(16)
        self.emit("unload")
        self.run_ms(self.rng.randint(16, 500))
        self.emit("load")
        self.run_ms(5100)
        self.key("toggle")
        self.run_ms(500)

    def ped_count(self):
        self.emit("pedlist count %d" % self.rng.choice([0, -1, 600, 100000]))
        self.fast_stretch()
        self.emit("pedlist count %d" % 0)
        # A count of 0 from the override would hide every ped: give the real list back.
        self.emit("pedlist count %d" % 2147483647)

    def write(self, hours):
        self.emit("# exit: 0")
        self.emit("# A generated soak (tools/soak/soak_gen.py --seed %d); regenerate rather than "
                  "edit." % self.seed)
        self.emit("clock %d" % self.start_clock)
        self.emit(INI)
        self.emit("model %s human" % HUMAN)
        self.emit("model %s human" % PERSON)
        self.emit("player %s human at 0 0 0" % HUMAN)
        self.emit("water 30 30 50 50 height 0.5")
        self.emit("load")
        self.emit("run 5100ms")
        self.elapsed += 5100
        self.key("toggle")
        self.run_ms(1000)
        events = [(self.fast_stretch, 14), (self.long_stretch, self.long_weight), (self.press, 16),
                  (self.hold_feed, 8), (self.sprint, 6), (self.controller, 6), (self.prey, 6),
                  (self.water, 4), (self.death, 2), (self.model_change, 3),
                  (self.no_player, 2), (self.reload_plugin, 2), (self.ped_count, 1)]
        funcs = [f for f, w in events for _ in range(w)]
        goal = int(hours * 3600 * 1000)
        while self.elapsed < goal:
            self.rng.choice(funcs)()
        # The wolf mode's end: switched off, the state saved.
        self.set_frame(16)
        self.emit("run 1s")
        self.emit("# %d ms simulated" % self.elapsed)
        return "\n".join(self.lines) + "\n"


class Arguments(argparse.ArgumentParser):
    """Names a bad argument in one line on standard error (exit 2), as the other tools do."""

    def error(self, message):
        self.exit(2, f"{self.prog}: {message} (see {self.prog} --help)\n")


def main():
    parser = Arguments(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--hours", type=float, default=50 * 24)
    parser.add_argument("--start-clock", type=int, default=1000)
    parser.add_argument("--long-weight", type=int, default=6,
                        help="how often long frames come, against 100 for everything else")
    parser.add_argument("--max-frame", type=int, default=600000,
                        help="the longest frame of a long stretch, ms (1000 at least)")
    parser.add_argument("out")
    args = parser.parse_args()
    text = Soak(args.seed, args.start_clock, args.long_weight, args.max_frame).write(args.hours)
    with open(args.out, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()

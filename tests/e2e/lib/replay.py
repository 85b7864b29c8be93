#!/usr/bin/env python3
"""Replays a session recorded with PELMO_RECORD in pelmo-sim and checks, command
by command, that the simulator goes through the states the program went through
(each recorded line that prints carries a digest of those states after '#').

usage: replay.py PELMO_SIM RECORDING [MIN_STATES]
Prints one summary line; exits 1 at the first state that differs, 2 on a bad
recording (fewer than MIN_STATES states, default 1, or the simulator refusing
it). A run killed while the mascot idles may hold none: its quiet ticks had
not run yet."""
import subprocess
import sys


def digest(lines):
    value = 0xCBF29CE484222325
    for line in lines:
        for byte in line.encode() + b"\n":
            value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def main(sim, path, least):
    with open(path, encoding="utf-8") as recording:
        text = recording.read()
    try:
        run = subprocess.run([sim], input=text, capture_output=True, text=True, check=False)
    except OSError as error:
        print(f"replay: cannot run the simulator {sim}: {error}")
        return 2
    if run.returncode != 0:
        print(f"replay: pelmo-sim refused {path}: {run.stderr.strip()}")
        return 2
    printed = run.stdout.splitlines()
    at = 0
    for number, line in enumerate(text.splitlines(), 1):
        command, _, recorded = line.partition(" # ")
        if line.startswith("#") or not recorded:
            continue
        words = command.split()
        count = int(words[1]) if words[0] == "tick" else 1
        states = printed[at:at + count]
        at += count
        if len(states) < count or digest(states) != recorded.strip():
            print(f"replay: line {number} ({command}): the states differ from the recording")
            return 1
    if at < least:
        print(f"replay: only {at} states were recorded in {path}")
        return 2
    print(f"replay: {at} states, each as the program went through it")
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 1))

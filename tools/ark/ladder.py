#!/usr/bin/env python3
"""Plays points of the Ark ladder with the playtest driver and prints how each run ended.

Each point is a stage, an upgrade level and a deck: the account holds the level (as gold tech upgrades)
and the deck's units on the slots in their purchase order, no cards and no modules, and the run is
started as the lobby's start does and left to play by itself (the gun aims itself, the units cast).
The "season" level of a stage is what the clear rewards of the stages before it buy, spent as soon as
they pay for the cheapest of the two gold tracks or the next slot, with the gems of the stage rewards
on the gem tracks; the patrol, the gachas and the cards are left out, so it is the least a player who
climbed there holds.

    tools/ark/ladder.py [--seeds N] [--jobs N]   the points of docs/balance.md ("Ark: the ladder")
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
DRIVER = ROOT / "build" / "dev" / "bin" / "quellmark-playtest"
DECK = [1, 4, 9, 10]  # Torch, Snowbee, Voltman, Rocketman
SLOT_ORDER = [1, 3, 0, 4]
SLOT_COSTS = [100, 500, 1000, 1500]
MAX_LEVEL = 200


def season_levels(last_stage):
    """The upgrade level and the slots bought after each stage, from the clear rewards alone."""
    gold = gems = 0
    tech = health = tech_gems = health_gems = slots = 0
    levels = {}
    for stage in range(1, last_stage + 1):
        gold += 40 + 4 * stage
        if stage % 5 == 0 and stage % 10 != 0 and stage % 25 != 0:
            gems += 5 + stage // 10
        while True:
            offers = [(100 + 20 * tech, "tech"), (150 + 25 * health, "health")]
            if slots < len(SLOT_COSTS):
                offers.append((SLOT_COSTS[slots], "slot"))
            cost, what = min(offers)
            if cost > gold:
                break
            gold -= cost
            tech += what == "tech"
            health += what == "health"
            slots += what == "slot"
        while True:
            cost, what = min((10 + 2 * tech_gems, "tech"), (15 + 3 * health_gems, "health"))
            if cost > gems:
                break
            gems -= cost
            tech_gems += what == "tech"
            health_gems += what == "health"
        levels[stage] = (min(MAX_LEVEL, 1 + tech + health + tech_gems + health_gems), slots)
    return levels


def play(folder, stage, level, units, seed):
    slots = SLOT_ORDER[: len(units)]
    account = json.loads((ROOT / "tests" / "playthroughs" / "ark_battle.account.json").read_text())
    account["ark"] = {
        "LastSeasonStartDate": "2026-12-25T00:00:00.0000000Z",
        "AtkLevel": level - 1,
        "UnlockedUnitSlots": [2] + slots,
        "EquippedUnits": [{"SlotIndex": s, "UnitId": u} for s, u in zip(slots, units)],
    }
    name = f"s{stage}-l{level}-u{len(units)}-x{seed}"
    account_file = folder / f"{name}.json"
    script = folder / f"{name}.play"
    account_file.write_text(json.dumps(account))
    script.write_text("wait-for touchToStartLabel\nwait 2\ntap touchToStartButton\nwait-for LobbyPresenter 60\n"
                      f"wait 3\nark start {stage}\nwait 125\nark status\n")
    out = subprocess.run([str(DRIVER), "--seed", str(seed), "--lang", "en", "--utc", "2026-12-26T12:00:00Z",
                          "--account", str(account_file), str(script)], capture_output=True, text=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="offscreen"), timeout=900).stdout
    found = re.search(r"last run (\w+) at ([\d.]+) s with (\d+) of (\d+) left", out)
    if not found:
        return f"{stage}\t{level}\t{len(units)}\t{seed}\tno result"
    reason, seconds, left, total = found.groups()
    return f"{stage}\t{level}\t{len(units)}\t{seed}\t{reason}\t{seconds}\t{left}/{total}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seeds", type=int, default=2)
    parser.add_argument("--jobs", type=int, default=3)
    arguments = parser.parse_args()
    levels = season_levels(300)
    points = []
    for seed in range(1, arguments.seeds + 1):
        for stage in (10, 20, 30, 50, 75, 100, 125, 150, 175, 200):
            points.append((stage, levels[stage][0], DECK, seed))
        for stage in (10, 20, 30, 50):
            points.append((stage, levels[stage][0], [], seed))
        for stage in (200, 250, 290, 300):
            points.append((stage, MAX_LEVEL, DECK, seed))
    print("stage\tlevel\tunits\tseed\tend\tseconds\tleft")
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        for line in pool.map(lambda p: play(pathlib.Path(folder), *p), points):
            print(line, flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Plays the side modes by `autoplay` over ten seeds and prints each run's outcome, the bunker's lowest
health and the longest quiet (docs/balance.md, "Horde: a crowd a day, twenty waves" and "Ark: the ladder").

Horde: the veteran's account (tests/accounts/veteran.json) with every theme opened up to the difficulty,
started from the Horde lobby's start; `autoplay` buys the cheapest upgrade whose price is met.
Ark: the Ark battle's account with a deck of three units (Torch, Snowbee, Voltman) at the season level
that the clear rewards of the stages before it buy (tools/ark/ladder.py), started as the lobby's start does.
An idle run taps nothing: a Horde run buys no upgrade, an Ark run starts at upgrade level 1.
SERVER_FILES names a folder handed to the driver's --server-files (balance tables to try); PRESET the build
whose driver plays (dev).

    tools/balance/modes.py horde DIFFICULTY [--seeds N] [--jobs N] [--idle]
    tools/balance/modes.py ark STAGE [--seeds N] [--jobs N] [--idle]
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "ark"))
import ladder  # noqa: E402

DRIVER = ROOT / "build" / os.environ.get("PRESET", "dev") / "bin" / "quellmark-playtest"
TITLE = "wait-for touchToStartLabel\nwait 2\ntap touchToStartButton\nwait-for LobbyPresenter 60\nwait 3\n"
ARK_DECK = [1, 4, 9]  # Torch, Snowbee, Voltman


def horde_account(difficulty):
    account = json.loads((ROOT / "tests" / "accounts" / "veteran.json").read_text())
    account.update(json.loads((ROOT / "tests" / "playthroughs" / "horde_hud.account.json").read_text()))
    account["horde"] = {"ThemeProgresses": [{"ThemeId": t, "HighestDifficulty": difficulty} for t in range(1, 6)]}
    return account


def horde_script(idle):
    play = "wait 600\nhorde status\n" if idle else "autoplay\nhorde status\n"
    return (TITLE + "tap dungeonButton\nwait-for DungeonSelectPopupPresenter 10\nwait 1\n"
            "tap DungeonSelectPopupPresenter/hordeSlot/enterButton\nwait-for HordeLobbyPresenter 10\nwait 1\n"
            "tap gameStartButton\nwait-for HordeHudPresenter 20\n" + play)


def ark_account(stage, idle):
    level = ladder.season_levels(stage - 1)[stage - 1][0] if stage > 1 and not idle else 1
    slots = ladder.SLOT_ORDER[: len(ARK_DECK)]
    account = json.loads((ROOT / "tests" / "playthroughs" / "ark_battle.account.json").read_text())
    account["ark"] = {
        "LastSeasonStartDate": "2026-12-25T00:00:00.0000000Z",
        "HighestClearedStage": stage - 1,
        "MaxClearedStage": stage - 1,
        "AtkLevel": level - 1,
        "UnlockedUnitSlots": [2] + slots,
        "EquippedUnits": [{"SlotIndex": s, "UnitId": u} for s, u in zip(slots, ARK_DECK)],
    }
    return account


def ark_script(stage, idle):
    play = "wait 130\nark status\n" if idle else "autoplay\nark status\n"
    return TITLE + f"ark start {stage}\n" + play


def play(folder, mode, point, seed, idle):
    account = horde_account(point) if mode == "horde" else ark_account(point, idle)
    script = horde_script(idle) if mode == "horde" else ark_script(point, idle)
    name = f"{mode}{point}-{seed}"
    (folder / f"{name}.json").write_text(json.dumps(account))
    (folder / f"{name}.play").write_text(script)
    server = ["--server-files", os.environ["SERVER_FILES"]] if os.environ.get("SERVER_FILES") else []
    out = subprocess.run([str(DRIVER), "--seed", str(seed), "--lang", "en", "--utc", "2026-12-26T12:00:00Z",
                          "--account", str(folder / f"{name}.json"), *server, str(folder / f"{name}.play")],
                         capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"),
                         timeout=1800)
    text = out.stdout + out.stderr
    found = re.search(r"autoplay: (.*)", text)
    status = re.findall(r"^(?:horde|ark): .*$", text, re.M)
    return f"{mode} {point} seed {seed}: {found.group(1) if found else 'no autoplay line'} | {' / '.join(status)[-200:]}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["horde", "ark"])
    parser.add_argument("point", type=int)
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--idle", action="store_true")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        runs = [(pathlib.Path(folder), arguments.mode, arguments.point, seed, arguments.idle)
                for seed in range(1, arguments.seeds + 1)]
        for line in pool.map(lambda r: play(*r), runs):
            print(line, flush=True)


if __name__ == "__main__":
    main()

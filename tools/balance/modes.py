#!/usr/bin/env python3
"""Plays the side modes by `autoplay` over ten seeds and prints each run's outcome, the bunker's lowest
health and the longest quiet (docs/balance.md, "Horde: a crowd a day, twenty waves" and "Ark: the ladder").

Horde: an account of tests/accounts (--account, the veteran's by default; the newcomer's is a new player's
at the Horde's unlock) with every theme opened up to the difficulty, started from the Horde lobby's start;
`autoplay` buys the cheapest upgrade whose price is met. Each theme is played on two seeds in turn (seeds 1
and 2 the first theme, 3 and 4 the second, and so on), on a day that is that theme's.
Ark: the Ark battle's account with a deck of three units (Torch, Snowbee, Voltman) at the season level
that the clear rewards of the stages before it buy (tools/ark/ladder.py), started as the lobby's start does.
An idle run taps nothing: a Horde run buys no upgrade, an Ark run starts at upgrade level 1.
SERVER_FILES names a folder handed to the driver's --server-files (balance tables to try); PRESET the build
whose driver plays (dev).

    tools/balance/modes.py horde DIFFICULTY [--seeds N|LIST] [--jobs N] [--idle] [--account NAME]
    tools/balance/modes.py ark STAGE [--seeds N|LIST] [--jobs N] [--idle]
"""
import argparse
import concurrent.futures
import datetime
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


# A day of the first theme: the rotation's day 0 (2025-09-26) and a whole number of rounds of five days on.
HORDE_FIRST_THEME_DAY = datetime.date(2026, 12, 25)


def horde_account(difficulty, name):
    account = json.loads((ROOT / "tests" / "accounts" / "veteran.json").read_text())
    account.update(json.loads((ROOT / "tests" / "playthroughs" / "horde_hud.account.json").read_text()))
    if name != "veteran":
        # The account's own save tables in place of the veteran's; only what holds the game at the Horde's
        # lobby (the tutorials, the first-purchase prompt) stays from the Horde HUD's.
        own = json.loads((ROOT / "tests" / "accounts" / f"{name}.json").read_text())
        account = {key: value for key, value in account.items() if key not in own and key not in ("unit", "skill")}
        account.update(own)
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


def horde_day(seed):
    """The day of the theme that SEED plays: the themes in turn, two seeds each."""
    return HORDE_FIRST_THEME_DAY + datetime.timedelta(days=(seed - 1) // 2 % 5)


def play(folder, mode, point, seed, idle, account_name):
    account = horde_account(point, account_name) if mode == "horde" else ark_account(point, idle)
    script = horde_script(idle) if mode == "horde" else ark_script(point, idle)
    name = f"{mode}{point}-{seed}"
    utc = f"{horde_day(seed).isoformat()}T12:00:00Z" if mode == "horde" else "2026-12-26T12:00:00Z"
    (folder / f"{name}.json").write_text(json.dumps(account))
    (folder / f"{name}.play").write_text(script)
    server = ["--server-files", os.environ["SERVER_FILES"]] if os.environ.get("SERVER_FILES") else []
    out = subprocess.run([str(DRIVER), "--seed", str(seed), "--lang", "en", "--utc", utc,
                          "--account", str(folder / f"{name}.json"), *server, str(folder / f"{name}.play")],
                         capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"),
                         timeout=1800)
    text = out.stdout + out.stderr
    found = re.search(r"autoplay: (.*)", text)
    status = re.findall(r"^(?:horde|ark): .*$", text, re.M)
    theme = f" theme {(seed - 1) // 2 % 5 + 1}" if mode == "horde" else ""
    return f"{mode} {point}{theme} seed {seed}: {found.group(1) if found else 'no autoplay line'} | {' / '.join(status)[-200:]}"


def seed_list(text):
    return [int(s) for s in text.split(",")] if "," in text else list(range(1, int(text) + 1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["horde", "ark"])
    parser.add_argument("point", type=int)
    parser.add_argument("--seeds", default="10", help="N for seeds 1 to N, or a list of seeds (1,3,5)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--idle", action="store_true")
    parser.add_argument("--account", default="veteran", help="a Horde run's account in tests/accounts")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        runs = [(pathlib.Path(folder), arguments.mode, arguments.point, seed, arguments.idle, arguments.account)
                for seed in seed_list(arguments.seeds)]
        for line in pool.map(lambda r: play(*r), runs):
            print(line, flush=True)


if __name__ == "__main__":
    main()

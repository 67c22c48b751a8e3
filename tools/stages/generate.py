#!/usr/bin/env python3
"""Writes the normal mode's stage tables: the stages, their waves, wave milestones, run rewards and
banner lines, from the plans below. The training stage's row, waves and run rewards are kept as they
stand.

    tools/stages/generate.py            rewrites the tables in content/configs
"""
import json
import pathlib

CONFIGS = pathlib.Path(__file__).resolve().parents[2] / "content" / "configs"
TRAINING_STAGE = 99

# Enemy ids: 1 grub, 2 skitter, 3 beetle (shield), 4 slime (stealth field), 5 splitter, 7 hopper
# (explodes), 8 bat (air), 9 wasp (air, evasion field), 10 spitter (spit), 11 eye turret (orbits,
# breaks projectiles), 12 jelly (air, homing), 13 shroom (heals), 14 golem (exhausts), 15 snail
# (speed field), 41 frostling. Bosses: 16 golem king, 30 crab lord, 40 ice turtle, 50 nuke whale,
# 60 zaradavevo, 70 carrier.
#
# A stage's waves cycle through its mixes and spawn patterns; every tenth wave and the last are boss
# waves. Health grows linearly over the stage to `end_hp` times the first wave's; the stage's own
# multipliers scale the whole stage. `units` gives the milestone of a wave a unit (by unit id) in place
# of its currency. `opening` (waves, share) softens a stage's first waves, while the board has had only a
# few draws: the first wave's enemies hit for `share` of the line's damage, and the share grows to the
# whole of it at the wave after the last of them. `boss_hp` scales the health of a stage's boss waves, bosses
# and escort alike, against the line. `fill` (seconds) keeps a stage's waves coming for the whole of
# their clock less those seconds, so that no wave's end stands empty: a wave spawns, at the line's pace,
# as many enemies as that part of its clock holds in place of the line's count, and a boss wave spreads
# its escort of two thirds of the line's count over it. `camera` is the camera's size from a stage's
# first wave on (7 unless given); the spawn circle follows it (see `spawn_radius`). `boss_fill` has a
# filled stage's boss waves bring their escort at the line's pace until their clock ends too, as many as
# it holds, rather than two thirds of the line's count spread thin over it.
STAGES = [
    dict(id=1, waves=20, hp=1.0, dmg=1.0, speed=1.0, minerals=1.0, unlock=12, tiles="s1", theme="c8ffe9",
         end_hp=4.6, count=(8, 20), interval=(1.6, 1.1), fill=1, camera=9,
         mixes=[("1", ""), ("1|2", "3|2"), ("1|4|8", "2|2|1"), ("2|7|10", "2|1|2"), ("3|5|9", "1|2|2"),
                ("4|11|12|13", "2|1|1|2"), ("5|8|15|10", "2|2|1|2"), ("1|2|3", "2|2|1")],
         patterns=[0, 1, 4, 9, 10, 6, 2, 8],
         bosses={10: ("10", "16"), 20: ("8|18", "16|30")}, units={10: 4}),
    dict(id=2, waves=28, hp=1.5, dmg=1.3, speed=1.05, minerals=1.2, unlock=18, tiles="s3", theme="#6fe0ff",
         end_hp=5.0, count=(14, 26), interval=(1.1, 0.8), fill=1, boss_fill=True, camera=8,
         mixes=[("1|2|4", "2|2|1"), ("3|5|10", "1|2|2"), ("2|7|8", "2|1|2"), ("4|9|11", "2|2|1"),
                ("5|12|13", "2|1|2"), ("41|2|3", "3|2|1"), ("8|9|12", "2|2|1"), ("10|11|15", "2|1|2")],
         patterns=[0, 1, 4, 5, 7, 6, 3, 8],
         bosses={10: ("8", "40"), 20: ("8|18", "70|30"), 28: ("8|18", "40|30")}),
    dict(id=3, waves=36, hp=2.0, dmg=1.6, speed=1.1, minerals=1.35, unlock=22, tiles="s2", theme="#ffb36b",
         end_hp=5.4, count=(16, 30), interval=(1.0, 0.7), fill=1, boss_fill=True, camera=8,
         mixes=[("10|7|1", "2|2|2"), ("12|9|2", "2|2|2"), ("13|5|10", "1|2|2"), ("7|11|4", "2|1|2"),
                ("14|2|10", "1|3|2"), ("5|12|13", "2|2|1"), ("3|7|9", "1|2|2"), ("15|10|12", "1|2|2")],
         patterns=[2, 6, 9, 10, 0, 11, 5, 3],
         bosses={10: ("8", "60"), 20: ("8|18", "16|60"), 30: ("8|18", "30|60"), 36: ("6|16", "60|40")}),
    dict(id=4, waves=44, hp=2.6, dmg=1.9, speed=1.12, minerals=1.5, unlock=26, tiles="s4", theme="#c8b6ff",
         end_hp=5.8, count=(18, 34), interval=(0.95, 0.65), fill=1, boss_fill=True, camera=8,
         mixes=[("4|8|9", "2|2|1"), ("13|15|1", "1|1|3"), ("11|12|2", "1|2|3"), ("14|4|7", "1|2|2"),
                ("10|11|13", "2|1|1"), ("5|6|3", "2|2|1"), ("9|8|12", "2|2|2"), ("41|15|14", "3|1|1")],
         patterns=[7, 3, 8, 1, 4, 9, 5, 2],
         bosses={10: ("8", "50"), 20: ("8|18", "40|30"), 30: ("8|18", "50|60"), 40: ("6|16", "50|16"),
                 44: ("6|14|22", "50|40|60")}),
    dict(id=5, waves=52, hp=3.2, dmg=2.2, speed=1.15, minerals=1.65, unlock=30, tiles="s5", theme="#ffe680",
         end_hp=6.2, count=(20, 38), interval=(0.9, 0.6), fill=1, boss_fill=True, camera=8,
         mixes=[("7|10|5", "2|2|1"), ("3|14|2", "2|1|3"), ("14|3|13", "1|2|1"), ("13|11|15", "2|1|1"),
                ("4|1|2", "1|3|3"), ("10|5|12", "2|2|1"), ("9|12|8", "1|1|2"), ("41|9|7", "2|2|2")],
         patterns=[9, 10, 5, 0, 8, 3, 1, 6],
         bosses={10: ("8", "30"), 20: ("8|18", "60|40"), 30: ("8|18", "50|16"), 40: ("6|16", "30|60"),
                 50: ("6|14|22", "40|50|16"), 52: ("6|14|22", "60|30|50")}),
    dict(id=6, waves=60, hp=3.9, dmg=2.6, speed=1.18, minerals=1.8, unlock=34, tiles="s6", theme="#ff9db5",
         end_hp=6.6, count=(22, 42), interval=(0.85, 0.55), fill=1, boss_fill=True, camera=8,
         mixes=[("3|10|11", "2|2|1"), ("11|10|7", "1|2|2"), ("5|6|13", "2|2|1"), ("14|15|3", "1|1|2"),
                ("4|41|2", "2|2|3"), ("9|12|13", "2|2|1"), ("12|8|9", "2|2|1"), ("7|8|14", "2|2|1")],
         patterns=[4, 7, 9, 2, 11, 0, 10, 5],
         bosses={10: ("8", "40"), 20: ("8|18", "50|30"), 30: ("8|18", "60|16"), 40: ("6|16", "40|50"),
                 50: ("6|14|22", "30|60|16"), 60: ("6|14|22", "50|40|60")}),
    dict(id=7, waves=70, hp=4.6, dmg=3.0, speed=1.2, minerals=2.0, unlock=40, tiles="s7", theme="#b8ff7a",
         end_hp=7.0, count=(24, 46), interval=(0.8, 0.5), fill=1, boss_fill=True, camera=8,
         mixes=[("13|15|4", "2|1|2"), ("15|14|11", "1|1|1"), ("14|10|5", "1|2|2"), ("11|7|3", "1|2|2"),
                ("41|2|12", "3|3|1"), ("4|13|9", "2|1|2"), ("9|8|12", "2|2|2"), ("5|10|8", "2|2|2")],
         patterns=[3, 6, 1, 8, 0, 4, 11, 9],
         bosses={10: ("8", "60"), 20: ("8|18", "30|40"), 30: ("8|18", "50|60"), 40: ("6|16", "16|30"),
                 50: ("6|14|22", "40|60|50"), 60: ("6|14|22", "30|50|16"), 70: ("6|12|18|24", "40|50|60|30")}),
    dict(id=8, waves=80, hp=5.4, dmg=3.5, speed=1.22, minerals=2.2, unlock=0, tiles="s8", theme="#ff8a6a",
         end_hp=7.4, count=(26, 50), interval=(0.75, 0.45), fill=1, boss_fill=True, camera=8, opening=(10, 0.3), boss_hp=0.8,
         mixes=[("4|2|41", "2|3|3"), ("5|6|15", "2|2|1"), ("14|13|3", "1|2|2"), ("10|12|7", "2|2|2"),
                ("12|10|13", "2|2|1"), ("3|14|11", "2|1|1"), ("9|11|8", "2|1|2"), ("7|9|15", "2|2|1")],
         patterns=[5, 10, 2, 7, 9, 1, 8, 11],
         bosses={10: ("8", "50"), 20: ("8|18", "60|30"), 30: ("8|18", "40|16"), 40: ("6|16", "50|60"),
                 50: ("6|14|22", "30|40|16"), 60: ("6|14|22", "60|50|30"), 70: ("6|12|18|24", "16|40|50|60"),
                 80: ("6|12|18|24", "30|40|50|60")}),
]

MILESTONES = 18

# The camera's size gives the view of a 9:16 phone: 9/8 of the size wide, and 2 sizes tall of which the
# HUD's top bar and bottom stack cover 0.77. A taller phone sees more above and below: on the tallest, 9:21,
# the open board reaches 0.5625 sizes to either side of the bunker and 0.95 above it, so that its farthest
# corner is 1.11 sizes away. Enemies spawn an enemy's body (0.3) beyond it, so that on every phone they
# are seen walking in from the edge rather than appearing inside the view.
VIEW_CORNER_PER_SIZE = 1.11
ENEMY_BODY = 0.3


def spawn_radius(camera):
    return round(VIEW_CORNER_PER_SIZE * camera + ENEMY_BODY, 1)


def lerp(a, b, t):
    return a + (b - a) * t


def wave_rows(stage):
    rows = []
    n = stage["waves"]
    for w in range(1, n + 1):
        t = (w - 1) / (n - 1)
        mix_ids, weights = stage["mixes"][(w - 1) % len(stage["mixes"])]
        boss = stage["bosses"].get(w)
        count = round(lerp(*stage["count"], t))
        interval = round(lerp(*stage["interval"], t), 2)
        duration = 30 if boss else 20 + min(12, 2 * ((w - 1) % 8))
        if "fill" in stage and not boss:
            count = round((duration - stage["fill"]) / interval)
        escort = max(8, count * 2 // 3)
        if "fill" in stage and boss:
            if stage.get("boss_fill"):
                escort = round((duration - stage["fill"]) / interval)
            else:
                interval = round((duration - stage["fill"]) / escort, 2)
        opening, share = stage.get("opening", (0, 1.0))
        damage = lerp(1.0, 1.6, t) * (lerp(share, 1.0, (w - 1) / opening) if w <= opening else 1.0)
        row = {
            "Id": stage["id"] * 1000 + w,
            "StageId": stage["id"],
            "WaveIndex": w,
            "EnemyIds": mix_ids,
            "SpawnWeights": weights,
            "EnemyCount": count if not boss else escort,
            "SpawnInterval": interval,
            "WaveDuration": duration,
            "HpMultiplier": round(lerp(1.0, stage["end_hp"], t) * (stage.get("boss_hp", 1.0) if boss else 1.0), 2),
            "DamageMultiplier": round(damage, 2),
            "SpeedMultiplier": 1,
            "MineralMultiplier": 1,
            "CameraOrthographicSize": stage.get("camera", 7) if w == 1 else 0,
            "SpawnRadiusOverride": spawn_radius(stage.get("camera", 7)) if w == 1 else 0,
            "SpawnPattern": stage["patterns"][(w - 1) % len(stage["patterns"])],
            "RewardType": 0,
            "RewardAmount": 0,
            "IsBossWave": bool(boss),
            "BossSpawnTimes": boss[0] if boss else "",
            "BossEnemyIds": boss[1] if boss else "",
            "PerKillRewardOverride": 0,
        }
        # Every other wave pays minerals or gas at its start, more as the stage goes on.
        if w % 3 == 2:
            row["RewardType"], row["RewardAmount"] = 1, 20 + 5 * (w // 3)
        elif w % 3 == 0 and w % 2 == 1:
            row["RewardType"], row["RewardAmount"] = 2, 1 + w // 20
        rows.append(row)
    return rows


def stage_row(stage):
    # The milestone track's pictures by floor index: the base, the first block, the sixteen middle blocks
    # in turn, the blocks' halo and launch pad, the last block and the planet.
    tiles = stage["tiles"]
    return {
        "Id": stage["id"], "HpMultiplier": stage["hp"], "DamageMultiplier": stage["dmg"],
        "SpeedMultiplier": stage["speed"], "MineralMultiplier": stage["minerals"], "RepeatFromWaveId": 0,
        "StartMineralOverride": 0, "SortOrder": stage["id"], "DisplayNameKey": f"stage.{stage['id']}.name",
        "DescriptionKey": f"stage.{stage['id']}.desc", "FinalWaveIndex": stage["waves"], "IsComingSoon": False,
        "TileSpriteAddressable": "|".join([f"tile_{tiles}_base", f"tile_{tiles}_first"]
                                          + [f"tile_{tiles}_mid_{half}" for _ in range(8) for half in "ab"]
                                          + [f"floor_{tiles}_halo", f"floor_{tiles}_pad", f"tile_{tiles}_last",
                                             f"planet_{tiles}"]),
        "BackgroundSpriteAddressable": f"stage_background_{tiles}", "WaveLabelColorHex": stage["theme"],
        "UnlockNextStageWave": stage["unlock"],
    }


def milestone_rows(stage):
    rows = []
    n = stage["waves"]
    scale = 1 + 0.5 * (stage["id"] - 1)
    for i in range(1, MILESTONES + 1):
        wave = max(i, round(i * n / MILESTONES))
        kind = [(2, 150), (3, 20), (5, 5)][(i - 1) % 3]
        amount = round(kind[1] * scale * (1 + i / MILESTONES))
        unit = stage.get("units", {}).get(wave, 0)
        if unit:
            kind, amount = (0, 0), 0
        rows.append({"StageId": stage["id"], "Wave": wave, "DisplayEnemyId": 0, "RewardType": kind[0],
                     "RewardAmount": amount, "UnitConfigId": unit})
    return rows


def reward_rows(stage, first_id):
    rows = []
    n = stage["waves"]
    for i, share in enumerate((1 / 6, 2 / 6, 3 / 6, 4 / 6, 5 / 6, 1.0)):
        gem = i % 3 == 2
        base = 100 * (1 + 0.6 * (stage["id"] - 1))
        rows.append({"Id": first_id + i, "StageId": stage["id"], "WaveIndex": max(1, round(n * share)),
                     "RewardType": 3 if gem else 2,
                     "Amount": round(base / 10 * (i + 1)) if gem else round(base * (1 + i / 2))})
    return rows


def experience_rows(stage, first_id):
    # Experience at the same thresholds as the gold and gems: a first run that holds to the stage's half
    # lifts a new account a level, and later stages pay more of it.
    rows = []
    n = stage["waves"]
    base = 10 * (1 + 0.5 * (stage["id"] - 1))
    for i, share in enumerate((1 / 6, 2 / 6, 3 / 6, 4 / 6, 5 / 6, 1.0)):
        rows.append({"Id": first_id + i, "StageId": stage["id"], "WaveIndex": max(1, round(n * share)),
                     "RewardType": 1, "Amount": round(base * (i + 1))})
    return rows


def dialogue_rows(stage, first_id):
    rows = []
    for i, (kind, name) in enumerate(((0, "uncleared"), (0, "uncleared"), (1, "cleared"), (1, "cleared"),
                                      (2, "next"), (2, "next"))):
        rows.append({"Id": first_id + i, "StageId": stage["id"], "Type": kind,
                     "MessageKey": f"stage.{stage['id']}.line.{name}.{i % 2 + 1}"})
    return rows


def write_table(name, rows):
    lines = [json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows]
    text = '{"_configs":[\n' + ",\n".join(lines) + "\n]}\n"
    (CONFIGS / f"{name}Configs.json").write_text(text, encoding="utf-8")


def read_rows(name):
    return json.loads((CONFIGS / f"{name}Configs.json").read_text(encoding="utf-8"))["_configs"]


def main():
    training_stages = [row for row in read_rows("Stage") if row["Id"] == TRAINING_STAGE]
    training_waves = [row for row in read_rows("Wave") if row["StageId"] == TRAINING_STAGE]
    training_rewards = [row for row in read_rows("StageReward") if row["StageId"] == TRAINING_STAGE]
    write_table("Stage", [stage_row(stage) for stage in STAGES] + training_stages)
    write_table("Wave", [row for stage in STAGES for row in wave_rows(stage)] + training_waves)
    write_table("WaveMilestoneReward", [row for stage in STAGES for row in milestone_rows(stage)])
    write_table("StageReward", [row for i, stage in enumerate(STAGES) for row in reward_rows(stage, 1 + 6 * i)]
                + [row for i, stage in enumerate(STAGES) for row in experience_rows(stage, 1001 + 6 * i)]
                + training_rewards)
    write_table("StageDialogue", [row for i, stage in enumerate(STAGES) for row in dialogue_rows(stage, 1 + 6 * i)])


if __name__ == "__main__":
    main()

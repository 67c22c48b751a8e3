#!/usr/bin/env python3
"""Writes the Horde's wave table: twenty waves for each of the five themes' five difficulties, every
difficulty of a theme sending the same waves (its stage row scales them; docs/balance.md, "Horde: a crowd
a day, twenty waves").

    tools/horde/generate.py          rewrites content/configs/HordeWaveConfigs.json
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONFIGS = ROOT / "content" / "configs"

WAVES = 20
DIFFICULTIES = 5
WAVE_SECONDS = 24.0

# A theme's four stream kinds with their weights (two from wave 1, the third from wave 6, the fourth from
# wave 9), its elite kind, its chief and the second boss of its last wave. Every theme's first two kinds
# walk, so that a deck that cannot reach the air is not walled before its first chief: the flyers of a
# theme (wasps 9, bats 8, jellies 12) join from wave 6 or wave 9, and its air boss and its boss that fires
# from beyond the reach of the first units come in the last wave only.
THEMES = {
    1: {"kinds": [1, 2, 3, 10], "weights": [5, 4, 1, 2], "elite": 3, "chief": 501, "last_boss": 16},
    2: {"kinds": [41, 4, 12, 15], "weights": [5, 3, 3, 1], "elite": 15, "chief": 504, "last_boss": 502},
    3: {"kinds": [7, 11, 9, 8], "weights": [6, 1, 4, 4], "elite": 11, "chief": 16, "last_boss": 505},
    4: {"kinds": [13, 4, 10, 1], "weights": [3, 4, 2, 4], "elite": 13, "chief": 503, "last_boss": 502},
    5: {"kinds": [2, 14, 8, 12], "weights": [6, 1, 4, 3], "elite": 14, "chief": 506, "last_boss": 505},
}

# The spawn patterns of the waves in turn: Random, Pendulum, Cross, GoldenSpiral, PincerHorizontal,
# DiagonalCross, Taegeuk and Pendulum again. None keeps a wave coming from one side for long: the HUD's
# panel covers the board below the bunker, and a wave sent from there by a gate, a cluster or a slow
# sweep walked unseen under it for seconds (docs/balance.md, "A crowd without pauses").
PATTERNS = [0, 9, 4, 8, 6, 5, 3, 9]

# A difficulty's waves: the enemies of wave 1 and how many each wave adds, and how the waves' hit points
# and damage grow (`damage`, when the damage grows otherwise): "linear" by a share of the first wave's each
# wave, "compound" by a factor each wave after a number of waves that stay as the first. Difficulty 1 is a
# new player's: its first waves are a small crowd that the first units hold, its chiefs of waves 5, 10 and
# 15 have the first theme's chief's hit points whatever the theme (`even_chiefs`), and from wave 6 on its
# waves grow steeply, their hit points faster than their damage, so that a boss of the last wave that
# reaches the bunker wears it down rather than felling it at a blow.
WAVE_PLANS = {
    1: {"count": (8, 2), "growth": ("compound", 1.3, 5), "damage": ("compound", 1.25, 5), "even_chiefs": True},
    2: {"count": (24, 4), "growth": ("linear", 0.12)},
    3: {"count": (24, 4), "growth": ("linear", 0.12)},
    4: {"count": (24, 4), "growth": ("linear", 0.12)},
    5: {"count": (24, 4), "growth": ("linear", 0.12)},
}


def enemy_hit_points():
    rows = json.loads((CONFIGS / "EnemyConfigs.json").read_text(encoding="utf-8"))["_configs"]
    return {row["Id"]: row["BaseHp"] for row in rows}


def growth(difficulty, wave, of="growth"):
    plan = WAVE_PLANS[difficulty]
    kind, rate, *flat = plan.get(of, plan["growth"])
    return round(1 + rate * (wave - 1) if kind == "linear" else rate ** max(0, wave - max(flat, default=1)), 2)


def chief_share(theme, difficulty, wave, hit_points):
    """The share of the wave's hit points that its enemies get, so that an even difficulty's chief is as
    strong as the first theme's on every theme; the stream and the elites of that wave share it."""
    if not WAVE_PLANS[difficulty].get("even_chiefs") or wave % 5 or wave == WAVES:
        return 1
    return hit_points[THEMES[1]["chief"]] / hit_points[THEMES[theme]["chief"]]


def kinds_in(wave):
    return 2 if wave < 6 else 3 if wave < 9 else 4


def wave_row(theme, difficulty, wave, hit_points):
    spec = THEMES[theme]
    stage = theme * 100 + difficulty
    kinds = kinds_in(wave)
    first, step = WAVE_PLANS[difficulty]["count"]
    count = first + step * wave
    # The stream is spread over 110 % of the wave, so that it still sends while the next wave's begins
    # and no wave ends in a lull.
    interval = round(1.1 * WAVE_SECONDS / count, 3)
    boss_wave = wave % 5 == 0
    if wave == WAVES:
        boss_times, boss_ids = "4|14", f"{spec['chief']}|{spec['last_boss']}"
    elif boss_wave:
        boss_times, boss_ids = "6", str(spec["chief"])
    else:
        boss_times, boss_ids = "", ""
    # The elite kind on waves 3, 7, 11 and 15 and on every odd wave from 17, one more each eighth wave.
    elite = wave % 4 == 3 or (wave >= 17 and wave % 2 == 1)
    return {
        "Id": stage * 100 + wave,
        "StageId": stage,
        "WaveIndex": wave,
        "EnemyIds": "|".join(str(k) for k in spec["kinds"][:kinds]),
        "SpawnWeights": "|".join(str(w) for w in spec["weights"][:kinds]),
        "EnemyCount": count,
        "SpawnInterval": interval,
        "WaveDuration": WAVE_SECONDS,
        # The crowd of the last waves is held by the upgrades bought along the way, not by the deck alone.
        "HpMultiplier": round(growth(difficulty, wave) * chief_share(theme, difficulty, wave, hit_points), 2),
        "DamageMultiplier": growth(difficulty, wave, "damage"),
        "SpeedMultiplier": 1,
        "IsBossWave": boss_wave,
        "BossSpawnTimes": boss_times,
        "BossEnemyIds": boss_ids,
        "EliteEnemyIds": str(spec["elite"]) if elite else "",
        "EliteEnemyCounts": str(1 + wave // 8) if elite else "",
        "SpawnPattern": PATTERNS[(wave - 1) % len(PATTERNS)],
    }


def write_table(name, rows):
    lines = ",\n".join(json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows)
    (CONFIGS / f"{name}.json").write_text('{"_configs":[\n' + lines + "\n]}\n", encoding="utf-8")


def main():
    hit_points = enemy_hit_points()
    write_table("HordeWaveConfigs", [wave_row(theme, difficulty, wave, hit_points) for theme in THEMES
                                     for difficulty in range(1, DIFFICULTIES + 1) for wave in range(1, WAVES + 1)])


if __name__ == "__main__":
    main()

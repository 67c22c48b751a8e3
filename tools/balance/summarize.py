#!/usr/bin/env python3
"""Prints the balance tables of docs/balance.md ("Skills and units") from the lines of scripts/balance.

A skill's figure is its damage per copy-second held (the copies held summed over the game time), a
unit's its damage per second on the board; each is read against the median of its peers: a skill's
grade (the three skills of that grade), a unit's the nine damaging units. It is read twice: in the
veteran's autoplay runs and in the lone runs. A source is useless when its figure is below USELESS of
its peers' median in both (where one of them never held it, the other decides), and wins alone when
it cleared the stage in a lone run. A skill that neither of them held (a sixth-grade skill that no run
merges up to) is read a third way: in runs handed its copies from the start, against the median of the
skills of its grade handed the same way; there that figure alone decides.
"""

import collections
import statistics
import sys

USELESS = 1 / 3
SKILL_NAMES = {
    101: "Seeker Ember", 102: "Ember Mine", 103: "Cluster Flare", 104: "Dragon Breath", 105: "Sunfire Halo",
    106: "Meteor Rain", 201: "Frost Shard", 202: "Glacier Slam", 203: "Blizzard Ring", 204: "Frost Field",
    205: "Hailstorm Volley", 206: "Absolute Zero", 301: "Static Snap", 302: "Ion Beam", 303: "Arc Chain",
    304: "Tesla Wheel", 305: "Thunderstorm", 306: "Storm Lance",
}
WEAPON_NAMES = {
    0: "No weapon", 1: "Prism", 2: "Collector", 3: "Overdrive", 4: "Monochrome", 5: "Micro", 6: "Omega", 7: "Aegis",
    8: "Torch's weapon", 9: "Assassin's weapon",
}
UNIT_NAMES = {
    1: "Torch", 2: "Assassin", 4: "Snowbee", 6: "Dark Priest", 7: "Berserker", 8: "Guardian", 9: "Voltman",
    10: "Rocketman", 11: "Keycat",
}


def fields(line):
    words = line.split()
    return words[0], dict(zip(words[1::2], words[2::2]))


def read(path):
    ranking = collections.defaultdict(lambda: [0.0, 0.0, set()])  # (kind, id) -> damage, presence, seeds
    alone = collections.defaultdict(list)  # id -> [(seed, wave, outcome, damage, presence)]
    handed = collections.defaultdict(list)  # the same, from the handed start
    runs = []
    weapons = collections.defaultdict(list)  # (account, stage, weapon id) -> [(seed, wave, outcome, hp)]
    with open(path) as lines:
        for line in lines:
            kind, f = fields(line)
            if kind in ("balance_skill", "balance_unit"):
                key = (kind, int(f["id"]))
                ranking[key][0] += float(f["damage"])
                ranking[key][1] += float(f.get("copy_seconds", f.get("seconds", 0)))
                if float(f["damage"]) > 0:
                    ranking[key][2].add(int(f["seed"]))
            elif kind in ("balance_alone", "balance_handed"):
                (alone if kind == "balance_alone" else handed)[int(f["id"])].append(
                    (int(f["seed"]), int(f["wave"]), f["outcome"], float(f["damage"]), float(f["present"])))
            elif kind == "balance_run":
                runs.append((int(f["seed"]), int(f["wave"]), f["outcome"]))
            elif kind == "balance_weapon":
                key = (f.get("account", "veteran"), int(f["stage"]), int(f["id"]))
                weapons[key].append((int(f["seed"]), int(f["wave"]), f["outcome"], int(f["hp"])))
    return ranking, alone, handed, runs, weapons


def rate(damage, presence):
    return damage / presence if presence > 0 else None


def ratio_of(value, median):
    return value / median if value is not None and median else None


def text(ratio):
    return "not held" if ratio is None else f"{ratio:.2f}"


def verdict(mixed_ratio, lone_ratio, handed_ratio=None):
    ratios = [r for r in (mixed_ratio, lone_ratio) if r is not None]
    if not ratios and handed_ratio is not None:
        ratios = [handed_ratio]
    if not ratios:
        return "not measured"
    return "ok" if any(r >= USELESS for r in ratios) else "useless"


def lone_rate(entries):
    damage = sum(e[3] for e in entries)
    presence = sum(e[4] for e in entries)
    return rate(damage, presence)


def print_weapons(weapons):
    """A table an account and stage, a row a weapon: its runs, and its mean wave against the runs without one."""
    for account, stage in sorted({(k[0], k[1]) for k in weapons}):
        none = [e[1] for e in weapons.get((account, stage, 0), [])]
        print(f"\n{account.capitalize()}, stage {stage}:\n")
        print("| Weapon | Runs | Waves reached, by seed | Mean wave | Over none | Cleared | Bunker's health at the end |")
        print("|---|---|---|---|---|---|---|")
        for weapon, name in WEAPON_NAMES.items():
            entries = sorted(weapons.get((account, stage, weapon), []))
            if not entries:
                continue
            waves = ", ".join(str(e[1]) for e in entries)
            mean = statistics.mean(e[1] for e in entries)
            over = f"{mean - statistics.mean(none):+.1f}" if weapon and none else "–"
            cleared = sum(1 for e in entries if e[2] == "victory")
            health = ", ".join(str(e[3]) for e in entries)
            print(f"| {name} ({weapon}) | {len(entries)} | {waves} | {mean:.1f} | {over} | {cleared} | {health} |")


def print_sources(ranking, alone, handed):
    """The skills' and units' tables: their damage against their peers', and the lone and handed runs."""
    # The handed runs' two columns show only where there are any.
    any_handed = bool(handed)
    print("| Skill | Grade | Ranking: damage per copy-second | Seeds it dealt damage | To its grade's median |"
          " Alone: damage per copy-second | To its grade's median |"
          + (" Handed: damage per copy-second | To its grade's median |" if any_handed else "") + " Verdict |")
    print("|---|---|---|---|---|---|---|" + ("---|---|" if any_handed else "") + "---|")
    by_grade = collections.defaultdict(list)
    for skill in SKILL_NAMES:
        by_grade[skill % 100].append(skill)
    for grade, skills in sorted(by_grade.items()):
        mixed = {s: rate(*ranking[("balance_skill", s)][:2]) for s in skills}
        lone = {s: lone_rate(alone[s]) for s in skills}
        mixed_median = statistics.median([v for v in mixed.values() if v is not None] or [0])
        lone_median = statistics.median([v for v in lone.values() if v is not None] or [0])
        given = {s: lone_rate(handed.get(s, [])) for s in skills}
        given_median = statistics.median([v for v in given.values() if v is not None] or [0])
        for s in skills:
            ratio = ratio_of(mixed[s], mixed_median)
            lone_ratio = ratio_of(lone[s], lone_median)
            handed_ratio = ratio_of(given[s], given_median)
            handed_cells = f" {given[s] or 0:.1f} | {text(handed_ratio)} |" if any_handed else ""
            print(f"| {SKILL_NAMES[s]} ({s}) | {grade} | {mixed[s] or 0:.1f} |"
                  f" {len(ranking[('balance_skill', s)][2])} | {text(ratio)} | {lone[s] or 0:.1f} |"
                  f" {text(lone_ratio)} |{handed_cells} {verdict(ratio, lone_ratio, handed_ratio)} |")

    print("\n| Unit | Ranking: damage per second on the board | Seeds it dealt damage | To the units' median |"
          " Alone: damage per second | To the units' median | Verdict |")
    print("|---|---|---|---|---|---|---|")
    mixed = {u: rate(*ranking[("balance_unit", u)][:2]) for u in UNIT_NAMES}
    lone = {u: lone_rate(alone[u]) for u in UNIT_NAMES}
    mixed_median = statistics.median([v for v in mixed.values() if v is not None] or [0])
    lone_median = statistics.median([v for v in lone.values() if v is not None] or [0])
    for u in UNIT_NAMES:
        ratio = ratio_of(mixed[u], mixed_median)
        lone_ratio = ratio_of(lone[u], lone_median)
        print(f"| {UNIT_NAMES[u]} ({u}) | {mixed[u] or 0:.1f} | {len(ranking[('balance_unit', u)][2])} |"
              f" {text(ratio)} | {lone[u] or 0:.1f} | {text(lone_ratio)} | {verdict(ratio, lone_ratio)} |")

    for title, runs_of in (("Alone", alone), ("Handed", handed)):
        if not runs_of:
            continue
        print(f"\n| {title} | Runs | Waves reached | Cleared |")
        print("|---|---|---|---|")
        for source in list(SKILL_NAMES) + list(UNIT_NAMES):
            entries = sorted(runs_of.get(source, []))
            if not entries:
                continue
            name = SKILL_NAMES.get(source) or UNIT_NAMES[source]
            waves = ", ".join(str(e[1]) for e in entries)
            cleared = sum(1 for e in entries if e[2] == "victory")
            print(f"| {name} ({source}) | {len(entries)} | {waves} | {cleared} |")


def main(path):
    ranking, alone, handed, runs, weapons = read(path)
    if runs:
        cleared = sum(1 for r in runs if r[2] == "victory")
        print(f"Veteran autoplay runs: {len(runs)}, cleared {cleared}\n")
    # The skills' and units' tables show only where their runs were measured.
    if ranking or alone or handed:
        print_sources(ranking, alone, handed)
    if weapons:
        print_weapons(weapons)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/release/balance.txt")

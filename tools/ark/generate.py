#!/usr/bin/env python3
"""Writes the Ark season's lobby-side tables: the 300 stages with their clear rewards, the cards of the
bunker and of every unit that the deck can hold, one module of each kind, the upgrade levels, costs and
options, the ranking groups and the season's stage and ranking rewards, with the texts of the cards and
modules in the five languages.

    tools/ark/generate.py            rewrites the tables in content/configs and the texts in content/texts
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONFIGS = ROOT / "content" / "configs"
TEXTS = ROOT / "content" / "texts"
LANGUAGES = ("ko", "en", "ja", "zh-TW", "de")

STAGE_COUNT = 300
STAGE_ID_OFFSET = 6000

# Reward type numbers of the reward tables.
GOLD, GEM, STAMINA = 2, 3, 7
ARK_GOLD, ARK_GEM, ARK_RARE_KEY, ARK_EPIC_KEY = 13, 14, 15, 16

# Stage mixes by band of 30 stages: the enemy groups of a stage and their share of its enemies. Enemy
# ids: 1 grub, 2 skitter, 3 beetle, 4 slime, 5 splitter, 8 bat, 9 wasp, 10 spitter, 13 shroom,
# 14 golem, 15 snail; elites: 3 beetle, 14 golem and the chiefs 501 to 506.
MIXES = [
    ["1"], ["1", "2"], ["1", "2", "4"], ["2", "4", "8"], ["4", "5", "8"],
    ["5", "8", "9"], ["8", "9", "10"], ["9", "10", "13"], ["10", "13", "15"], ["13", "14", "15"],
]
CHIEFS = [501, 502, 503, 504, 505, 506]
CAMERA_SIZE = 8


def early_climb(number):
    """The factor on a stage's health and attack: 1 at stage 0, rising to 3 by stage 20 while a player's
    first upgrades and units come, held to stage 60 and falling back to 1 by stage 150, where the
    ladder's top begins."""
    if number <= 60:
        return 1 + 2 * min(number, 20) / 20
    if number < 150:
        return 3 - 2 * (number - 60) / 90
    return 1


def stage_row(number):
    band = min((number - 1) // 30, len(MIXES) - 1)
    mix = MIXES[band]
    # Health grows by 2 % a stage from half a base enemy and attack by 1.2 % from half, both raised by the
    # early climb's factor (docs/balance.md, "Ark: the ladder").
    climb = early_climb(number)
    hp = round(0.5 * 1.02 ** (number - 1) * climb, 3)
    attack = round(0.5 * 1.012 ** (number - 1) * climb, 3)
    total = min(8 + number, 60)
    counts = [total // len(mix)] * len(mix)
    counts[0] += total - sum(counts)
    interval = max(0.5, round(2.4 - number * 0.012, 2))
    elite_ids, elite_counts, elite_times = [], [], []
    if number % 10 == 0:
        # The chiefs in the order of their strength, a new one every 50 stages.
        elite_ids.append(CHIEFS[min(number // 50, len(CHIEFS) - 1)])
        elite_counts.append(1)
        elite_times.append(20)
    elif number % 5 == 0:
        elite_ids.append(3 if number < 100 else 14)
        elite_counts.append(1 + number // 100)
        elite_times.append(10)
    if number % 25 == 0:
        reward2 = (ARK_EPIC_KEY, 1)
    elif number % 10 == 0:
        reward2 = (ARK_RARE_KEY, 1)
    elif number % 5 == 0:
        reward2 = (ARK_GEM, 5 + number // 10)
    else:
        reward2 = (0, 0)
    return {
        "Id": STAGE_ID_OFFSET + number,
        "HpCoefficient": hp,
        "AttackCoefficient": attack,
        "EnemyIds": "|".join(mix),
        "EnemyCounts": "|".join(str(c) for c in counts),
        "SpawnIntervals": "|".join(str(interval) for _ in mix),
        "EliteEnemyIds": "|".join(str(i) for i in elite_ids),
        "EliteEnemyCounts": "|".join(str(c) for c in elite_counts),
        "EliteSpawnTimes": "|".join(str(t) for t in elite_times),
        "TimeLimit": 120 if number % 10 == 0 else 90,
        "RewardType1": ARK_GOLD,
        "RewardAmount1": 40 + 4 * number,
        "RewardType2": reward2[0],
        "RewardAmount2": reward2[1],
        # The normal stages' framing: the view 9 wide, and enemies spawning just beyond its farthest
        # corner on the tallest phone (docs/balance.md, "Reach").
        "CameraOrthographicSize": CAMERA_SIZE,
        "CameraPositionY": 0,
        "SpawnRadiusOverride": round(1.11 * CAMERA_SIZE + 0.3, 1),
        "SpawnPattern": (number - 1) % 12,
    }


# Card effects: what each kind reads as, per language, with {v} for its value.
EFFECTS = {
    "CommonIncreaseDamage": ("피해량 +{v}%", "Damage +{v}%", "ダメージ +{v}%", "傷害 +{v}%", "Schaden +{v} %"),
    "CommonIncreaseAttackSpeed": ("공격 속도 +{v}%", "Attack speed +{v}%", "攻撃速度 +{v}%", "攻擊速度 +{v}%",
                                  "Angriffstempo +{v} %"),
    "CommonDecreaseCooltime": ("쿨타임 -{v}%", "Cooldown -{v}%", "クールタイム -{v}%", "冷卻時間 -{v}%",
                               "Abklingzeit -{v} %"),
    "CommonAddKnockback": ("넉백 +{v}", "Knockback +{v}", "ノックバック +{v}", "擊退 +{v}", "Rückstoß +{v}"),
    "UnitIncreaseSkillRange": ("스킬 사거리 +{v}%", "Skill range +{v}%", "スキル射程 +{v}%", "技能射程 +{v}%",
                               "Fertigkeitsreichweite +{v} %"),
    "UnitAddCriticalChance": ("치명타 확률 +{v}%", "Critical chance +{v}%", "クリティカル率 +{v}%", "暴擊率 +{v}%",
                              "Kritische Trefferchance +{v} %"),
    "UnitIncreaseMoveSpeed": ("이동 속도 +{v}%", "Move speed +{v}%", "移動速度 +{v}%", "移動速度 +{v}%",
                              "Bewegungstempo +{v} %"),
    "BunkerIncreaseProjectileCount": ("투사체 +{v}", "Projectiles +{v}", "弾数 +{v}", "投射物 +{v}", "Geschosse +{v}"),
    "BunkerIncreasePenetration": ("관통 +{v}", "Pierce +{v}", "貫通 +{v}", "穿透 +{v}", "Durchschlag +{v}"),
    "BunkerAddAuxiliaryProjectile": ("보조 투사체 +{v}", "Auxiliary shots +{v}", "補助弾 +{v}", "輔助投射物 +{v}",
                                     "Hilfsgeschosse +{v}"),
    "BunkerIncreaseProjectileSpeed": ("투사체 속도 +{v}%", "Projectile speed +{v}%", "弾速 +{v}%", "投射物速度 +{v}%",
                                      "Geschoss-Tempo +{v} %"),
    "BunkerEnableSteampack": ("스팀팩 사용, 위력 +{v}%", "Steampack on, power +{v}%", "スチームパック使用、威力 +{v}%",
                              "啟用興奮劑，威力 +{v}%", "Steampack an, Wucht +{v} %"),
    "BunkerDecreaseSteampackTrigger": ("스팀팩 발동 조건 -{v}%", "Steampack trigger -{v}%", "スチームパック発動条件 -{v}%",
                                       "興奮劑觸發條件 -{v}%", "Steampack-Auslöser -{v} %"),
    "BunkerIncreaseSteampackDuration": ("스팀팩 지속 +{v}%", "Steampack duration +{v}%", "スチームパック持続 +{v}%",
                                        "興奮劑持續 +{v}%", "Steampack-Dauer +{v} %"),
    "BunkerAddAuxiliaryOnHit": ("적중 시 분열탄 +{v}", "Split shots on hit +{v}", "命中時分裂弾 +{v}", "命中時分裂彈 +{v}",
                                "Splitter-Geschosse bei Treffer +{v}"),
    "BunkerAddProjectileReflection": ("투사체 반사 +{v}", "Ricochets +{v}", "反射 +{v}", "反彈 +{v}", "Abpraller +{v}"),
    "TorchAddSteampackProbability": ("스팀팩 확률 +{v}%", "Steampack chance +{v}%", "スチームパック確率 +{v}%",
                                     "興奮劑機率 +{v}%", "Steampack-Chance +{v} %"),
    "AssassinAddTripleThrowProbability": ("삼연투 확률 +{v}%", "Triple throw chance +{v}%", "三連投げ確率 +{v}%",
                                          "三連擲機率 +{v}%", "Dreifachwurf-Chance +{v} %"),
    "AssassinScaleProjectileSize": ("투사체 크기 +{v}%", "Projectile size +{v}%", "弾の大きさ +{v}%", "投射物大小 +{v}%",
                                    "Geschossgröße +{v} %"),
    "SnowbeeAddSlowRatio": ("둔화 +{v}%", "Slow +{v}%", "鈍足 +{v}%", "緩速 +{v}%", "Verlangsamung +{v} %"),
    "SnowbeeAddSnowballCount": ("눈덩이 +{v}", "Snowballs +{v}", "雪玉 +{v}", "雪球 +{v}", "Schneebälle +{v}"),
    "SnowbeeAddIcicleBurstDamageMultiplier": ("고드름 폭발 피해 +{v}%", "Icicle burst damage +{v}%", "つらら爆発ダメージ +{v}%",
                                              "冰錐爆裂傷害 +{v}%", "Schaden der Eiszapfen-Explosion +{v} %"),
    "MedicAddBunkerHealPercent": ("벙커 회복량 +{v}%", "Bunker heal +{v}%", "バンカー回復量 +{v}%", "碉堡治療量 +{v}%",
                                  "Bunkerheilung +{v} %"),
    "MedicScaleManaRestoreAmount": ("마나 회복량 +{v}%", "Mana restore +{v}%", "マナ回復量 +{v}%", "魔力回復量 +{v}%",
                                    "Mana-Regeneration +{v} %"),
    "MindControlScaleVoidlingDamage": ("보이드링 피해량 +{v}%", "Voidling damage +{v}%", "ヴォイドリングのダメージ +{v}%",
                                       "虛空體傷害 +{v}%", "Leerling-Schaden +{v} %"),
    "MindControlScaleVoidlingHp": ("보이드링 체력 +{v}%", "Voidling health +{v}%", "ヴォイドリングの体力 +{v}%",
                                   "虛空體生命 +{v}%", "Leerling-Leben +{v} %"),
    "BerserkerAddVitalStrikePercent": ("급소 일격 +{v}%", "Vital strike +{v}%", "急所攻撃 +{v}%", "要害一擊 +{v}%",
                                       "Vitaltreffer +{v} %"),
    "BerserkerAddBerserkProbability": ("광폭화 확률 +{v}%", "Berserk chance +{v}%", "狂暴化確率 +{v}%", "狂暴機率 +{v}%",
                                       "Raserei-Chance +{v} %"),
    "GuardianAddShieldGrantProbability": ("보호막 부여 확률 +{v}%", "Shield chance +{v}%", "シールド付与確率 +{v}%",
                                          "護盾賦予機率 +{v}%", "Schild-Chance +{v} %"),
    "GuardianScalePatrolRange": ("경계 범위 +{v}%", "Patrol range +{v}%", "警戒範囲 +{v}%", "警戒範圍 +{v}%",
                                 "Wachradius +{v} %"),
    "VoltmanAddElectrocuteProbability": ("감전 확률 +{v}%", "Electrocute chance +{v}%", "感電確率 +{v}%", "感電機率 +{v}%",
                                         "Stromschlag-Chance +{v} %"),
    "VoltmanDecreaseStormTickInterval": ("폭풍 간격 -{v}%", "Storm interval -{v}%", "嵐の間隔 -{v}%", "風暴間隔 -{v}%",
                                         "Sturmintervall -{v} %"),
    "RocketmanScaleExplosionRadius": ("폭발 범위 +{v}%", "Explosion radius +{v}%", "爆発範囲 +{v}%", "爆炸範圍 +{v}%",
                                      "Explosions-Radius +{v} %"),
    "RocketmanAddSplitCount": ("분열 미사일 +{v}", "Split missiles +{v}", "分裂ミサイル +{v}", "分裂飛彈 +{v}",
                               "Splitterraketen +{v}"),
    "RocketmanAddScorchMultiplier": ("화염 지대 피해 +{v}%", "Scorch damage +{v}%", "焦土ダメージ +{v}%", "焦土傷害 +{v}%",
                                     "Brandschaden +{v} %"),
    "KeycatScaleClawDamage": ("발톱 피해량 +{v}%", "Claw damage +{v}%", "爪ダメージ +{v}%", "爪擊傷害 +{v}%",
                              "Krallenschaden +{v} %"),
}

# Unit names per language, for the card names.
UNIT_NAMES = {
    0: ("벙커", "Bunker", "バンカー", "碉堡", "Bunker"),
    1: ("토치", "Torch", "トーチ", "火炬手", "Fackel"),
    2: ("어쌔신", "Assassin", "アサシン", "刺客", "Assassine"),
    4: ("스노비", "Snowbee", "スノービー", "雪蜂", "Snowbee"),
    5: ("메딕", "Medic", "メディック", "醫護兵", "Sanitäter"),
    6: ("다크 프리스트", "Dark Priest", "ダークプリースト", "暗黑祭司", "Dunkelpriester"),
    7: ("버서커", "Berserker", "バーサーカー", "狂戰士", "Berserker"),
    8: ("가디언", "Guardian", "ガーディアン", "守護者", "Wächter"),
    9: ("볼트맨", "Voltman", "ボルトマン", "伏特人", "Voltman"),
    10: ("로켓맨", "Rocketman", "ロケットマン", "火箭人", "Rocketman"),
    11: ("키캣", "Keycat", "キーキャット", "鑰匙貓", "Keycat"),
}

# The unit's own effects, at rank 1; higher ranks raise the value.
UNIT_EFFECTS = {
    1: [("TorchAddSteampackProbability", 10)],
    2: [("AssassinAddTripleThrowProbability", 10), ("AssassinScaleProjectileSize", 20)],
    4: [("SnowbeeAddSlowRatio", 10), ("SnowbeeAddSnowballCount", 1), ("SnowbeeAddIcicleBurstDamageMultiplier", 20)],
    5: [("MedicAddBunkerHealPercent", 2), ("MedicScaleManaRestoreAmount", 20)],
    6: [("MindControlScaleVoidlingDamage", 20), ("MindControlScaleVoidlingHp", 20)],
    7: [("BerserkerAddVitalStrikePercent", 5), ("BerserkerAddBerserkProbability", 10)],
    8: [("GuardianAddShieldGrantProbability", 10), ("GuardianScalePatrolRange", 15)],
    9: [("VoltmanAddElectrocuteProbability", 10), ("VoltmanDecreaseStormTickInterval", 10)],
    10: [("RocketmanScaleExplosionRadius", 20), ("RocketmanAddSplitCount", 1), ("RocketmanAddScorchMultiplier", 20)],
    11: [("KeycatScaleClawDamage", 20)],
}

BUNKER_CARDS = {
    1: ([("CommonIncreaseDamage", 10)], [("CommonIncreaseAttackSpeed", 10)], [("BunkerIncreaseProjectileSpeed", 20)],
        [("BunkerIncreaseProjectileCount", 1)]),
    2: ([("BunkerIncreasePenetration", 1)], [("CommonIncreaseDamage", 15)], [("BunkerAddAuxiliaryProjectile", 1)],
        [("BunkerEnableSteampack", 20)]),
    3: ([("BunkerDecreaseSteampackTrigger", 20)], [("BunkerIncreaseSteampackDuration", 30)],
        [("CommonIncreaseDamage", 20), ("CommonAddKnockback", 1)], [("BunkerAddAuxiliaryOnHit", 1)]),
}

# The cards that give a unit a sub-skill, by (unit, rank): the chain cards among the three normal cards
# (index, sub-skill) and the promotion card (index, sub-skill). Their descriptions carry the term's
# glossary marker.
SUB_SKILL_TERMS = {1004: "steampack_torch", 2003: "spinning_shuriken", 2012: "shadow_clone", 4003: "icicle",
                   6003: "elite_voidling", 6006: "mind_control", 7003: "frenzy"}
CHAINS = {(1, 1): [(1, 1004)], (1, 2): [(1, 1004)], (1, 3): [(1, 1004)], (4, 1): [(1, 4003)],
          (4, 2): [(1, 4003), (2, 4003)], (6, 1): [(1, 6006)], (6, 2): [(2, 6006)], (7, 1): [(1, 7003)],
          (7, 2): [(1, 7003), (2, 7003)]}
PROMOTIONS = {(2, 1): (1, 2003), (2, 2): (2, 2012), (6, 2): (3, 6003)}

SUB_SKILL_NAMES = {
    1004: ("스팀팩", "Steampack", "スチームパック", "興奮劑", "Steampack"),
    2003: ("회전 수리검", "Spinning Shuriken", "回転手裏剣", "旋轉手裏劍", "Wirbelshuriken"),
    2012: ("그림자 분신", "Shadow Clone", "影分身", "影分身", "Schattenklon"),
    4003: ("고드름 폭발", "Icicle Burst", "つらら爆発", "冰錐爆裂", "Eiszapfen-Explosion"),
    6003: ("상급 보이드링", "Elite Voidling", "上級ヴォイドリング", "高階虛空體", "Elite-Leerling"),
    6006: ("정신 지배", "Mind Control", "精神支配", "精神控制", "Gedanken-Kontrolle"),
    7003: ("광폭화", "Frenzy", "狂暴化", "狂暴", "Raserei"),
}
# The Korean text writes the subject particle that the unit's name takes ({p}); the term's stays a pair,
# since the term's name is written only when the card is shown.
GRANT_TEXT = ("{u}{p} [{t}]을(를) 얻습니다.", "{u} gains [{t}].", "{u}が[{t}]を得ます。", "{u}獲得[{t}]。",
              "{u} erhält [{t}].")


def subject_particle(name):
    """이 after a Korean name that ends in a consonant, 가 after one that ends in a vowel."""
    syllable = ord(name[-1]) - 0xAC00
    return "이" if 0 <= syllable < 11172 and syllable % 28 else "가"


GRANT_TITLE = ("{s} 각성", "{s} Awakening", "{s}覚醒", "{s}覺醒", "{s}-Erwachen")
PROMOTION_TITLE = ("진급", "Promotion", "昇格", "晉升", "Beförderung")
# Every card's name, of any kind: its unit, its title and its rank. A normal card's title is that of its
# first effect, a promotion's the word for promotion and a card that grants a sub-skill that sub-skill's
# awakening; its description tells the effects with their values. A no-break space keeps the numeral on the
# line of the title's last word, so that no line of a name holds the numeral alone.
CARD_NAME = ("{u}: {t}\u00a0{r}", "{u}: {t}\u00a0{r}", "{u}：{t}\u00a0{r}", "{u}：{t}\u00a0{r}", "{u}: {t}\u00a0{r}")
RANK_NUMERALS = {1: "I", 2: "II", 3: "III"}
EFFECT_TITLES = {
    "CommonIncreaseDamage": ("화력", "Firepower", "火力", "火力", "Feuerkraft"),
    "CommonIncreaseAttackSpeed": ("속사", "Rapid Fire", "速射", "速射", "Schnellfeuer"),
    "BunkerIncreaseProjectileSpeed": ("고속탄", "Fast Rounds", "高速弾", "高速彈", "Schnell-Geschosse"),
    "BunkerIncreasePenetration": ("철갑탄", "Armour Piercer", "徹甲弾", "穿甲彈", "Durchschlag"),
    "BunkerAddAuxiliaryProjectile": ("보조 포신", "Side Barrel", "補助砲身", "輔助砲管", "Nebenrohr"),
    "BunkerDecreaseSteampackTrigger": ("빠른 점화", "Quick Ignition", "早期点火", "快速點火", "Schnell-Zündung"),
    "BunkerIncreaseSteampackDuration": ("연료 증설", "Extra Fuel", "燃料増設", "燃料擴充", "Zusatztank"),
    "TorchAddSteampackProbability": ("과열", "Overheat", "オーバーヒート", "過熱", "Überhitzung"),
    "AssassinAddTripleThrowProbability": ("연속 투척", "Blade Flurry", "連続投擲", "連續投擲", "Wurfserie"),
    "AssassinScaleProjectileSize": ("대형 표창", "Big Blades", "大型手裏剣", "大型飛鏢", "Große Klingen"),
    "SnowbeeAddSlowRatio": ("한기", "Chill", "冷気", "寒氣", "Kälte"),
    "SnowbeeAddSnowballCount": ("눈보라", "Snowfall", "吹雪", "暴雪", "Schneetreiben"),
    "SnowbeeAddIcicleBurstDamageMultiplier": ("예리한 고드름", "Sharp Icicles", "鋭いつらら", "銳利冰錐",
                                              "Spitze Zapfen"),
    "MedicAddBunkerHealPercent": ("응급 처치", "First Aid", "応急処置", "急救", "Erste Hilfe"),
    "MedicScaleManaRestoreAmount": ("집중", "Focus", "集中", "專注", "Fokus"),
    "MindControlScaleVoidlingDamage": ("공허의 힘", "Void Might", "虚空の力", "虛空之力", "Leere-Macht"),
    "MindControlScaleVoidlingHp": ("공허의 껍질", "Void Shell", "虚空の殻", "虛空之殼", "Leerenpanzer"),
    "BerserkerAddVitalStrikePercent": ("급소 노리기", "Vital Aim", "急所狙い", "瞄準要害", "Vitalziel"),
    "BerserkerAddBerserkProbability": ("분노", "Rage", "怒り", "憤怒", "Zorn"),
    "GuardianAddShieldGrantProbability": ("수호", "Safeguard", "守護", "守護", "Obhut"),
    "GuardianScalePatrolRange": ("넓은 경계", "Wide Watch", "広域警戒", "廣域警戒", "Weite Wacht"),
    "VoltmanAddElectrocuteProbability": ("고전압", "High Voltage", "高電圧", "高電壓", "Starkstrom"),
    "VoltmanDecreaseStormTickInterval": ("뇌운", "Storm Cloud", "雷雲", "雷雲", "Gewitter"),
    "RocketmanScaleExplosionRadius": ("대폭발", "Big Blast", "大爆発", "大爆炸", "Großer Knall"),
    "RocketmanAddSplitCount": ("집속탄", "Cluster Warhead", "クラスター弾", "集束彈", "Streukopf"),
    "RocketmanAddScorchMultiplier": ("초토화", "Scorched Earth", "焦土化", "焦土", "Verbrannte Erde"),
    "KeycatScaleClawDamage": ("날카로운 발톱", "Sharp Claws", "鋭い爪", "利爪", "Scharfe Krallen"),
}


def card_name(unit_names, effects, rank):
    return titled_name(unit_names, EFFECT_TITLES[effects[0][0]], rank)


def titled_name(unit_names, titles, rank):
    return [CARD_NAME[i].format(u=unit_names[i], t=titles[i], r=RANK_NUMERALS[rank]) for i in range(5)]


def grant_name(unit_names, sub_skill, rank):
    titles = [GRANT_TITLE[i].format(s=SUB_SKILL_NAMES[sub_skill][i]) for i in range(5)]
    return titled_name(unit_names, titles, rank)
LIST_SEPARATOR = (", ", ", ", "、", "、", ", ")


def card_id(target, rank, kind, index):
    return 100000 + target * 1000 + rank * 100 + kind * 10 + index


def effect_texts(effects):
    texts = []
    for lang in range(len(LANGUAGES)):
        parts = [EFFECTS[name][lang].format(v=format_value(value)) for name, value in effects]
        # German keeps a number and its per cent sign on one line.
        texts.append(LIST_SEPARATOR[lang].join(parts).replace(" %", "\u00a0%"))
    return texts


def format_value(value):
    return str(int(value)) if float(value).is_integer() else str(value)


def unit_normal_effects(unit, rank):
    own = UNIT_EFFECTS[unit]
    first = own[(rank - 1) % len(own)]
    return [
        [("CommonIncreaseDamage", 10 * rank)],
        [("CommonIncreaseAttackSpeed", 8 * rank)],
        [(first[0], first[1] * rank)],
    ]


def cards_and_texts():
    cards, texts = [], {}

    def add(target, rank, kind, index, effects, name, description, parents="", grant=None):
        cid = card_id(target, rank, kind, index)
        key = f"ark_card.{cid}"
        if grant:
            types = "UnitGrantSubSkill"
            values = str(grant)
        else:
            types = "|".join(e[0] for e in effects)
            values = "|".join(format_value(e[1]) for e in effects)
        cards.append({
            "Id": cid, "NameKey": key + ".name", "DescriptionKey": key + ".desc", "CardType": kind,
            "TargetUnitId": target, "EffectTypes": types, "EffectValues": values,
            "Weight": {1: 100, 2: 40, 3: 60}[kind], "MaxCount": -1 if kind == 1 else 1, "CardRank": rank,
            # The bunker's cards each show a picture of their own effect.
            "ParentCardIds": parents, "IconAddressable": f"Sprites/ArkCards/{cid}" if target == 0 else "",
        })
        texts[key + ".name"] = dict(zip(LANGUAGES, name))
        texts[key + ".desc"] = dict(zip(LANGUAGES, description))
        return cid

    for rank, (n1, n2, n3, promo) in BUNKER_CARDS.items():
        for index, effects in enumerate((n1, n2, n3), start=1):
            described = effect_texts(effects)
            add(0, rank, 1, index, effects, card_name(UNIT_NAMES[0], effects, rank), described)
        described = effect_texts(promo)
        add(0, rank, 2, 1, promo, titled_name(UNIT_NAMES[0], PROMOTION_TITLE, rank),
            described)

    for unit in UNIT_EFFECTS:
        names = UNIT_NAMES[unit]
        for rank in (1, 2, 3):
            normals = unit_normal_effects(unit, rank)
            chains = CHAINS.get((unit, rank), [])
            commons = normals[: 3 - len(chains)]
            common_ids = []
            for index, effects in enumerate(commons, start=1):
                described = effect_texts(effects)
                common_ids.append(add(unit, rank, 1, index, effects, card_name(names, effects, rank), described))
            for index, sub_skill in chains:
                term = SUB_SKILL_TERMS[sub_skill]
                add(unit, rank, 3, index, [], grant_name(names, sub_skill, rank),
                    [GRANT_TEXT[i].format(u=names[i], p=subject_particle(names[i]), t=term) for i in range(5)], parents=str(common_ids[0]),
                    grant=sub_skill)
            if (unit, rank) in PROMOTIONS:
                index, sub_skill = PROMOTIONS[(unit, rank)]
                term = SUB_SKILL_TERMS[sub_skill]
                add(unit, rank, 2, index, [], grant_name(names, sub_skill, rank),
                    [GRANT_TEXT[i].format(u=names[i], p=subject_particle(names[i]), t=term) for i in range(5)], grant=sub_skill)
            else:
                effects = [("CommonIncreaseDamage", 20 * rank), ("UnitAddCriticalChance", 5 * rank)]
                add(unit, rank, 2, 1, effects, titled_name(names, PROMOTION_TITLE, rank),
                    effect_texts(effects))
    return cards, texts


# One module of each kind: its values and its name and description (a format text of its values).
MODULES = [
    (1, "20", ("빙결 증폭기", "Ice Amplifier", "氷結増幅器", "冰凍增幅器", "Eis-Verstärker"),
     ("얼음 속성 유닛의 피해량이 {0}% 증가합니다.", "Ice units deal {0}% more damage.", "氷属性ユニットのダメージが{0}%増加します。",
      "冰屬性單位的傷害提高{0}%。", "Eis-Einheiten verursachen {0} % mehr Schaden.")),
    (2, "10", ("장갑 변환기", "Armor Converter", "装甲変換器", "裝甲轉換器", "Panzerwandler"),
     ("테크 파워의 {0}%만큼 벙커 최대 체력이 증가합니다.", "The bunker gains {0}% of the tech power as maximum health.",
      "テックパワーの{0}%分、バンカーの最大体力が増加します。", "碉堡最大生命提高科技戰力的{0}%。",
      "Der Bunker erhält {0} % der Techkraft als maximales Leben.")),
    (3, "10|5", ("지구전 회로", "Endurance Circuit", "持久戦回路", "持久戰迴路", "Ausdauer-Schaltung"),
     ("전투 {0}초마다 피해량이 {1}% 증가합니다.", "Damage rises by {1}% every {0} s of battle.", "戦闘{0}秒ごとにダメージが{1}%増加します。",
      "戰鬥每{0}秒傷害提高{1}%。", "Der Schaden steigt alle {0} s des Kampfes um {1} %.")),
    (4, "30", ("폭발 완충재", "Blast Padding", "爆風緩衝材", "爆炸緩衝材", "Explosions-Polster"),
     ("자폭하는 적이 벙커에 주는 피해가 {0}% 감소합니다.", "Self-destructing enemies deal {0}% less damage to the bunker.",
      "自爆する敵がバンカーに与えるダメージが{0}%減少します。", "自爆敵人對碉堡造成的傷害降低{0}%。",
      "Sich selbst sprengende Gegner fügen dem Bunker {0} % weniger Schaden zu.")),
    (5, "1", ("작전 브리핑", "Briefing", "作戦ブリーフィング", "作戰簡報", "Einsatz-Besprechung"),
     ("스테이지 시작 시 임시 카드를 {0}번 선택합니다.", "Pick {0} temporary {0|card|cards} at the start of a stage.",
      "ステージ開始時に一時カードを{0}回選びます。", "關卡開始時選擇{0}次臨時卡牌。",
      "Zu Beginn einer Etappe wählst du {0}-mal eine befristete Karte.")),
    (6, "20", ("다이아 탐지기", "Gem Detector", "ダイヤ探知機", "鑽石探測器", "Juwelen-Detektor"),
     ("스테이지 클리어 시 아크 다이아가 {0}% 더 지급됩니다.", "Stage clears give {0}% more Ark gems.",
      "ステージクリア時のアークダイヤが{0}%増加します。", "通關時獲得的方舟鑽石增加{0}%。",
      "Etappensiege bringen {0} % mehr Arche-Juwelen.")),
    (7, "5|2", ("카드 공명기", "Card Resonator", "カード共鳴器", "卡牌共鳴器", "Karten-Resonator"),
     ("보유 카드 {0}장마다 테크 파워가 {1} 증가합니다.", "Tech power +{1} for every {0} {0|card|cards} owned.",
      "所持カード{0}枚ごとにテックパワーが{1}増加します。", "每持有{0}張卡牌，科技戰力提高{1}。",
      "Techkraft +{1} je {0} {0|gehaltene Karte|gehaltene Karten}.")),
    (8, "30|2", ("비상 보급", "Emergency Supply", "緊急補給", "緊急補給", "Notversorgung"),
     ("벙커 체력이 {0}% 아래로 떨어지면 임시 카드를 {1}번 선택합니다.", "When the bunker falls below {0}% health, pick {1} temporary {1|card|cards}.",
      "バンカーの体力が{0}%を下回ると一時カードを{1}回選びます。", "碉堡生命低於{0}%時，選擇{1}次臨時卡牌。",
      "Fällt der Bunker unter {0} % Leben, wählst du {1}-mal eine befristete Karte.")),
    (9, "20", ("마나 응급기", "Mana Responder", "マナ応急器", "魔力應急器", "Manaretter"),
     ("벙커가 최대 체력의 {0}%를 잃을 때마다 모든 유닛의 마나가 가득 찹니다.", "Each time the bunker loses {0}% of its maximum health, every unit's mana fills up.",
      "バンカーが最大体力の{0}%を失うたびに、全ユニットのマナが満タンになります。", "碉堡每失去最大生命的{0}%，所有單位的魔力全滿。",
      "Jedes Mal, wenn der Bunker {0} % seines maximalen Lebens verliert, füllt sich das Mana aller Einheiten.")),
    (10, "100", ("특별 할인권", "Special Coupon", "特別割引券", "特別折價券", "Sonder-Gutschein"),
     ("특별 뽑기의 가격이 최대 {0}으로(로) 제한됩니다.", "A special draw costs at most {0}.", "特別ガチャの価格が最大{0}に制限されます。",
      "特別抽取的價格最多為{0}。", "Eine Sonderziehung kostet höchstens {0}.")),
    (11, "10", ("골드 추출기", "Gold Extractor", "ゴールド抽出機", "金幣萃取器", "Goldextraktor"),
     ("뽑기로 카드를 얻을 때마다 아크 골드 {0}을(를) 얻습니다.", "Gain {0} Ark gold with every card picked from a gacha.",
      "ガチャでカードを得るたびにアークゴールド{0}を得ます。", "每從抽取獲得一張卡牌，獲得{0}方舟金幣。",
      "Jede aus einer Ziehung gewählte Karte bringt {0} Arche-Gold.")),
    (12, "150", ("강화 보조금", "Upgrade Subsidy", "強化補助金", "強化補助金", "Ausbau-Zuschuss"),
     ("골드 강화 비용이 최대 {0}으로(로) 제한됩니다.", "A gold upgrade costs at most {0}.", "ゴールド強化の費用が最大{0}に制限されます。",
      "金幣強化的費用最多為{0}。", "Ein Gold-Ausbau kostet höchstens {0}.")),
    (13, "20", ("정예 약화제", "Elite Weakener", "精鋭弱体剤", "精英弱化劑", "Elite-Schwächer"),
     ("정예 적의 체력이 {0}% 감소합니다.", "Elite enemies have {0}% less health.", "精鋭の敵の体力が{0}%減少します。",
      "精英敵人的生命降低{0}%。", "Elite-Gegner haben {0} % weniger Leben.")),
    (14, "20", ("정예 무력화", "Elite Disarmer", "精鋭無力化", "精英無力化", "Elite-Entwaffner"),
     ("정예 적의 공격력이 {0}% 감소합니다.", "Elite enemies deal {0}% less damage.", "精鋭の敵の攻撃力が{0}%減少します。",
      "精英敵人的攻擊力降低{0}%。", "Elite-Gegner verursachen {0} % weniger Schaden.")),
    (15, "10|3", ("펄스 방출기", "Pulse Emitter", "パルス放出器", "脈衝發射器", "Impulsgeber"),
     ("{0}초마다 모든 적에게 최대 체력의 {1}% 피해를 줍니다.", "Every {0} s, every enemy takes {1}% of its maximum health as damage.",
      "{0}秒ごとに全ての敵に最大体力の{1}%のダメージを与えます。", "每{0}秒對所有敵人造成其最大生命{1}%的傷害。",
      "Alle {0} s nimmt jeder Gegner {1} % seines maximalen Lebens als Schaden.")),
    (16, "15|50", ("마나 투하", "Mana Drop", "マナ投下", "魔力空投", "Manaabwurf"),
     ("전투 {0}초에 무작위 유닛 하나의 마나 회복이 {1}% 증가합니다.", "At {0} s into the battle, a random unit recovers mana {1}% faster.",
      "戦闘{0}秒に、ランダムなユニット1体のマナ回復が{1}%増加します。", "戰鬥第{0}秒時，隨機一個單位的魔力回復提高{1}%。",
      "Nach {0} s Kampf lädt eine zufällige Einheit ihr Mana {1} % schneller auf.")),
    (17, "10|1", ("흡수 장치", "Absorber", "吸収装置", "吸收裝置", "Absorber"),
     ("적을 처치하면 {0}% 확률로 벙커가 최대 체력의 {1}%를 회복합니다.", "A kill has a {0}% chance to heal the bunker by {1}% of its maximum health.",
      "敵を倒すと{0}%の確率でバンカーが最大体力の{1}%を回復します。", "擊殺敵人時有{0}%機率讓碉堡回復最大生命的{1}%。",
      "Ein Sieg über einen Gegner heilt den Bunker mit {0} % Chance um {1} % seines maximalen Lebens.")),
    (18, "20|1", ("덤 카드", "Bonus Card", "おまけカード", "贈品卡牌", "Bonuskarte"),
     ("일반 뽑기에서 고를 때 {0}% 확률로 카드 {1}장을 더 얻습니다.", "A normal gacha pick has a {0}% chance to give {1} extra {1|card|cards}.",
      "通常ガチャで選ぶと{0}%の確率でカードを{1}枚追加で得ます。", "普通抽取選擇時有{0}%機率額外獲得{1}張卡牌。",
      "Eine normale Ziehung bringt mit {0} % Chance {1} {1|zusätzliche Karte|zusätzliche Karten}.")),
    (19, "15", ("병력 차단", "Troop Blockade", "兵力遮断", "兵力封鎖", "Truppensperre"),
     ("일반 적의 수가 {0}% 감소합니다.", "There are {0}% fewer normal enemies.", "通常の敵の数が{0}%減少します。",
      "普通敵人的數量減少{0}%。", "Es kommen {0} % weniger normale Gegner.")),
    (20, "15", ("강화 장갑", "Reinforced Plating", "強化装甲", "強化裝甲", "Verstärkte Panzerung"),
     ("전투 시작 시 벙커 최대 체력이 {0}% 증가합니다.", "The bunker starts a battle with {0}% more maximum health.",
      "戦闘開始時にバンカーの最大体力が{0}%増加します。", "戰鬥開始時碉堡最大生命提高{0}%。",
      "Der Bunker beginnt einen Kampf mit {0} % mehr maximalem Leben.")),
    (21, "30", ("보호막 파쇄기", "Shield Breaker", "シールド破砕機", "護盾粉碎器", "Schildbrecher"),
     ("보호막이 있는 적에게 주는 피해가 {0}% 증가합니다.", "Damage against shielded enemies +{0}%.", "シールドを持つ敵へのダメージが{0}%増加します。",
      "對有護盾敵人的傷害提高{0}%。", "Schaden gegen abgeschirmte Gegner +{0} %.")),
    (22, "20", ("화염 증폭기", "Fire Amplifier", "火炎増幅器", "火焰增幅器", "Feuer-Verstärker"),
     ("불 속성 유닛의 피해량이 {0}% 증가합니다.", "Fire units deal {0}% more damage.", "火属性ユニットのダメージが{0}%増加します。",
      "火屬性單位的傷害提高{0}%。", "Feuer-Einheiten verursachen {0} % mehr Schaden.")),
    (23, "30|30", ("배수진", "Last Stand", "背水の陣", "背水一戰", "Letztes Gefecht"),
     ("벙커 체력이 {0}% 아래일 때 피해량이 {1}% 증가합니다.", "Below {0}% bunker health, damage +{1}%.",
      "バンカーの体力が{0}%未満のとき、ダメージが{1}%増加します。", "碉堡生命低於{0}%時，傷害提高{1}%。",
      "Unter {0} % Bunkerleben steigt der Schaden um {1} %.")),
    (24, "20", ("공허 증폭기", "Void Amplifier", "虚空増幅器", "虛空增幅器", "Leere-Verstärker"),
     ("공허 속성 유닛의 피해량이 {0}% 증가합니다.", "Void units deal {0}% more damage.", "虚空属性ユニットのダメージが{0}%増加します。",
      "虛空屬性單位的傷害提高{0}%。", "Leere-Einheiten verursachen {0} % mehr Schaden.")),
    (25, "3", ("모듈 연결망", "Module Network", "モジュール連結網", "模組連結網", "Modulnetz"),
     ("활성 모듈 하나당 피해량이 {0}% 증가합니다.", "Damage +{0}% for each active module.", "有効なモジュール1つにつきダメージが{0}%増加します。",
      "每個啟用的模組使傷害提高{0}%。", "Schaden +{0} % je aktivem Modul.")),
    (26, "20", ("물리 증폭기", "Physical Amplifier", "物理増幅器", "物理增幅器", "Physis-Verstärker"),
     ("물리 속성 유닛의 피해량이 {0}% 증가합니다.", "Physical units deal {0}% more damage.", "物理属性ユニットのダメージが{0}%増加します。",
      "物理屬性單位的傷害提高{0}%。", "Physische Einheiten verursachen {0} % mehr Schaden.")),
    (27, "20", ("전격 증폭기", "Thunder Amplifier", "電撃増幅器", "雷電增幅器", "Donner-Verstärker"),
     ("번개 속성 유닛의 피해량이 {0}% 증가합니다.", "Thunder units deal {0}% more damage.", "雷属性ユニットのダメージが{0}%増加します。",
      "雷屬性單位的傷害提高{0}%。", "Donner-Einheiten verursachen {0} % mehr Schaden.")),
    (28, "10|3", ("자가 수리", "Self Repair", "自己修復", "自我修復", "Selbstreparatur"),
     ("{0}초마다 벙커가 최대 체력의 {1}%를 회복합니다.", "Every {0} s the bunker heals {1}% of its maximum health.",
      "{0}秒ごとにバンカーが最大体力の{1}%を回復します。", "每{0}秒碉堡回復最大生命的{1}%。",
      "Alle {0} s heilt der Bunker {1} % seines maximalen Lebens.")),
    (29, "15|50", ("방벽 생성기", "Barrier Generator", "防壁生成器", "屏障產生器", "Barrieren-Generator"),
     ("{0}초마다 벙커가 보호막 {1}을(를) 얻습니다.", "Every {0} s the bunker gains a shield of {1}.", "{0}秒ごとにバンカーがシールド{1}を得ます。",
      "每{0}秒碉堡獲得{1}護盾。", "Alle {0} s erhält der Bunker einen Schild von {1}.")),
    (30, "15", ("충격 흡수판", "Shock Absorber", "衝撃吸収板", "衝擊吸收板", "Stoßdämpfer"),
     ("벙커가 받는 피해가 {0}% 감소합니다.", "The bunker takes {0}% less damage.", "バンカーが受けるダメージが{0}%減少します。",
      "碉堡受到的傷害降低{0}%。", "Der Bunker nimmt {0} % weniger Schaden.")),
    (31, "20|2|30", ("지원 사격", "Covering Fire", "援護射撃", "掩護射擊", "Feuerschutz"),
     ("전투 {0}초 후 무작위 유닛 {1}명의 피해량이 {2}% 증가합니다.", "After {0} s of battle, {1} random {1|unit deals|units deal} {2}% more damage.",
      "戦闘{0}秒後、ランダムなユニット{1}体のダメージが{2}%増加します。", "戰鬥{0}秒後，隨機{1}個單位的傷害提高{2}%。",
      "Nach {0} s Kampf {1|verursacht|verursachen} {1} {1|zufällige Einheit|zufällige Einheiten} {2} % mehr Schaden.")),
    (32, "20", ("골드 탐지기", "Gold Detector", "ゴールド探知機", "金幣探測器", "Golddetektor"),
     ("스테이지 클리어 시 아크 골드가 {0}% 더 지급됩니다.", "Stage clears give {0}% more Ark gold.",
      "ステージクリア時のアークゴールドが{0}%増加します。", "通關時獲得的方舟金幣增加{0}%。",
      "Etappensiege bringen {0} % mehr Arche-Gold.")),
    (33, "10|5", ("냉각 안개", "Chill Fog", "冷却霧", "冷卻霧", "Kältenebel"),
     ("{0}초마다 적이 {1}%씩 더 느려집니다.", "Every {0} s enemies become {1}% slower.", "{0}秒ごとに敵が{1}%ずつ遅くなります。",
      "每{0}秒敵人再減速{1}%。", "Alle {0} s werden die Gegner um {1} % langsamer.")),
    (34, "30|1|2", ("정기 보급", "Regular Supply", "定期補給", "定期補給", "Regelmäßiger Nachschub"),
     ("{0}초마다 임시 카드를 {1}번 선택합니다(전투당 최대 {2}번).", "Every {0} s pick {1} temporary {1|card|cards}, at most {2} per battle.",
      "{0}秒ごとに一時カードを{1}回選びます(戦闘ごとに最大{2}回)。", "每{0}秒選擇{1}次臨時卡牌(每場戰鬥最多{2}次)。",
      "Alle {0} s wählst du {1}-mal eine befristete Karte, höchstens {2}-mal je Kampf.")),
    (35, "1", ("추가 슬롯", "Extra Slot", "追加スロット", "額外欄位", "Zusatzplatz"),
     ("뽑기와 임시 카드 후보가 {0}개 늘어납니다.", "Gacha draws and temporary card offers show {0} more {0|candidate|candidates}.",
      "ガチャと一時カードの候補が{0}個増えます。", "抽取與臨時卡牌的候選增加{0}個。",
      "Ziehungen und befristete Karten zeigen {0} {0|Kandidat|Kandidaten} mehr.")),
    (36, "20", ("지원 강화", "Support Boost", "支援強化", "支援強化", "Stärkere Unterstützung"),
     ("지원 유닛의 피해량과 스킬 효과가 {0}% 증가합니다.", "Support units gain {0}% damage and skill effect.",
      "支援ユニットのダメージとスキル効果が{0}%増加します。", "支援單位的傷害與技能效果提高{0}%。",
      "Einheiten der Unterstützung: Schaden und Fertigkeits-Wirkung +{0} %.")),
    (37, "5", ("모듈 보너스", "Module Bonus", "モジュールボーナス", "模組獎勵", "Modulbonus"),
     ("새 모듈을 얻을 때마다 아크 다이아 {0}개를 얻습니다.", "Gain {0} Ark {0|gem|gems} with every new module.",
      "新しいモジュールを得るたびにアークダイヤを{0}個得ます。", "每獲得一個新模組，獲得{0}方舟鑽石。",
      "Jedes neue Modul bringt {0} {0|Arche-Juwel|Arche-Juwelen}.")),
    (38, "20", ("일반 할인권", "Normal Coupon", "通常割引券", "普通折價券", "Normal-Gutschein"),
     ("일반 뽑기의 가격이 {0}% 할인됩니다.", "Normal draws cost {0}% less.", "通常ガチャの価格が{0}%割引されます。",
      "普通抽取的價格折扣{0}%。", "Normale Ziehungen kosten {0} % weniger.")),
    (39, "20|1", ("순찰 강화", "Patrol Boost", "巡回強化", "巡邏強化", "Patrouillen-Schub"),
     ("빠른 순찰 충전 간격이 {0}% 짧아지고 최대 충전이 {1}회 늘어납니다.", "Fast patrol charges {0}% sooner and holds {1} more {1|charge|charges}.",
      "高速巡回のチャージ間隔が{0}%短くなり、最大チャージが{1}回増えます。", "快速巡邏的充能間隔縮短{0}%，最大充能增加{1}次。",
      "Schnelle Patrouillen laden {0} % schneller auf und fassen {1} {1|Ladung|Ladungen} mehr.")),
]


def modules_and_texts():
    rows, texts = [], {}
    for kind, values, name, description in MODULES:
        key = f"ark_module.{kind}"
        rows.append({"Id": kind, "NameKey": key + ".name", "DescriptionKey": key + ".desc", "EffectType": kind,
                     "EffectValues": values, "Weight": 100, "IconAddressable": f"Sprites/ArkModules/{kind}"})
        texts[key + ".name"] = dict(zip(LANGUAGES, name))
        # German keeps a number and its per cent sign on one line.
        texts[key + ".desc"] = dict(zip(LANGUAGES, (d.replace(" %", "\u00a0%") for d in description)))
    return rows, texts


def atk_rows():
    # Tech power grows by 3 % a level from 10, and by at least 1 a level, so that every upgrade raises
    # both of the numbers it shows; the bunker's health by 2.5 % from 1,000.
    rows, power = [], 0
    for level in range(1, 201):
        power = max(power + 1, round(10 * 1.03 ** (level - 1)))
        rows.append({"Id": level, "TechPower": power, "BunkerHp": round(1000 * 1.025 ** (level - 1))})
    return rows


def cost_rows():
    # Row 1 tech for gold, 2 health for gold (and the normal gacha), 3 tech for gems, 4 health for gems
    # (and the special gacha).
    return [
        {"Id": 1, "CurrencyType": 0, "Cost": 100, "IncreasePerUse": 20},
        {"Id": 2, "CurrencyType": 0, "Cost": 150, "IncreasePerUse": 25},
        {"Id": 3, "CurrencyType": 1, "Cost": 10, "IncreasePerUse": 2},
        {"Id": 4, "CurrencyType": 1, "Cost": 15, "IncreasePerUse": 3},
    ]


def option_rows():
    return [{"Id": 1, "SlotUnlockCost1": 100, "SlotUnlockCost2": 500, "SlotUnlockCost3": 1000, "SlotUnlockCost4": 1500,
             "RankUnlockCost2": 500, "RankUnlockCost3": 1000, "RareKeyExchangeAmount": 200,
             "EpicKeyExchangeAmount": 20}]


def ranking_group_rows():
    return [
        {"Id": 1, "StartRanking": 1, "EndRanking": 100, "MinClearStage": 50},
        {"Id": 2, "StartRanking": 101, "EndRanking": 1000, "MinClearStage": 20},
        {"Id": 3, "StartRanking": 1001, "EndRanking": 0, "MinClearStage": 0},
    ]


def stage_reward_rows():
    plan = [(10, GOLD, 5000, 0), (20, GEM, 50, 0), (30, STAMINA, 30, 0), (50, GEM, 100, 0), (80, GOLD, 20000, 0),
            (100, GEM, 200, 0), (150, GOLD, 50000, 0), (200, GEM, 300, 0), (250, GOLD, 100000, 0),
            (300, GEM, 500, 0)]
    return [{"Id": i, "RequiredStage": stage, "RewardType": kind, "RewardAmount": amount, "RandomBoxId": box}
            for i, (stage, kind, amount, box) in enumerate(plan, start=1)]


def ranking_reward_rows():
    plan = [(1, 1, 1000, 100000, 4, 30, 100), (2, 2, 700, 70000, 3, 14, 80), (3, 3, 700, 70000, 3, 14, 80),
             (4, 10, 500, 50000, 0, 0, 50),
            (11, 100, 300, 30000, 0, 0, 30), (101, 1000, 150, 15000, 0, 0, 10), (1001, 0, 50, 5000, 0, 0, 1)]
    rows = []
    for i, (start, end, gems, gold, frame, days, min_stage) in enumerate(plan, start=1):
        rows.append({"Id": i, "StartRanking": start, "EndRanking": end, "RewardType1": GEM, "RewardType2": GOLD,
                     "RewardType3": 0, "RewardType4": 0, "RewardAmount1": gems, "RewardAmount2": gold,
                     "RewardAmount3": 0, "RewardAmount4": 0, "RewardFrameId": frame,
                     "RewardFrameDurationDays": days, "MinClearStage": min_stage, "RandomBoxId1": 0,
                     "RandomBoxId2": 0, "RandomBoxId3": 0, "RandomBoxId4": 0})
    return rows


def write_table(name, rows):
    lines = ",\n".join(json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows)
    (CONFIGS / f"{name}.json").write_text('{"_configs":[\n' + lines + ("\n" if rows else "") + "]}\n",
                                          encoding="utf-8")


def write_texts(name, texts):
    lines = ",\n".join(f"  {json.dumps(key, ensure_ascii=False)}: {json.dumps(value, ensure_ascii=False)}"
                       for key, value in texts.items())
    (TEXTS / f"{name}.json").write_text("{\n" + lines + "\n}\n", encoding="utf-8")


def main():
    write_table("ArkStageConfigs", [stage_row(n) for n in range(1, STAGE_COUNT + 1)])
    cards, card_texts = cards_and_texts()
    write_table("ArkCardConfigs", cards)
    write_texts("ark_card", card_texts)
    modules, module_texts = modules_and_texts()
    write_table("ArkModuleConfigs", modules)
    write_texts("ark_module", module_texts)
    write_table("ArkAtkConfigs", atk_rows())
    write_table("ArkCostConfigs", cost_rows())
    write_table("ArkOptionConfigs", option_rows())
    write_table("ArkRankingGroupConfigs", ranking_group_rows())
    write_table("ArkStageRewardConfigs", stage_reward_rows())
    write_table("ArkRankingRewardConfigs", ranking_reward_rows())


if __name__ == "__main__":
    main()

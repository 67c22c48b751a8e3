/*
 * Checks the calculations and keys that belong to config rows, as opposed to the loading of whole
 * tables. One group feeds small hand-filled rows to the scaling, overlay, fallback and requirement
 * helpers and compares the results with worked numbers. Another gives every member of a row type
 * its own value and sends it through JSON and back, to catch members that are missing or crossed.
 * The last group registers rows from JSON and reads back the ids under which the store holds them,
 * which fixes the formulas for composite keys.
 */
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/configs/TutorialConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"
#include "framework/data/ConfigsProvider.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

TEST(AncientWeaponTechScaleTest, BaseDamageFollowsTechPower)
{
    // The damage is the base plus the scale times the last argument raised to the power: 10 + 2 *
    // 16^0.5 = 18. Powers of 0 and 1 both give 10 + 2 * 16 = 42, because a power of zero or less
    // is replaced by 1, while 0.5 is kept as it is. A last argument of 0 counts as 1, hence 10 + 2
    // * 1^2 = 12.
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 0.5f, 16), 18);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 0, 16), 42);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 1, 16), 42);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 0, 2, 16), 10);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 2, 0), 12);
    EXPECT_EQ(AncientWeaponTechScale::ClampTechPower(1), 1);
    EXPECT_EQ(AncientWeaponTechScale::ClampTechPower(-5), 1);
    EXPECT_EQ(AncientWeaponTechScale::ClampTechPower(2), 2);
}

TEST(AncientWeaponTechScaleTest, ComposeNeverGoesBelowZero)
{
    // The second argument is a fraction added to 1: 100 * 1.25 = 125. At -1 the factor is exactly
    // zero, and at -3 it would give -200, which is raised to 0.
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::Compose(100, -1), 0);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::Compose(100, -3), 0);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::Compose(100, 0.25f), 125);
}

TEST(RelicConfigTest, ValueGrowsFromLevelOne)
{
    RelicConfig relic;
    relic.BaseValue = 5;
    relic.PerLevelValue = 2;
    // Level 3 has grown twice from the base: 5 + 2 * 2 = 9. Level 0 is not run through the
    // formula, which would give 3, but yields 0.
    EXPECT_FLOAT_EQ(RelicValueAtLevel(relic, 3), 9);
    EXPECT_FLOAT_EQ(RelicValueAtLevel(relic, 1), 5);
    EXPECT_FLOAT_EQ(RelicValueAtLevel(relic, 0), 0);
}

TEST(BunkerSkinSkillConfigTest, ValuesGrowFromTheSecondRank)
{
    BunkerSkinSkillConfig skill;
    skill.ValueABase = 10;
    skill.ValueADelta = 2.5f;
    skill.ValueCBase = 1;
    skill.ValueCDelta = 1;
    // Growth counts from rank 1, so rank 3 adds two deltas: 10 + 2 * 2.5 = 15. Rank 0 gives the
    // same 10 as rank 1, without going down to 7.5. Value B was never filled in and stays at 0 for
    // any rank asked here.
    EXPECT_FLOAT_EQ(skill.ResolveValueA(1), 10);
    EXPECT_FLOAT_EQ(skill.ResolveValueA(0), 10);
    EXPECT_FLOAT_EQ(skill.ResolveValueA(3), 15);
    EXPECT_FLOAT_EQ(skill.ResolveValueB(3), 0);
    EXPECT_FLOAT_EQ(skill.ResolveValueC(4), 4);
}

TEST(EnemyConfigExtensionsTest, ScalesOfZeroOrLessCountAsOne)
{
    EnemyConfig row;
    row.Id = 7;
    // Close to the top of a 32-bit integer, so the value has to come through the conversion
    // unchanged.
    row.BaseHp = 2'000'000'000;
    row.SkillId = 3;
    row.EnemySkillIds = "3|12";
    // Only the scale is corrected: -1 becomes 1, whereas the offsets are taken over as they are,
    // including the negative one further down. A scale that is already positive, like the 2 of the
    // exhaustion field, is kept. Scales that the row never sets, as for the stun effect and the
    // enemy itself, come out as 1 as well.
    row.SlowVfxScale = -1;
    row.SlowVfxOffsetX = 0.25f;
    row.ExhaustionFieldVfxScale = 2;
    row.ExhaustionFieldVfxOffsetY = -1;
    row.DefaultFacing = EnemyFacing::Right;
    row.SplitEnemyId = 9;
    ScaledEnemyData data = EnemyConfigExtensions::ToScaledData(row);
    EXPECT_EQ(data.ConfigId, 7);
    EXPECT_EQ(data.Hp, 2'000'000'000);
    EXPECT_FLOAT_EQ(data.VisualScale, 1);
    EXPECT_EQ(data.SlowVfx, (DebuffVfxPlacement{Engine::Vector2{0.25f, 0}, 1}));
    EXPECT_EQ(data.ExhaustionFieldVfx, (DebuffVfxPlacement{Engine::Vector2{0, -1}, 2}));
    EXPECT_EQ(data.StunVfx, (DebuffVfxPlacement{Engine::Vector2{0, 0}, 1}));
    // The list of skill ids stays one piece of text; the conversion does not split it.
    EXPECT_EQ(data.EnemySkillIds, "3|12");
    EXPECT_EQ(data.SkillId, 3);
    EXPECT_EQ(data.DefaultFacing, EnemyFacing::Right);
    EXPECT_FALSE(data.IsBounty);
    EXPECT_FALSE(data.ShowHpBar);
}

TEST(ArkOverlayTest, NumbersComeFromTheArkRowAndTheRestStays)
{
    UnitConfig unit;
    unit.Id = 4;
    unit.NameKey = "unit.name.4";
    unit.MoveSpeed = 3;
    unit.BaseDamage = 10;
    unit.RequiredSkillId0 = 103;
    unit.TargetingMode = UnitTargetingMode::Densest;
    // The ark row leaves MoveSpeed unset, and the result is 0 and not the unit's 3. A zero in an
    // ark row is therefore a real value and never means that the unit's own number is kept.
    ArkUnitConfig ark;
    ark.Id = 4;
    ark.BaseDamage = 25;
    UnitConfig applied = ApplyTo(ark, unit);
    EXPECT_FLOAT_EQ(applied.BaseDamage, 25);
    EXPECT_FLOAT_EQ(applied.MoveSpeed, 0);
    // The targeting mode is the exception to that rule: left at its default in the ark row, it
    // keeps the unit's Densest, and it takes over once the ark row names a mode.
    EXPECT_EQ(applied.TargetingMode, UnitTargetingMode::Densest);
    EXPECT_EQ(applied.NameKey, "unit.name.4");
    EXPECT_EQ(applied.RequiredSkillId0, 103);
    ark.TargetingMode = UnitTargetingMode::HighestMaxHp;
    EXPECT_EQ(ApplyTo(ark, unit).TargetingMode, UnitTargetingMode::HighestMaxHp);

    UnitSubSkillConfig subSkill;
    subSkill.Id = 2003;
    subSkill.SubSkillName = "shuriken";
    subSkill.Radius = 2;
    // The two ids differ on purpose. The result keeps 2003, so the caller decides which ark row
    // belongs to which sub-skill, and the overlay does not compare ids.
    ArkUnitSubSkillConfig arkSubSkill;
    arkSubSkill.Id = 1;
    arkSubSkill.IntParam1 = 3;
    UnitSubSkillConfig appliedSubSkill = ApplyTo(arkSubSkill, subSkill);
    EXPECT_EQ(appliedSubSkill.Id, 2003);
    EXPECT_EQ(appliedSubSkill.SubSkillName, "shuriken");
    EXPECT_FLOAT_EQ(appliedSubSkill.Radius, 0);
    EXPECT_EQ(appliedSubSkill.IntParam1, 3);
}

// A row of a mode's table in today's form: every member given a value of its own reads into its own
// field and is written back as it came.
template <typename Row>
void ExpectEveryMemberReadsIntoItsOwnField(std::vector<std::string> todaysMembers)
{
    // The test row is built from the members that a default row writes, so a field added later is
    // covered without a change here. What it cannot see is a field that the row type does not
    // write at all; the list of names passed in is there for that.
    Engine::JsonValue row = Engine::JsonValue::MakeObject();
    std::vector<std::string> members;
    // Counts up for each numeric member, so no two of them get the same number and a value read
    // into the wrong field shows. Starting at 1 also keeps the values apart from a default of
    // zero. Text members carry their own name for the same reason.
    double next = 1;
    // Held in a variable because the loop walks an object inside it; a temporary could be gone
    // before the first step.
    const auto defaults = Engine::ToJson(Row{});
    for (const auto& member : defaults.AsObject())
    {
        members.push_back(member.Name);
        if (member.Value.IsString())
            row.AsObject().Set(member.Name, Engine::JsonValue("text " + member.Name));
        else if (member.Value.IsBool())
            row.AsObject().Set(member.Name, Engine::JsonValue(true));
        else
            row.AsObject().Set(member.Name, Engine::JsonValue(next++));
    }
    // The content tables check the members of the rows that their files hold.
    if (!todaysMembers.empty())
    {
        // Both lists are sorted, so a difference in order is not reported, just a missing, extra
        // or renamed member. The parameter is a copy, and sorting it does not touch the caller's
        // list.
        std::ranges::sort(members);
        std::ranges::sort(todaysMembers);
        EXPECT_EQ(members, todaysMembers) << Row::TypeName;
    }

    Row read;
    Engine::FromJson(row, read);
    const auto back = Engine::ToJson(read);
    for (const auto& member : row.AsObject())
    {
        // The pointer leads into back, which is why that value is kept too. On a missing member
        // the ASSERT leaves this helper alone, and the calling test goes on with its next row
        // type.
        const auto* written = back.AsObject().Find(member.Name);
        ASSERT_TRUE(written) << Row::TypeName << "." << member.Name;
        // Numbers are compared as doubles because the row was filled with doubles, while a field
        // may write its value back as an integer.
        if (member.Value.IsNumber())
            EXPECT_EQ(written->AsDouble(), member.Value.AsDouble()) << Row::TypeName << "." << member.Name;
        else
            EXPECT_EQ(*written, member.Value) << Row::TypeName << "." << member.Name;
    }
}

TEST(ModeRowsTest, TheArkAndHordeRowsReadTheirTablesMemberForMember)
{
    // These lists are a second statement of the row's members. Adding, removing or renaming a
    // field makes the comparison fail until the list here is brought into line, which makes a
    // change to the table format a deliberate one.
    ExpectEveryMemberReadsIntoItsOwnField<ArkUnitConfig>({"Id",
                                                          "SkillRange",
                                                          "ManaAmount",
                                                          "ManaRecoveryRate",
                                                          "ManaLockDuration",
                                                          "BaseDamage",
                                                          "DamagePercent",
                                                          "StunDuration",
                                                          "EffectDuration",
                                                          "EffectValue",
                                                          "EffectIntParam",
                                                          "ChancePercent",
                                                          "ValueMin",
                                                          "ValueMax",
                                                          "EffectPerLevel",
                                                          "UpgradeFormulaType",
                                                          "UpgradeCoeff1",
                                                          "UpgradeCoeff2",
                                                          "UpgradeCoeff3",
                                                          "DetectRange",
                                                          "MoveSpeed",
                                                          "IngameUpgradeOp",
                                                          "IngameUpgradeBase",
                                                          "IngameUpgradeCoeff",
                                                          "TargetingMode",
                                                          "ShotIntervalSec"});
    ExpectEveryMemberReadsIntoItsOwnField<ArkUnitSubSkillConfig>(
        {"Id", "Duration", "Period", "Radius", "Probability", "DamageMultiplier", "FloatParam1", "FloatParam2",
         "IntParam1", "HealPercent", "IngameUpgradeParam", "IngameUpgradeOp", "IngameUpgradeBase",
         "IngameUpgradeCoeff"});
    ExpectEveryMemberReadsIntoItsOwnField<HordeStageConfig>({"Id", "ThemeId", "Difficulty", "HpMultiplier",
                                                             "DamageMultiplier", "SpeedMultiplier", "StartMineral",
                                                             "CameraOrthographicSize", "SpawnRadiusOverride"});
    ExpectEveryMemberReadsIntoItsOwnField<HordeWaveConfig>(
        {"Id", "StageId", "WaveIndex", "EnemyIds", "SpawnWeights", "EnemyCount", "SpawnInterval", "WaveDuration",
         "HpMultiplier", "DamageMultiplier", "SpeedMultiplier", "IsBossWave", "BossEnemyIds", "BossSpawnTimes",
         "EliteEnemyIds", "EliteEnemyCounts", "SpawnPattern"});
}

// The shared rows that the mode rows extend keep every member apart from every other; their files'
// members and order are the content tables' check.
TEST(ModeRowsTest, TheRowsTheyExtendKeepEveryMemberApart)
{
    // An empty list switches off the comparison of names, so for these four types the round trip
    // is the whole check.
    ExpectEveryMemberReadsIntoItsOwnField<UnitConfig>({});
    ExpectEveryMemberReadsIntoItsOwnField<UnitSubSkillConfig>({});
    ExpectEveryMemberReadsIntoItsOwnField<StageConfig>({});
    ExpectEveryMemberReadsIntoItsOwnField<WaveConfig>({});
}

TEST(GlossaryConfigTest, EmptyOrUnknownLanguagesFallBackToEnglish)
{
    GlossaryConfig term;
    term.NameEn = "Burn";
    term.NameKo = "화상";
    term.DescDe = "Brennt";
    term.DescEn = "Burns";
    // The fallback works on each text by itself. The term has a German description but no German
    // name, and one missing text does not affect the other. A language value outside the enum is
    // handled like an empty text and gives English.
    EXPECT_EQ(term.GetName(Language::Ko), "화상");
    EXPECT_EQ(term.GetName(Language::Ja), "Burn");
    EXPECT_EQ(term.GetName(static_cast<Language>(9)), "Burn");
    EXPECT_EQ(term.GetDescription(Language::De), "Brennt");
    EXPECT_EQ(term.GetDescription(Language::ZhTW), "Burns");
}

TEST(UnitRequirementsTest, EmptyPairsAreSkippedAndOwnedCopiesCapped)
{
    UnitConfig unit;
    // Of the pairs filled in, one counts: skill 103 with two copies. Pair 2 names a skill but
    // needs 0 copies, and pair 3 needs 4 copies of skill id 0, so both are skipped.
    unit.RequiredSkillId0 = 103;
    unit.RequiredCount0 = 2;
    unit.RequiredSkillId2 = 201;
    unit.RequiredCount2 = 0;
    unit.RequiredSkillId3 = 0;
    unit.RequiredCount3 = 4;
    EXPECT_EQ(UnitRequirements::GetTotalRequiredCount(unit), 2);
    // Owning 5 copies of a skill needed twice counts as 2, so a surplus of one skill cannot hide a
    // lack of another. Owning 1 counts as 1.
    EXPECT_EQ(UnitRequirements::GetOwnedRequirementCount(unit, [](SkillId) { return 5; }), 2);
    EXPECT_EQ(UnitRequirements::GetOwnedRequirementCount(unit, [](SkillId) { return 1; }), 1);

    std::vector<std::pair<SkillId, std::int32_t>> asked;
    UnitRequirements::ForEachRequirement(unit,
                                         [&](SkillId skill, std::int32_t count) { asked.emplace_back(skill, count); });
    ASSERT_EQ(asked.size(), 1u);
    // The number 103 in the row reaches the callback as the fire skill of level 3.
    EXPECT_EQ(asked[0].first, SkillId::Create(ElementType::Fire, 3));
    EXPECT_EQ(asked[0].second, 2);

    EXPECT_TRUE(
        UnitRequirements::CheckAllRequirementsMet(unit, [](SkillId, std::int32_t count) { return count == 2; }));
    EXPECT_FALSE(UnitRequirements::CheckAllRequirementsMet(unit, [](SkillId, std::int32_t) { return false; }));
    // A unit without requirements passes even though the check refuses everything, because the
    // check is never asked.
    EXPECT_TRUE(UnitRequirements::CheckAllRequirementsMet(UnitConfig{}, [](SkillId, std::int32_t) { return false; }));

    // A negative count is skipped like a zero. Were it added up, the total would be 2 - 3 = -1 and
    // not 2.
    unit.RequiredCount3 = -3;
    unit.RequiredSkillId3 = 301;
    EXPECT_EQ(UnitRequirements::GetTotalRequiredCount(unit), 2);
}

TEST(SkillScalingTest, EachModeScalesByTheStack)
{
    struct Case
    {
        ScalingMode Mode;
        float Base, Coeff, Offset;
        std::int32_t Stack;
        float Expected;
    };
    // An undefined mode behaves like None and returns the base. Dividing by a stack of 0 is
    // avoided by counting it as 1, so 3 stays 3. Exponential decay starts after the first stack:
    // at 3 stacks it is 2 * 0.9^2 = 1.62 and at 1 stack still 2. At 0 stacks the exponent does not
    // turn negative, so the result is 2 plus the offset of 0.5. AddN gives 2 + 0.5 * 4 = 4, while
    // AddNFlat adds the stack itself, 2 + 4 = 6.
    const Case cases[] = {
        {ScalingMode::None, 2, 9, 9, 4, 2},
        {static_cast<ScalingMode>(42), 2, 9, 9, 4, 2},
        {ScalingMode::MultiplyN, 2, 0, 0, 3, 6},
        {ScalingMode::DivideN, 3, 0, 0, 4, 0.75f},
        {ScalingMode::DivideN, 3, 0, 0, 0, 3},
        {ScalingMode::AddN, 2, 0.5f, 0, 4, 4},
        {ScalingMode::Formula, 2, 0.5f, 1, 4, 6},
        {ScalingMode::AddNFlat, 2, 0, 0, 4, 6},
        {ScalingMode::ExponentialDecay, 2, 0.9f, 0, 1, 2},
        {ScalingMode::ExponentialDecay, 2, 0.9f, 0, 3, 1.62f},
        {ScalingMode::ExponentialDecay, 2, 0.9f, 0.5f, 0, 2.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ScaleByStack(c.Base, c.Mode, c.Coeff, c.Offset, c.Stack), c.Expected)
            << static_cast<int>(c.Mode) << " at " << c.Stack;

    SkillConfig skill;
    skill.ProjectileCount = 3;
    skill.ProjectileCountScaling = ScalingMode::DivideN;
    // A projectile count is cut to a whole number but never reaches zero here: 3 / 4 = 0.75 would
    // be cut to 0 and becomes 1. With AddN the sum 3 + 0.6 * 3 = 4.8 gives 4, which shows that it
    // is cut and not rounded.
    EXPECT_EQ(SkillConfigExtensions::ResolveProjectileCount(skill, 4), 1);
    skill.ProjectileCountScaling = ScalingMode::AddN;
    skill.ProjectileCountCoeff = 0.6f;
    EXPECT_EQ(SkillConfigExtensions::ResolveProjectileCount(skill, 3), 4);
    skill.BaseCooldown = 2;
    skill.CooldownScaling = ScalingMode::ExponentialDecay;
    skill.CooldownCoeff = 0.9f;
    EXPECT_FLOAT_EQ(SkillConfigExtensions::ResolveCooldown(skill, 3), 1.62f);
}

// The ids under which a table's rows register, in table order.
template <typename Row>
std::vector<std::int32_t> RegisteredKeys(std::string_view table, std::string_view rows)
{
    // Takes rows without the surrounding table text, so the callers can write just the members
    // that form the key. Going through AssetFromJson and RegisterTo means that the ids come from
    // the table's own registration and not from a formula repeated in the test.
    Tavrik::DataExtensions::ConfigsProvider store;
    auto parsed = Engine::JsonValue::Parse(std::string(R"({"_configs":[)") + std::string(rows) + "]}");
    ConfigTables::AssetFromJson(table, &parsed)->RegisterTo(store);
    std::vector<std::int32_t> keys;
    for (const auto& [id, row] : store.EnumerateConfigsWithIds<Row>())
        keys.push_back(id);
    return keys;
}

TEST(CompositeKeysTest, EachTableKeysItsRowsByItsOwnFields)
{
    using Keys = std::vector<std::int32_t>;
    // Memberships number their rewards in table order, each membership on its own.
    EXPECT_EQ(RegisteredKeys<MembershipDailyRewardConfig>(
                  "MembershipDailyRewardConfigs",
                  R"({"MembershipId":2},{"MembershipId":2},{"MembershipId":3},{"MembershipId":2})"),
              (Keys{200, 201, 300, 202}));
    // Three parts share one number: 300 * 100000 + 12 * 100 + 1 = 30001201. Each part has a fixed
    // width, here two digits for the track and three for the tier.
    EXPECT_EQ(RegisteredKeys<PassTierRewardConfig>("PassTierRewardConfigs",
                                                   R"({"PassId":300,"TierIndex":12,"TrackIndex":1})"),
              (Keys{30001201}));
    // Tiers and tracks both use the pass id times 1000 plus their index, so 100 and 7 give 100007.
    EXPECT_EQ(RegisteredKeys<PassTierConfig>("PassTierConfigs", R"({"PassId":100,"TierIndex":7})"), (Keys{100007}));
    EXPECT_EQ(RegisteredKeys<PassTrackConfig>("PassTrackConfigs", R"({"PassId":200,"TrackIndex":1})"), (Keys{200001}));
    // Waves get five digits: 100 * 100000 + 20 = 10000020.
    EXPECT_EQ(RegisteredKeys<PassWavePointConfig>("PassWavePointConfigs", R"({"PassId":100,"MinWave":20})"),
              (Keys{10000020}));
    EXPECT_EQ(RegisteredKeys<PassConfig>("PassConfigs", R"({"PassId":300})"), (Keys{300}));
    EXPECT_EQ(RegisteredKeys<BeginnerPackageRewardConfig>("BeginnerPackageRewardConfigs",
                                                          R"({"PackageId":2,"Day":3,"RewardType":3})"),
              (Keys{2303}));
    EXPECT_EQ(RegisteredKeys<BeginnerPackageConfig>("BeginnerPackageConfigs", R"({"PackageId":4})"), (Keys{4}));
    EXPECT_EQ(RegisteredKeys<MembershipConfig>("MembershipConfigs", R"({"MembershipId":5})"), (Keys{5}));
    // Theme, difficulty and slot combine as 3 * 10000 + 5 * 100 + 2 = 30502.
    EXPECT_EQ(RegisteredKeys<HordeWaveRewardConfig>("HordeWaveRewardConfigs",
                                                    R"({"ThemeId":3,"Difficulty":5,"SlotIndex":2})"),
              (Keys{30502}));
    EXPECT_EQ(RegisteredKeys<HordeRunRewardConfig>("HordeRunRewardConfigs", R"({"Difficulty":4,"SlotIndex":1})"),
              (Keys{401}));
    // The grade takes the last digit: 7 * 10 + 3 = 73, and tier 999 gives 9991. A grade of 10 or
    // more would run into the keys of the next tier.
    EXPECT_EQ(RegisteredKeys<HordeTierRewardConfig>("HordeTierRewardConfigs",
                                                    R"({"Tier":7,"Grade":3},{"Tier":999,"Grade":1})"),
              (Keys{73, 9991}));
    EXPECT_EQ(RegisteredKeys<HordeThemeConfig>("HordeThemeConfigs", R"({"ThemeId":6})"), (Keys{6}));
    EXPECT_EQ(RegisteredKeys<CurrencyDisplayConfig>("CurrencyDisplayConfigs", R"({"Tab":2})"), (Keys{2}));
    EXPECT_EQ(RegisteredKeys<ProfileConfig>("ProfileConfigs", R"({"Level":9})"), (Keys{9}));
    EXPECT_EQ(RegisteredKeys<SpecialShopPackageRewardConfig>("SpecialShopPackageRewardConfigs", R"({"RowId":11})"),
              (Keys{11}));
}

TEST(CompositeKeysTest, RowsAreFoundUnderTheirBuiltKey)
{
    Tavrik::DataExtensions::ConfigsProvider store;
    for (auto [table, json] :
         {std::pair<std::string_view, std::string_view>{"SkillUpgradeCostConfigs",
                                                        R"({"_configs":[{"Grade":3,"Level":7,"GoldCost":70}]})"},
          {"WaveMilestoneRewardConfigs", R"({"_configs":[{"StageId":2,"Wave":15,"RewardAmount":9}]})"}})
    {
        auto parsed = Engine::JsonValue::Parse(json);
        ConfigTables::AssetFromJson(table, &parsed)->RegisterTo(store);
    }
    // The key is the grade times 1000 plus the level, 3 * 1000 + 7. MakeKey, the Key of the row
    // and the id used at registration have to agree, because callers build the id themselves to
    // find a row. The milestone row follows the same pattern with stage and wave: 2 * 1000 + 15 =
    // 2015.
    EXPECT_EQ(SkillUpgradeCostConfig::MakeKey(3, 7), 3007);
    EXPECT_EQ(store.GetConfig<SkillUpgradeCostConfig>(3007).GoldCost, 70);
    EXPECT_EQ(store.GetConfig<SkillUpgradeCostConfig>(SkillUpgradeCostConfig::MakeKey(3, 7)).Key(), 3007);
    EXPECT_EQ(store.GetConfig<WaveMilestoneRewardConfig>(2015).RewardAmount, 9);
}

} // namespace

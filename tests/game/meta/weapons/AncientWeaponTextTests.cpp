/*
 * Checks how the numbers of ancient weapons turn into text, both as single parameter values and as
 * tokens filled into a description. A scripted service holds the input in maps, and plain
 * arithmetic stands in for the battle's cast figures, so the expected strings can be worked out by
 * hand. The fixture loads a few config rows, and the formatter looks them and the scripted maps up
 * when it is asked for a text, so a test may change the maps between two checks. The description
 * tests hand their service straight to the builder.
 */
#include "game/meta/weapons/AncientWeaponDescriptionBuilder.h"
#include "game/meta/weapons/AncientWeaponParamValueFormatter.h"

#include "engine/core/GroupedNumberCulture.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/data/configs/UnitConfigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Quellmark {
namespace {

// Parameter rows, values and effects as a test sets them; everything else answers nothing.
class ScriptedWeapons final : public Contracts::IAncientWeaponService
{
public:
    // The combined key leaves one digit for the order: weapon 1 with order 3 is 13, and weapon 8
    // with order 2 is 82. An order of 10 would run into the next weapon's keys, as weapon 1 with
    // order 10 and weapon 2 with order 0 are both 20.
    std::map<std::int32_t, AncientWeaponUpgradeParamConfig> Params; // by weapon x 10 + order
    std::map<std::int32_t, float> Values;                           // by weapon x 10 + order
    std::map<std::string, float, std::less<>> Effects;              // "weapon:key"
    std::map<std::int32_t, float> BaseDamage;
    std::map<std::int32_t, float> Damage;

    float GetParamCurrentValue(std::int32_t weaponId, std::int32_t order) const override
    {
        auto found = Values.find(weaponId * 10 + order);
        return found == Values.end() ? 0.0f : found->second;
    }
    std::optional<AncientWeaponUpgradeParamConfig> TryGetParamConfig(std::int32_t weaponId,
                                                                     std::int32_t order) const override
    {
        // An absent row comes back as nullopt, while an absent current value reads 0, so a test
        // can script a value without a row for it.
        auto found = Params.find(weaponId * 10 + order);
        return found == Params.end() ? std::nullopt : std::optional(found->second);
    }
    float GetEffectValue(std::int32_t weaponId, std::string_view key, float fallback) const override
    {
        // An entry that holds 0 is returned as 0; the caller's fallback counts just when the key
        // is absent. The check with a tick interval of 0 depends on this difference.
        auto found = Effects.find(std::to_string(weaponId) + ":" + std::string(key));
        return found == Effects.end() ? fallback : found->second;
    }
    float GetWeaponBaseDamage(std::int32_t weaponId) const override { return Find(BaseDamage, weaponId); }
    float GetWeaponDamage(std::int32_t weaponId) const override { return Find(Damage, weaponId); }

    // The visibility and ownership checks pass, while each Try call returns false and leaves the
    // maps as the test set them.
    bool IsSystemUnlocked() const override { return true; }
    bool IsVisible(std::int32_t) const override { return true; }
    bool IsOwned(std::int32_t) const override { return true; }
    std::vector<AncientWeaponListConfig> GetWeapons() const override { return {}; }
    std::int32_t GetPurchaseCost() const override { return -1; }
    bool TryPurchase(std::int32_t) override { return false; }
    Contracts::AncientWeaponSlotState GetSlotState(std::int32_t) const override { return {}; }
    std::int32_t GetSlotWeaponId(std::int32_t) const override { return -1; }
    std::int32_t GetSlotUnlockCost(std::int32_t) const override { return -1; }
    bool TryUnlockSlot(std::int32_t) override { return false; }
    bool TryEquip(std::int32_t) override { return false; }
    bool TryUnequip(std::int32_t) override { return false; }
    std::int32_t GetEquippedSlotIndex(std::int32_t) const override { return -1; }
    std::int32_t GetParamLevel(std::int32_t, std::int32_t) const override { return 0; }
    std::int32_t GetParamMaxLevel(std::int32_t, std::int32_t) const override { return 0; }
    float GetParamNextValue(std::int32_t, std::int32_t) const override { return 0; }
    std::int32_t GetParamUpgradeCost(std::int32_t, std::int32_t) const override { return -1; }
    bool CanAffordParamUpgrade(std::int32_t, std::int32_t) const override { return true; }
    bool TryUpgradeParam(std::int32_t, std::int32_t) override { return false; }
    std::int32_t GetTechPower() const override { return 1; }
    float GetDamageUpgradeRatio(std::int32_t) const override { return 0; }
    void MarkSubTabEntered() override {}
    bool CanUnlockSlot(std::int32_t) const override { return false; }
    bool CanPurchase(std::int32_t) const override { return false; }
    bool CanUpgradeParamNow(std::int32_t, std::int32_t) const override { return false; }
    bool CanEquipNow(std::int32_t) const override { return false; }

private:
    // A weapon without an entry reads 0 damage, which is how a test brings out the formatter's own
    // fallback.
    static float Find(const std::map<std::int32_t, float>& map, std::int32_t id)
    {
        auto found = map.find(id);
        return found == map.end() ? 0.0f : found->second;
    }
};

// A cast every mana amount / (recovery x 1 / (1 - rate)) seconds, the rate capped at 0.9, as the
// battle's calculator; the fan grows in steps of 15 degrees.
class PlainFigures final : public Contracts::IUnitSkillFigures
{
public:
    // With 40 mana and a recovery of 10, a rate of 0.5 gives 40 x 0.5 / 10 = 2 seconds, and a rate
    // of 0.95 is cut to 0.9 and gives 0.4.
    float CastCooldown(const UnitConfig& unit, float rate) const override
    {
        // A unit without a mana cost has no cast interval, which is told by -1 and not by 0
        // seconds.
        if (unit.ManaAmount <= 0)
            return -1;
        return unit.ManaAmount * (1.0f - std::min(rate, 0.9f)) / unit.ManaRecoveryRate;
    }
    // The cast to int drops a step that is not yet full: a bonus of 20 is 1.33 steps, counts as
    // one and gives 75, while 14 still gives 60.
    float MainStarFanSpreadDeg(float bonus) const override
    {
        return 60.0f + 15.0f * static_cast<float>(static_cast<int>(bonus / 15.0f));
    }
};

// Sets the fields that the tests vary and leaves the rest of the row at its defaults. The order a
// row belongs to comes from the map key it is stored under.
AncientWeaponUpgradeParamConfig Row(std::int32_t weaponId, std::string key, float base, float delta,
                                    bool percent = false)
{
    AncientWeaponUpgradeParamConfig row;
    row.WeaponId = weaponId;
    row.EffectKey = std::move(key);
    row.BaseValue = base;
    row.PerLevelDelta = delta;
    row.IsPercent = percent;
    return row;
}

// GoogleTest builds a new fixture for each test, so base damage set in one test does not reach the
// next.
class ParamValueFormatterTest : public ::testing::Test
{
protected:
    ParamValueFormatterTest()
    {
        auto byId = [](const auto& row) { return row.Id; };
        // The rows cover three outcomes of the search for a matched unit: weapon 8 has unit 1,
        // weapon 9 names none, and weapon 10 names unit 77, which is not among the units added
        // below.
        std::vector<AncientWeaponListConfig> weaponRows(3);
        weaponRows[0].Id = 8;
        weaponRows[0].MatchedUnitId = 1;
        weaponRows[1].Id = 9;
        weaponRows[2].Id = 10;
        weaponRows[2].MatchedUnitId = 77;
        configs.AddConfigs<AncientWeaponListConfig>(byId, weaponRows);
        UnitConfig torch;
        torch.Id = 1;
        // 40 mana at a recovery of 10 makes a cooldown of 4 seconds before any reduction.
        torch.ManaAmount = 40;
        torch.ManaRecoveryRate = 10;
        configs.AddConfigs<UnitConfig>(byId, std::vector<UnitConfig>{torch});
        UnitSubSkillConfig steampack;
        steampack.Id = 1004;
        // Weapon 8's duration bonus is added to these 4 seconds, so a bonus of 0.5 reads 4.5s.
        steampack.Duration = 4;
        configs.AddConfigs<UnitSubSkillConfig>(byId, std::vector<UnitSubSkillConfig>{steampack});
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ScriptedWeapons weapons;
    PlainFigures figures;
    // Has to stay below the three members it is built from, as members are initialized in the
    // order of their declaration. The configs are still empty at that moment and are filled in the
    // constructor's body.
    AncientWeaponParamValueFormatter formatter{weapons, configs, figures};
};

TEST_F(ParamValueFormatterTest, EachKeyReadsAsItsUnit)
{
    struct Case
    {
        AncientWeaponUpgradeParamConfig Param;
        std::int32_t Level;
        std::string Text;
    };
    // The value is base + delta x level, so 0.5 - 0.02 x 5 reads 0.4s. Some keys are converted
    // further: a width of 0.5 reads 5, an attack speed rate of 0.25 is added to 1 and reads
    // 1.25/s, and a spread bonus of 20 goes through PlainFigures and reads 75 degrees.
    const Case cases[] = {
        {Row(1, "DurationSec", 4, 0.5f), 0, "4s"},
        {Row(1, "DurationSec", 4, 0.5f), 2, "5s"},
        {Row(1, "CooldownSec", 12.5f, 0), 0, "12.5"},
        {Row(1, "DebuffDurationSec", 3, 0.25f), 1, "3.25s"},
        {Row(6, "LaserTickIntervalSec", 0.5f, -0.02f), 5, "0.4s"},
        {Row(1, "LaserWidth", 0.5f, 0), 0, "5"},
        {Row(4, "BounceCount", 1, 1), 2, "3"},
        {Row(1, "CritDamageBonus", 0.125f, 0, true), 0, "+12.5%"},
        {Row(1, "OverloadCount", 0.126f, 0), 0, "+0.13"},
        {Row(1, "UnitAttackSpeedRate", 0, 0.25f), 0, "1.0/s"},
        {Row(1, "UnitAttackSpeedRate", 0, 0.25f), 1, "1.25/s"},
        {Row(8, "SteampackDurationBonusSec", 0, 0.5f), 1, "4.5s"},
        {Row(9, "SpinningShurikenDurationBonusSec", 0.5f, 0), 0, "0.5s"},
        {Row(9, "ShurikenSpreadBonusDeg", 0, 20), 0, "60\u00b0"},
        {Row(9, "ShurikenSpreadBonusDeg", 0, 20), 1, "75\u00b0"},
    };
    // One loop checks all the rows, so the key and level in the message are what tells which of
    // them failed.
    for (const auto& c : cases)
        EXPECT_EQ(formatter.Format(c.Param, c.Level), c.Text) << c.Param.EffectKey << " at level " << c.Level;
}

TEST_F(ParamValueFormatterTest, ADamageParameterShowsTheDamageItGivesOrTheWeaponsFallback)
{
    // No base damage is set yet, so the service reads 0 for all three weapons. Weapons 2 and 3
    // show that 0, while weapon 1 shows a fallback of its own.
    EXPECT_EQ(formatter.Format(Row(2, "DamageBonusRate", 0.25f, 0), 0), "0");
    EXPECT_EQ(formatter.Format(Row(3, "DamageBonusRate", 0.25f, 0), 0), "0");
    EXPECT_EQ(formatter.Format(Row(1, "DamageBonusRate", 0.25f, 0), 0), "210");
    // With a base set the fallback gives way to 1000 x (1 + 0.25) = 1,250.
    weapons.BaseDamage[1] = 1000;
    EXPECT_EQ(formatter.Format(Row(1, "DamageBonusRate", 0.25f, 0), 0), "1,250");
    weapons.BaseDamage[1] = 10;
    EXPECT_EQ(formatter.FormatDamage(1, 0.25f), "12") << "12.5 rounds to the even 12";
}

TEST_F(ParamValueFormatterTest, ACooldownReductionShowsTheMatchedUnitsCooldown)
{
    // Unit 1's 4 seconds are halved by the rate of 0.5.
    EXPECT_EQ(formatter.Format(Row(8, "CooldownReductionRate", 0.5f, 0), 0), "2s");
    EXPECT_EQ(formatter.FormatMatchedUnitCooldown(9, 0.5f), "0s") << "no matched unit";
    EXPECT_EQ(formatter.FormatMatchedUnitCooldown(10, 0.5f), "0s") << "no unit row";
    EXPECT_EQ(formatter.FormatMatchedUnitCooldown(11, 0.5f), "0s") << "no list row";
    EXPECT_EQ(formatter.GetSubSkillDuration(2003), 0.0f);
}

TEST(AncientWeaponDescriptionBuilderTest, FillsEachWeaponsTokensAndLeavesOthers)
{
    ScriptedWeapons weapons;
    weapons.Damage[1] = 1000;
    weapons.Effects["1:LaserTickIntervalSec"] = 0.25f;
    // Key 11 is weapon 1's first parameter, the cooldown, and 13 its third, the width, where 1.26
    // is rounded to 1.3. The damage per second is 1000 / 0.25 = 4,000, and {radius} stays because
    // this weapon has no such token.
    weapons.Values[11] = 58;
    weapons.Values[13] = 1.26f;
    EXPECT_EQ(AncientWeaponDescriptionBuilder::Build("{cooldown}s {width} {dps}/s {damage} {duration} {radius}", 1,
                                                     &weapons, std::nullopt),
              "58s 1.3 4,000/s 1,000 4 {radius}");
    // An interval of 0 cannot be divided by, so the text shows the plain damage of one hit.
    weapons.Effects["1:LaserTickIntervalSec"] = 0;
    EXPECT_EQ(AncientWeaponDescriptionBuilder::Build("{dps}", 1, &weapons, std::nullopt), "1,000");

    EXPECT_EQ(AncientWeaponDescriptionBuilder::Build("{damage} {lowtier}% {stack}", 5, &weapons, std::nullopt),
              "7,500 200% {stack}")
        << "the fallbacks of the text";
    EXPECT_EQ(AncientWeaponDescriptionBuilder::Build("{damage}", 12, &weapons, std::nullopt), "{damage}");
    // Without a service the template comes back as it was, though weapon 1 would have a damage to
    // show.
    EXPECT_EQ(AncientWeaponDescriptionBuilder::Build("{damage}", 1, nullptr, std::nullopt), "{damage}");
}

// The damage figures of the weapon screens are written with a comma between thousands in every language,
// the German lobby's grouped amounts beside them notwithstanding.
TEST_F(ParamValueFormatterTest, DamageGroupsItsThousandsWithACommaInEveryLanguage)
{
    weapons.BaseDamage[1] = 1000;
    // The builder reads Damage and the formatter BaseDamage, so each gets a service with its own
    // figure.
    ScriptedWeapons described;
    described.Damage[1] = 1000;
    described.Effects["1:LaserTickIntervalSec"] = 0.25f;
    Engine::SetGroupedNumberCulture({.DecimalSeparator = ',', .GroupSeparator = '.'});
    const std::string param = formatter.Format(Row(1, "DamageBonusRate", 0.25f, 0), 0);
    const std::string text = AncientWeaponDescriptionBuilder::Build("{dps} {damage}", 1, &described, std::nullopt);
    // Both texts are already taken, and the culture is set back before the checks so that later
    // tests do not format with the German separators.
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
    EXPECT_EQ(param, "1,250");
    EXPECT_EQ(text, "4,000 1,000");
}

TEST(AncientWeaponDescriptionBuilderTest, AUnitMatchedWeaponNamesItsUnitAndItsParameters)
{
    ScriptedWeapons weapons;
    // The percent flag turns the scripted 0.15 into 15, while the unflagged 1.5 stays as it is.
    // {p3} has neither a row nor a value and reads 0.
    weapons.Params[81] = Row(8, "CooldownReductionRate", 0, 0, true);
    weapons.Params[82] = Row(8, "SteampackDurationBonusSec", 0, 0);
    weapons.Values[81] = 0.15f;
    weapons.Values[82] = 1.5f;
    EXPECT_EQ(
        AncientWeaponDescriptionBuilder::Build("{unit}: {p1}% {p2}s {p3} {damage}", 8, &weapons, std::string("Torch")),
        "Torch: 15% 1.5s 0 {damage}");
}

} // namespace
} // namespace Quellmark

/*
 * Checks how skills are drawn, merged and crafted: what each action costs, which skill it gives,
 * and which toast explains a refusal. The services run on a real session, config table, command
 * service and seeded random source, while small fakes stand in for relics, grade weights, the
 * sale, toasts and the tutorial. The fixture unlocks five skills and gives 100 minerals; a test
 * then sets slots and fakes, acts, and reads the session back. Merge results travel through the
 * message log, so a test has to publish the trail's arrival itself before the copy is counted.
 */
#include "game/battle/skills/GachaService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "game/battle/skills/GachaForceResultBuffer.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/battle/upgrades/RelicBattleBonusServices.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/BattleRelics.h"
#include "game/data/support/MessageLog.h"

#include <gtest/gtest.h>

#include <map>

namespace Quellmark {
namespace {

// Config ids are the element's hundred plus the grade: Fire1 is 101 and Ice1 is 201. The set has
// no grade 3 to 5, which the tests for missing rows and locked grades depend on.
const SkillId Fire1{ElementType::Fire, 1};
const SkillId Ice1{ElementType::Ice, 1};
const SkillId Fire2{ElementType::Fire, 2};
const SkillId Ice2{ElementType::Ice, 2};
const SkillId Fire6{ElementType::Fire, 6};

class RecordingToasts final : public Contracts::IToastService
{
public:
    std::vector<std::string> Shown;
    void Show(std::string message, float) override { Shown.push_back(std::move(message)); }
    void Hide() override {}
};

class FixedRelics final : public ::Testing::BattleRelics
{
public:
    // An effect that isn't listed reads as 0. The service holds a pointer to this object, so a
    // test can switch a relic on or off after building the service.
    std::map<std::int32_t, float> Effects;
    float GetDamageMultiplier(ElementType) const override { return 1; }
    float GetEffectValue(std::int32_t effectId) const override
    {
        const auto found = Effects.find(effectId);
        return found == Effects.end() ? 0.0f : found->second;
    }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }
};

class FixedGradeWeights final : public ISummonProbabilityUpgradeService
{
public:
    explicit FixedGradeWeights(const std::vector<float>& weights)
        : _weights(weights)
    {}
    std::int32_t CurrentLevel() const override { return 1; }
    std::int32_t MaxLevel() const override { return 1; }
    std::int32_t NextGasCost() const override { return 0; }
    UpgradeCurrencyType NextCostCurrency() const override { return {}; }
    const std::vector<float>& GetGradeWeights() const override { return _weights; }
    bool CanUpgrade() const override { return false; }
    bool TryUpgrade() override { return false; }
    bool TryGrantFreeLevel() override { return false; }
    void ResetToBaseline() override {}

private:
    // A reference, not a copy: tests fill the fixture's vector after this object is built, and
    // that vector must outlive it.
    const std::vector<float>& _weights;
};

class HalfPriceSale final : public IHalfCostSaleService
{
public:
    bool Active = false;
    bool IsActive() const override { return Active; }
    // Whole-number halving: 14 becomes 7, and a price of 1, which would halve to 0, stays at 1.
    std::int32_t ApplyDiscount(std::int32_t cost) const override { return Active ? std::max(1, cost / 2) : cost; }
    void Update(float) override {}
    void ResetSession() override {}
};

class RefusingGuard final : public Contracts::ITutorialGuardService
{
public:
    std::vector<std::string> Asked;
    bool TryEnterAction(std::string_view actionKey) override
    {
        Asked.emplace_back(actionKey);
        return false;
    }
    bool IsRunning() const override { return true; }
    std::int32_t ForcedSummonUnitId() const override { return 0; }
};

SkillConfig Row(SkillId id, float cooldown)
{
    SkillConfig row;
    row.Id = id.ToConfigId();
    row.ElementId = std::string(id.ToElementId());
    row.Grade = id.Grade;
    row.BaseCooldown = cooldown;
    row.GachaWeight = 10;
    return row;
}

class GachaServiceTest : public ::testing::Test
{
protected:
    GachaServiceTest()
    {
        // The price is 10 + 1.5 for each earlier draw with the fraction dropped, and a merge takes
        // three copies.
        configs.AddSingletonConfig(GachaConfig{.BaseCost = 10, .CostIncreaseRate = 1.5f, .MergeRequiredCount = 3});
        configs.AddConfigs<SkillConfig>(
            [](const SkillConfig& row) { return row.Id; },
            std::vector<SkillConfig>{Row(Fire1, 2), Row(Ice1, 3), Row(Fire2, 4), Row(Ice2, 5), Row(Fire6, 9)});
        session.SkillInventory().InitializeSlots({Fire1, Ice1, Fire2, Ice2, Fire6});
        session.Player().Mineral.SetValue(100);
    }

    GachaService MakeGacha()
    {
        // Whether the grade weights and the sale take part is decided here, by null pointers, so a
        // test must fill weights or set sale.Active before it calls this.
        return GachaService(configs, commands, rng, &toasts, nullptr, session, &relics, &log,
                            weights.empty() ? nullptr : &probability, &forced, nullptr, nullptr,
                            sale.Active ? &sale : nullptr);
    }
    SkillInventoryModel& Inventory() { return session.SkillInventory(); }

    Tavrik::DataExtensions::ConfigsProvider configs;
    Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    // Built from session and log, which therefore have to be declared above it.
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(5)};
    RecordingToasts toasts;
    FixedRelics relics;
    GachaForceResultBuffer forced;
    std::vector<float> weights;
    FixedGradeWeights probability{weights};
    HalfPriceSale sale;
};

TEST_F(GachaServiceTest, ADrawSpendsTheRisingPriceAndAddsOneCopy)
{
    auto gacha = MakeGacha();
    Inventory().GachaCount = 3;
    // 10 + 1.5 x 3 = 14.5 gives 14. The draw is charged at this price before the count rises,
    // leaving 86, and the fourth step then costs 10 + 6 = 16.
    EXPECT_EQ(gacha.GetCurrentCost(), 14);

    const auto drawn = gacha.DrawSkill();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(session.Player().Mineral.Value(), 86);
    EXPECT_EQ(Inventory().GetSlot(*drawn).Count, 1);
    EXPECT_EQ(Inventory().GachaCount, 4);
    EXPECT_EQ(gacha.GetCurrentCost(), 16);
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(GachaServiceTest, ASaleHalvesThePriceButNeverBelowOne)
{
    sale.Active = true;
    auto gacha = MakeGacha();
    Inventory().GachaCount = 3;
    EXPECT_EQ(gacha.GetCurrentCost(), 7);
}

TEST_F(GachaServiceTest, EachUnlockedSkillOfAGradeTakesAnEqualShareOfItsGradeWeight)
{
    // Two grade-1 and two grade-2 skills, and one of grade 6: the least common multiple is 2.
    weights = {30, 10, 0, 0, 0, 5};
    auto gacha = MakeGacha();
    const auto& percent = gacha.GetGradeProbabilities();
    // Each weight is scaled by the 2, split among its grade's skills and summed again: 60, 20 and
    // 10 of 90. The grades thus keep their 30 : 10 : 5 ratio however many skills each has
    // unlocked. Index 0 is grade 1.
    EXPECT_FLOAT_EQ(percent[0], 60.0f / 90 * 100);
    EXPECT_FLOAT_EQ(percent[1], 20.0f / 90 * 100);
    EXPECT_FLOAT_EQ(percent[5], 10.0f / 90 * 100);
}

TEST_F(GachaServiceTest, ARefusedDrawShowsItsToastAndTakesNothing)
{
    auto gacha = MakeGacha();
    // One full slot is enough to refuse the draw, though the other four are empty, because the
    // result isn't known beforehand.
    Inventory().UpdateSlot(Fire1, SkillInventoryModel::DefaultMaxCapacity, 0, 0);
    EXPECT_FALSE(gacha.DrawSkill());
    EXPECT_EQ(session.Player().Mineral.Value(), 100);
    EXPECT_EQ(Inventory().GachaCount, 0);

    Inventory().UpdateSlot(Fire1, 1, 0, 0);
    // One mineral short of the price, which is still 10 because the refused draw didn't raise the
    // count.
    session.Player().Mineral.SetValue(9);
    EXPECT_FALSE(gacha.DrawSkill());
    EXPECT_EQ(session.Player().Mineral.Value(), 9);
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastSkillInventoryFull),
                                                      std::string(LocalizationKeys::ToastMineralInsufficient)}));
}

TEST_F(GachaServiceTest, AFreeDrawWaitsThroughAFullInventoryAndCostsNothing)
{
    // At 100 percent the first draw, itself paid for, is sure to make the next one free.
    relics.Effects[17] = 100;
    auto gacha = MakeGacha();
    ASSERT_TRUE(gacha.DrawSkill());
    ASSERT_TRUE(gacha.IsNextDrawFree());
    EXPECT_EQ(gacha.GetCurrentCost(), 0);

    // Switched off so that the free draw can't grant another one, which would hide whether the
    // first was used up.
    relics.Effects[17] = 0;
    Inventory().UpdateSlot(Ice2, SkillInventoryModel::DefaultMaxCapacity, 0, 0);
    EXPECT_FALSE(gacha.DrawSkill());
    EXPECT_TRUE(gacha.IsNextDrawFree());

    Inventory().UpdateSlot(Ice2, 0, 0, 0);
    session.Player().Mineral.SetValue(0);
    ASSERT_TRUE(gacha.DrawSkill());
    EXPECT_FALSE(gacha.IsNextDrawFree());
    EXPECT_EQ(toasts.Shown.back(), LocalizationKeys::ToastGachaFreeCraftApplied);
}

TEST_F(GachaServiceTest, AForcedDrawIsTakenAsItIsAndAnUnknownOneIsDropped)
{
    auto gacha = MakeGacha();
    // 104 is a grade 4 skill without a row here: the first draw discards it and falls back to a
    // random skill instead of failing. Each draw takes one entry, so 201 is left for the second.
    forced.EnqueueDrawConfigIds({104, 201});
    EXPECT_TRUE(gacha.DrawSkill());
    EXPECT_EQ(forced.PendingDrawCount(), 1);
    EXPECT_EQ(gacha.DrawSkill(), Ice1);
    EXPECT_EQ(forced.PendingDrawCount(), 0);
}

TEST_F(GachaServiceTest, AMergeTakesItsCopiesAtOnceAndTheResultArrivesWithItsTrail)
{
    auto gacha = MakeGacha();
    Inventory().UpdateSlot(Fire1, 4, 0, 0);
    const auto result = gacha.MergeSkill(Fire1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Grade, 2);
    EXPECT_EQ(Inventory().GetSlot(Fire1).Count, 1);
    // The three copies are gone already, but the new one is not counted until the trail message
    // arrives. A plain draw, by contrast, adds its copy at once.
    EXPECT_EQ(Inventory().GetSlot(*result).Count, 0);

    log.Publish(SkillTrailArrivedMessage{.SkillId = *result, .IsMerge = true});
    EXPECT_EQ(Inventory().GetSlot(*result).Count, 1);
    EXPECT_FLOAT_EQ(Inventory().GetCooldownRemaining(*result), 0.0f);
}

// Relics 14 to 16 lift a drawn or merged skill of grade 3, 4 or 5 by one grade; a forced draw stays.
TEST_F(GachaServiceTest, AGradeUpRelicLiftsGradesThreeToFiveByOneAndNeverAForcedDraw)
{
    std::vector<SkillId> ladder;
    for (std::int32_t grade = 2; grade <= 6; ++grade)
        ladder.push_back(SkillId{ElementType::Fire, grade});
    // A table of its own, since the fixture's lacks grades 3 to 5. With fire skills only, the
    // grade alone decides the merge result.
    Tavrik::DataExtensions::ConfigsProvider rows;
    rows.AddSingletonConfig(GachaConfig{.BaseCost = 10, .CostIncreaseRate = 0, .MergeRequiredCount = 3});
    std::vector<SkillConfig> table;
    for (const auto id : ladder)
        table.push_back(Row(id, 1));
    rows.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; }, table);
    Inventory().InitializeSlots(ladder);
    for (const auto relic : {14, 15, 16})
        relics.Effects[relic] = 100;
    GachaService gacha(rows, commands, rng, &toasts, nullptr, session, &relics, &log, nullptr, &forced, nullptr,
                       nullptr, nullptr);
    const auto& procs = log.Record<RelicProcMessage>();

    struct Case
    {
        std::int32_t From;
        std::int32_t Result;
        std::vector<std::int32_t> Procs;
    };
    // A merge gives the next grade, then at most one lift. From 2 it makes 3, which relic 14 lifts
    // to 4, and relic 15 doesn't act on that 4 in turn. From 5 it makes 6, which no relic lifts.
    const std::vector<Case> cases{{2, 4, {14}}, {3, 5, {15}}, {4, 6, {16}}, {5, 6, {}}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.From);
        const SkillId from{ElementType::Fire, test.From};
        Inventory().UpdateSlot(from, 3, 0, 0);
        // The record keeps growing across the cases, so only entries from this index on belong to
        // the current merge.
        const auto before = procs.size();
        const auto result = gacha.MergeSkill(from);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Grade, test.Result);
        std::vector<std::int32_t> seen;
        for (auto i = before; i < procs.size(); ++i)
            seen.push_back(procs[i].RelicId);
        EXPECT_EQ(seen, test.Procs);
    }

    const auto before = procs.size();
    forced.EnqueueDrawConfigIds({103});
    EXPECT_EQ(gacha.DrawSkill(), (SkillId{ElementType::Fire, 3}));
    EXPECT_EQ(procs.size(), before);
}

TEST_F(GachaServiceTest, MergesThatCannotHappenSayWhy)
{
    auto gacha = MakeGacha();
    Inventory().UpdateSlot(Fire1, 2, 0, 0);
    EXPECT_FALSE(gacha.MergeSkill(Fire1));
    Inventory().UpdateSlot(Fire6, 3, 0, 0);
    EXPECT_FALSE(gacha.MergeSkill(Fire6));
    Inventory().UpdateSlot(Fire2, 3, 0, 0);
    // Three copies suffice, but grade 3 has no row to merge into. Validation alone shows no toast,
    // so the list below holds just two.
    EXPECT_EQ(gacha.ValidateMerge(Fire2), GachaService::MergeValidation::NoConfig);
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastSkillMergeInsufficient),
                                                      std::string(LocalizationKeys::ToastSkillMaxGrade)}));

    Inventory().MaxGradeMergeEnabled = true;
    // With this switch on, a top-grade merge does take its three copies yet returns no skill, so
    // an empty result doesn't prove that nothing happened.
    EXPECT_FALSE(gacha.MergeSkill(Fire6));
    EXPECT_EQ(Inventory().GetSlot(Fire6).Count, 0);
}

TEST_F(GachaServiceTest, ARefusingTutorialHoldsEveryActionSilently)
{
    RefusingGuard guard;
    GachaService gacha(configs, commands, rng, &toasts, nullptr, session, &relics, &log, nullptr, &forced, &guard,
                       nullptr, nullptr);
    CraftService craft(configs, commands, rng, &toasts, nullptr, session, &guard, nullptr);
    Inventory().UpdateSlot(Fire1, 3, 0, 0);
    EXPECT_FALSE(gacha.DrawSkill());
    EXPECT_FALSE(gacha.MergeSkill(Fire1));
    EXPECT_FALSE(craft.Craft(3));
    // The guard is asked before any other check: the craft would otherwise show a toast, as no
    // grade 3 skill is unlocked.
    EXPECT_EQ(guard.Asked, (std::vector<std::string>{"gacha.draw", "gacha.merge:101", "craft:3"}));
    EXPECT_EQ(Inventory().GetSlot(Fire1).Count, 3);
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(GachaServiceTest, ACraftTakesGasOnlyForGradesThreeToFive)
{
    CraftService craft(configs, commands, rng, &toasts, nullptr, session, nullptr, nullptr);
    session.Player().Gas.SetValue(10);
    EXPECT_EQ(craft.GetCost(2), -1);
    EXPECT_EQ(craft.GetCost(4), 3);
    EXPECT_EQ(craft.GetCost(6), -1);
    EXPECT_FALSE(craft.Craft(2));
    EXPECT_FALSE(craft.Craft(6));
    EXPECT_TRUE(toasts.Shown.empty());
    // Grade 3 has a price, but none of its skills is unlocked, so the craft stops before taking
    // gas. Grades priced at -1 are refused without a toast.
    EXPECT_FALSE(craft.Craft(3));
    EXPECT_EQ(session.Player().Gas.Value(), 10);
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{std::string(LocalizationKeys::ToastSkillNoneUnlocked)});
}

} // namespace
} // namespace Quellmark

/*
 * Runs the in-battle upgrade tracks for units, skill elements and summon odds against small
 * hand-made tables. A purchase goes from a track's TryUpgrade through the tutorial guard, the
 * level limit and the player's currency, and ends as a new level, a logged message or a toast. The
 * fixture owns the tables, session, log and toasts that the services share, so a test reads the
 * outcome there as well as on the service. Element tracks also report their levels to a rank
 * tracker, which names the leading element.
 */
#include "game/battle/upgrades/InGameUpgradeServices.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quellmark {
namespace {

constexpr auto Gas = UpgradeCurrencyType::Gas;
constexpr auto Mineral = UpgradeCurrencyType::Mineral;

// Keeps the texts in the order shown and drops the duration. Hide removes nothing, so Shown.back()
// is the latest toast even after a hide.
class ToastLog final : public Contracts::IToastService
{
public:
    std::vector<std::string> Shown;

    void Show(std::string message, float) override { Shown.push_back(std::move(message)); }
    void Hide() override {}
};

// Turns down each action it is asked about, as a running tutorial would, so a purchase that still
// goes through cannot have asked it.
class RefusingGuard final : public Contracts::ITutorialGuardService
{
public:
    bool TryEnterAction(std::string_view) override { return false; }
    bool IsRunning() const override { return true; }
    std::int32_t ForcedSummonUnitId() const override { return 0; }
};

class InGameUpgradeTest : public ::testing::Test
{
protected:
    InGameUpgradeTest()
    {
        // The rows are out of order on purpose of the lookup: levels follow Id, not position. A
        // row's cost is the price of reaching that level, so going from 1 to 2 takes 50 minerals
        // and from 2 to 3 takes 80 gas. GasCost holds the amount whichever currency the row names.
        configs.AddConfigs<UnitInGameUpgradeConfig>([](const auto& row) { return row.Id; },
                                                    std::vector<UnitInGameUpgradeConfig>{
                                                        {.Id = 3, .GasCost = 80, .CostCurrency = Gas},
                                                        {.Id = 1, .GasCost = 0, .CostCurrency = Gas},
                                                        {.Id = 2, .GasCost = 50, .CostCurrency = Mineral},
                                                    });
        // Fire is spelled in three letter cases and must still count as one track of three levels.
        // Ice has no rows at all, and the zero costs let the element tests upgrade without
        // touching the balance.
        configs.AddConfigs<SkillElementUpgradeConfig>(
            [](const auto& row) { return row.Id; },
            std::vector<SkillElementUpgradeConfig>{
                {.Id = 1, .ElementId = "fire", .Level = 1, .GasCost = 0, .CostCurrency = Mineral},
                {.Id = 2, .ElementId = "FIRE", .Level = 2, .GasCost = 0, .CostCurrency = Mineral},
                {.Id = 3, .ElementId = "Fire", .Level = 3, .GasCost = 0, .CostCurrency = Mineral},
                {.Id = 4, .ElementId = "Thunder", .Level = 1, .GasCost = 0, .CostCurrency = Mineral},
                {.Id = 5, .ElementId = "Thunder", .Level = 2, .GasCost = 0, .CostCurrency = Mineral},
            });
        // Grades without a weight here are expected to read as 0 in the six-entry list.
        configs.AddConfigs<SummonProbabilityUpgradeConfig>(
            [](const auto& row) { return row.Id; },
            std::vector<SummonProbabilityUpgradeConfig>{
                {.Id = 1, .CostAmount = 0, .CostCurrency = Mineral, .G1Weight = 70, .G2Weight = 30},
                {.Id = 2, .CostAmount = 10, .CostCurrency = Mineral, .G1Weight = 50, .G2Weight = 50},
            });
        // 60 minerals cover the unit track's first step of 50 and leave 10, while the empty gas
        // balance makes its second step fail until a test adds gas.
        session.Player().Mineral.SetValue(60);
        session.Player().Gas.SetValue(0);
        localization.Texts = {{LocalizationKeys::ToastUpgradeMaxLevel, "max"},
                              {LocalizationKeys::ToastMineralInsufficient, "no minerals"},
                              {LocalizationKeys::ToastGasInsufficient, "no gas"}};
    }

    // Fits the services that share this constructor signature. The last argument is the tutorial
    // guard, left null here, so purchases made through Make are not held back by a tutorial.
    template <typename T>
    std::shared_ptr<T> Make()
    {
        return std::make_shared<T>(configs, commands, &log, &toasts, localization, session, nullptr);
    }

    // The tracker is passed as a plain pointer and is not owned, so a test declares it before the
    // services that report to it.
    std::shared_ptr<SkillElementUpgradeService> Element(ElementType element,
                                                        ISkillElementRankTracker* tracker = nullptr)
    {
        return std::make_shared<SkillElementUpgradeService>(element, configs, commands, &log, &toasts, localization,
                                                            session, nullptr, tracker);
    }

    // Declaration order matters: commands is built from session and log, so both must come before
    // it.
    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    ToastLog toasts;
    ::Testing::FakeLocalization localization;
};

TEST_F(InGameUpgradeTest, TheUnitTrackPaysEachLevelInItsCurrencyUpToTheTopOfItsTable)
{
    // The reference is taken before any purchase and read at the end, so it shows the record as it
    // has grown by then.
    const auto& purchases = log.Record<InGameUpgradePurchasedMessage>();
    auto unit = Make<InGameUnitUpgradeService>();
    EXPECT_EQ(unit->MaxLevel(), 3);
    EXPECT_EQ(unit->NextGasCost(), 50);
    EXPECT_EQ(unit->NextCostCurrency(), Mineral);

    EXPECT_TRUE(unit->TryUpgrade());
    EXPECT_EQ(session.Player().Mineral.Value(), 10);
    EXPECT_EQ(unit->NextGasCost(), 80);
    EXPECT_EQ(unit->NextCostCurrency(), Gas);

    // Level 3 costs 80 gas and the player has none, so the level and the price stay as they were
    // for the retry below.
    EXPECT_FALSE(unit->TryUpgrade());
    EXPECT_EQ(toasts.Shown.back(), "no gas");
    session.Player().Gas.SetValue(80);
    EXPECT_TRUE(unit->CanUpgrade());
    EXPECT_TRUE(unit->TryUpgrade());
    EXPECT_EQ(session.Player().Gas.Value(), 0);
    // A next cost of 0 at the top does not mean a free level: the attempt below is still refused
    // with the max-level toast.
    EXPECT_EQ(unit->NextGasCost(), 0);
    EXPECT_EQ(unit->NextCostCurrency(), Gas) << "the current level's currency at the top";

    EXPECT_FALSE(unit->TryUpgrade());
    EXPECT_EQ(toasts.Shown.back(), "max");
    // Four attempts were made and two went through; refused ones leave no purchase message.
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[1].Kind, InGameUpgradeKind::Unit);
    EXPECT_EQ(purchases[1].NewLevel, 3);
}

TEST_F(InGameUpgradeTest, BonusLevelsRaiseTheEffectiveLevelAndSurviveTheReset)
{
    const auto& changes = log.Record<UnitUpgradeChangedMessage>();
    auto unit = Make<InGameUnitUpgradeService>();
    unit->SetExternalBonus(-3);
    EXPECT_EQ(unit->EffectiveLevel(), 1);
    EXPECT_TRUE(changes.empty()) << "-3 counts as the 0 it already was";
    unit->SetExternalBonus(2);
    EXPECT_EQ(unit->EffectiveLevel(), 3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].NewLevel, 1) << "the bought level, not the effective one";

    // The free level lifts the bought level from 1 to 2. The reset takes that back to 1 but leaves
    // the bonus of 2, which gives 3 again.
    EXPECT_TRUE(unit->TryGrantFreeLevel());
    unit->ResetToBaseline();
    EXPECT_EQ(unit->CurrentLevel(), 1);
    EXPECT_EQ(unit->EffectiveLevel(), 3);
}

TEST_F(InGameUpgradeTest, ARefusingTutorialStopsThePurchaseSilently)
{
    RefusingGuard guard;
    // Built directly because Make always passes a null guard.
    InGameUnitUpgradeService unit(configs, commands, &log, &toasts, localization, session, &guard);
    EXPECT_FALSE(unit.TryUpgrade());
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_EQ(session.Player().Mineral.Value(), 60);
    EXPECT_TRUE(unit.TryGrantFreeLevel()) << "a free level asks no guard";
}

TEST_F(InGameUpgradeTest, AnElementTrackReadsItsOwnRowsAndHalvesItsLevelIntoTheModifier)
{
    auto fire = Element(ElementType::Fire);
    auto ice = Element(ElementType::Ice);
    EXPECT_EQ(fire->MaxLevel(), 3) << "the element's name in any letter case";
    EXPECT_EQ(ice->MaxLevel(), 1) << "an element without rows cannot be upgraded";
    EXPECT_FALSE(ice->TryUpgrade());
    // The modifier is 1 plus half of each effective level above the first: level 1 gives 1.0,
    // level 2 gives 1.5, and a bonus level on top gives 2.0.
    EXPECT_FLOAT_EQ(fire->IngameUpgradeModifier(), 1.0f);
    EXPECT_TRUE(fire->TryUpgrade()) << "a level that costs nothing spends nothing";
    EXPECT_FLOAT_EQ(fire->IngameUpgradeModifier(), 1.5f);
    fire->SetExternalBonus(1);
    EXPECT_FLOAT_EQ(fire->IngameUpgradeModifier(), 2.0f);
    EXPECT_EQ(session.Player().Mineral.Value(), 60);
}

TEST_F(InGameUpgradeTest, TheLeaderIsTheHighestLevelThenTheFirstToReachItThenThunder)
{
    SkillElementRankTracker tracker;
    EXPECT_EQ(tracker.TopElement().Value(), ElementType::Thunder);
    tracker.RecordLevel(ElementType::Fire, 2);
    tracker.RecordLevel(ElementType::Thunder, 2);
    EXPECT_EQ(tracker.TopElement().Value(), ElementType::Fire);
    // A level can also be recorded downwards: Fire drops to 1, and Thunder, still at 2, takes the
    // lead.
    tracker.RecordLevel(ElementType::Fire, 1);
    EXPECT_EQ(tracker.TopElement().Value(), ElementType::Thunder);
    tracker.RecordLevel(ElementType::None, 9);
    tracker.Reset();
    EXPECT_EQ(tracker.TopElement().Value(), ElementType::Thunder);

    auto fire = Element(ElementType::Fire, &tracker);
    auto thunder = Element(ElementType::Thunder, &tracker);
    // A null service is allowed, and ResetAllToBaseline below has to pass over it.
    SkillElementUpgradeRegistry registry(fire, nullptr, thunder);
    EXPECT_EQ(registry.Get(ElementType::Fire), fire.get());
    EXPECT_EQ(registry.Get(ElementType::Physical), nullptr);
    ASSERT_TRUE(fire->TryUpgrade());
    EXPECT_EQ(tracker.TopElement().Value(), ElementType::Fire);
    // The registry is never given the tracker, so the lower levels reach it through the services
    // that hold it.
    registry.ResetAllToBaseline();
    EXPECT_EQ(fire->CurrentLevel(), 1);
    EXPECT_EQ(tracker.TopElement().Value(), ElementType::Thunder);
}

TEST_F(InGameUpgradeTest, TheDrawTrackServesItsLevelsWeightsAndTheDefaultsPastItsTable)
{
    auto draw = Make<SummonProbabilityUpgradeService>();
    // The address is kept to show that an upgrade refills one list. A caller that holds the
    // reference sees its values change and must copy them to keep the old weights.
    const std::vector<float>* weights = &draw->GetGradeWeights();
    EXPECT_EQ(*weights, (std::vector<float>{70, 30, 0, 0, 0, 0}));
    ASSERT_TRUE(draw->TryUpgrade());
    EXPECT_EQ(&draw->GetGradeWeights(), weights) << "the same list, refilled";
    EXPECT_EQ(*weights, (std::vector<float>{50, 50, 0, 0, 0, 0}));

    // With no rows the track stays at level 1 and gives all six grades the same weight of 1.
    Tavrik::DataExtensions::ConfigsProvider empty;
    SummonProbabilityUpgradeService bare(empty, commands, &log, &toasts, localization, session, nullptr);
    EXPECT_EQ(bare.MaxLevel(), 1);
    EXPECT_EQ(bare.GetGradeWeights(), (std::vector<float>(6, 1.0f)));
}

} // namespace
} // namespace Quellmark

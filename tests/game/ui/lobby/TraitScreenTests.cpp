// The trait screen as the game builds it: the real template and texts over a scripted trait service,
// in an offscreen window on virtual time.

#include "engine/core/GroupedNumberCulture.h"
#include "engine/ui/Button.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/ITraitService.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/traits/TraitGradeWeightTable.h"
#include "game/meta/traits/ui/TraitPresenter.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/DecorativeRandom.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/support/LobbyPopupTest.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

constexpr std::int32_t UnitTrait = 30;

// Slots as a test sets them; a reroll gives every open slot that is not held the next trait id.
class ScriptedTraits final : public ITraitService
{
public:
    ScriptedTraits()
        : _weights(&WeightRows)
    {}

    std::vector<TraitSlotSnapshot> Slots;
    bool GrantRerolls = true;
    std::int32_t NextTrait = 0;
    std::int32_t Rerolls = 0;
    std::vector<std::int32_t> Toggled;
    static inline const std::vector<TraitGradeWeightConfig> WeightRows{{1, TraitGrade::C, 50, 0},
                                                                       {2, TraitGrade::B, 30, 0},
                                                                       {3, TraitGrade::A, 15, 0},
                                                                       {4, TraitGrade::S, 4, 90},
                                                                       {5, TraitGrade::SS, 1, 10}};

    std::int32_t TotalSlotCount() const override { return static_cast<std::int32_t>(Slots.size()); }
    std::int32_t UnlockedSlotCount() const override { return 0; }
    std::int32_t LockedCount() const override
    {
        return static_cast<std::int32_t>(std::count_if(Slots.begin(), Slots.end(), [](auto& s) { return s.IsLocked; }));
    }
    std::int32_t MaxLockCount() const override { return 2; }
    bool IsSystemUnlocked() const override { return true; }
    std::int32_t SystemUnlockLevel() const override { return 1; }
    const TraitGradeWeightTable& GradeWeightTable() const override { return _weights; }
    const std::vector<TraitSlotSnapshot>& GetSlots() override { return Slots; }
    std::int32_t GetSlotUnlockRequirement(std::int32_t slotIndex) const override { return 10 * (slotIndex + 1); }
    std::int32_t GetNormalRerollCost() const override { return 1 + LockedCount(); }
    std::int32_t GetPremiumRerollCost() const override { return 5; }
    bool EvaluateUnlocks() override { return false; }
    bool TryNormalReroll() override
    {
        if (!GrantRerolls)
            return false;
        ++Rerolls;
        for (auto& slot : Slots)
            if (slot.IsUnlocked && !slot.IsLocked && NextTrait)
                slot.TraitId = NextTrait;
        return true;
    }
    std::optional<std::int32_t> TryPremiumReroll() override
    {
        if (!TryNormalReroll())
            return std::nullopt;
        return 0;
    }
    bool TryToggleLock(std::int32_t slotIndex) override
    {
        Toggled.push_back(slotIndex);
        Slots[static_cast<std::size_t>(slotIndex)].IsLocked = !Slots[static_cast<std::size_t>(slotIndex)].IsLocked;
        return true;
    }
    void OnTraitScreenEntered() override { ++Entered; }
    int Entered = 0;

private:
    TraitGradeWeightTable _weights;
};

class OwnedUnits final : public Testing::NeutralUnitCollection
{
public:
    std::set<std::int32_t> Owned;
    bool IsUnitUnlocked(std::int32_t id) const override { return Owned.contains(id); }
    std::int32_t GetTotalUnitLevel() const override { return 1234; }
};

TraitConfig Trait(std::int32_t id, TraitGrade grade, std::int32_t unit = 0)
{
    TraitConfig row;
    row.Id = id;
    row.Grade = grade;
    row.MinValue = 1;
    row.MaxValue = 9;
    row.TargetUnitId = unit;
    row.Description = "Damage +{a}%";
    return row;
}

class TraitScreenTest : public Testing::LobbyPopupTest
{
protected:
    static void SetUpTestSuite() { OpenLobbyWindow("trait screen tests"); }

    TraitScreenTest()
        : LobbyPopupTest({"common", "ui", "toast"})
    {
        configs->AddConfigs<TraitConfig>([](const TraitConfig& row) { return row.Id; },
                                         std::vector<TraitConfig>{Trait(1, TraitGrade::C), Trait(2, TraitGrade::A),
                                                                  Trait(3, TraitGrade::S), Trait(4, TraitGrade::SS),
                                                                  Trait(UnitTrait, TraitGrade::B, 7)});
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
        MainInstaller::Bind<ITraitService>(std::static_pointer_cast<ITraitService>(traits));
        MainInstaller::Bind<IUnitCollectionService>(std::static_pointer_cast<IUnitCollectionService>(units));
        traits->Slots = {
            {0, true, 1, 3, false}, {1, true, 2, 5, true}, {2, true, UnitTrait, 4, false}, {3, false, 0, 0, false}};
        InitUi();
    }

    ~TraitScreenTest() override
    {
        if (screen)
            service->CloseUi<TraitPresenter>(true);
        scenes.DestroyDoomed();
    }

    TraitPresenter& Open()
    {
        screen = OpenScreen<TraitPresenter>();
        return *screen;
    }

    TraitView& View() { return *screen->Owner().GetComponent<TraitView>(); }

    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<ScriptedTraits> traits = std::make_shared<ScriptedTraits>();
    std::shared_ptr<OwnedUnits> units = std::make_shared<OwnedUnits>();
    Engine::Handle<TraitPresenter> screen;
};

// Each slot shows what it holds: an open slot its trait's text with its value, a held one its padlock,
// one for a unit not owned dimmed with its notice, a closed one the total unit level that opens it;
// a cost the balance cannot pay is red.
TEST_F(TraitScreenTest, EverySlotShowsWhatItHoldsAndAnUnaffordableCostIsRed)
{
    wallet.TraitReroll().SetValue(1);
    wallet.TraitRerollPremium().SetValue(5);
    auto& presenter = Open();
    EXPECT_EQ(traits->Entered, 1);
    const auto& cells = presenter.Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->EffectText(), "Damage +3%");
    EXPECT_FALSE(cells[0]->IsLockIconShown());
    EXPECT_TRUE(cells[1]->IsLockIconShown());
    EXPECT_TRUE(cells[2]->IsUnownedNoticeShown());
    EXPECT_FLOAT_EQ(cells[2]->ContentAlpha(), TraitSlotCellView::UnownedUnitAlpha);
    EXPECT_TRUE(cells[3]->IsUnlockNoticeShown());
    EXPECT_EQ(cells[3]->ConditionText(),
              localization->Get(LocalizationKeys::UiTraitSlotLockedFormat, {{Engine::FormatArg(40)}}));
    EXPECT_EQ(View().NormalRerollCostText(), "<color=#FF3B30>2</color>") << "one held slot makes it 2";
    EXPECT_EQ(View().PremiumRerollCostText(), "5");
    EXPECT_EQ(View().TotalUnitLevelText(), "1,234");

    // Letting the held slot go makes the normal reroll 1 again, which the balance pays.
    cells[1]->Owner().FindChild("Row")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(1);
    EXPECT_EQ(traits->Toggled, std::vector<std::int32_t>{1});
    EXPECT_FALSE(cells[1]->IsLockIconShown());
    EXPECT_EQ(View().NormalRerollCostText(), "1");
}

// A granted reroll spins every open, free row for 24 frames at 0.03 s while the held row keeps its text
// and nothing takes taps; then every row shows its result and the buttons come back. A refused one
// only gives the buttons back.
TEST_F(TraitScreenTest, ARerollSpinsTheFreeRowsAndLeavesAHeldRowAlone)
{
    traits->NextTrait = 3;
    auto& presenter = Open();
    const auto& cells = presenter.Cells();
    View().NormalRerollButton()->Click();
    loop.RunFrames(1);
    EXPECT_EQ(traits->Rerolls, 1);
    EXPECT_TRUE(presenter.IsRerolling());
    EXPECT_FALSE(View().NormalRerollButton()->IsInteractable());
    EXPECT_FALSE(cells[0]->IsInteractable());
    EXPECT_TRUE(cells[0]->IsRouletteRunning());
    EXPECT_TRUE(cells[2]->IsRouletteRunning());
    EXPECT_FALSE(cells[2]->IsUnownedNoticeShown()) << "a spinning row is at full strength";
    EXPECT_FALSE(cells[1]->IsRouletteRunning());
    EXPECT_EQ(cells[1]->EffectText(), "Damage +5%");

    loop.RunFrames(30);
    EXPECT_TRUE(cells[0]->IsRouletteRunning()) << "24 frames of 0.03 s outlast half a second";
    loop.RunFrames(20);
    EXPECT_FALSE(cells[0]->IsRouletteRunning());
    EXPECT_FALSE(presenter.IsRerolling());
    EXPECT_TRUE(View().NormalRerollButton()->IsInteractable());
    EXPECT_TRUE(cells[0]->IsInteractable());
    EXPECT_EQ(cells[0]->EffectText(), "Damage +3%");
    EXPECT_EQ(cells[1]->EffectText(), "Damage +5%");

    traits->GrantRerolls = false;
    View().PremiumRerollButton()->Click();
    loop.RunFrames(1);
    EXPECT_FALSE(presenter.IsRerolling());
    EXPECT_TRUE(View().PremiumRerollButton()->IsInteractable());
    EXPECT_FALSE(cells[0]->IsRouletteRunning());
}

// A normal row's roulette spins over the grades present, each as often; the premium slot's over S and
// SS traits only.
TEST_F(TraitScreenTest, ThePremiumSlotsRouletteShowsOnlySAndSsTraits)
{
    auto& presenter = Open();
    EXPECT_EQ(presenter.RouletteGradePool(),
              (std::vector{TraitGrade::C, TraitGrade::A, TraitGrade::S, TraitGrade::SS, TraitGrade::B}));
    const auto premium = presenter.BuildRouletteSpinFrames(true);
    ASSERT_EQ(premium.size(), static_cast<std::size_t>(TraitPresenter::RouletteSpinCount));
    for (const auto& frame : premium)
        EXPECT_TRUE(frame.Grade == TraitGrade::S || frame.Grade == TraitGrade::SS);
    std::set<TraitGrade> seen;
    for (int round = 0; round < 8; ++round)
        for (const auto& frame : presenter.BuildRouletteSpinFrames(false))
            seen.insert(frame.Grade);
    EXPECT_EQ(seen.size(), 5u);
}

// Closing the screen while its rows spin destroys them, which ends their roulettes before any S or SS
// burst; the reroll then finishes on the closed screen, and the next opening builds its rows anew.
TEST_F(TraitScreenTest, ClosingDuringASpinDestroysTheRows)
{
    traits->NextTrait = 4;
    auto& presenter = Open();
    const auto rows = presenter.Cells();
    View().NormalRerollButton()->Click();
    loop.RunFrames(5);
    ASSERT_TRUE(rows[0]->IsRouletteRunning());
    service->CloseUi<TraitPresenter>();
    loop.RunFrames(60);
    for (const auto& row : rows)
        EXPECT_FALSE(row) << "a closed screen keeps no row";
    EXPECT_FALSE(presenter.IsRerolling());

    Open();
    ASSERT_EQ(presenter.Cells().size(), 4u);
    EXPECT_EQ(presenter.Cells()[0]->EffectText(), "Damage +3%");
}

// A ticket's change shows in the balances and in what the rerolls cost, and leaves the rows as they are.
TEST_F(TraitScreenTest, ATicketChangeRefreshesOnlyTheCostsAndBalances)
{
    wallet.TraitReroll().SetValue(1);
    auto& presenter = Open();
    EXPECT_EQ(View().NormalRerollCostText(), "<color=#FF3B30>2</color>");
    // Changed behind the screen's back, without the message that refreshes the rows.
    traits->Slots[0].TraitId = 2;
    wallet.TraitReroll().SetValue(2);
    loop.RunFrames(1);
    EXPECT_EQ(View().NormalRerollCostText(), "2");
    EXPECT_EQ(presenter.Cells()[0]->EffectText(), "Damage +3%") << "the row is not built again";
}

// The passing frames come from the generator of decorations, which each start seeds from the run's seed:
// one seed spins the same way each time, another seed another way.
TEST_F(TraitScreenTest, TheSpinFollowsTheSeedOfTheStart)
{
    auto& presenter = Open();
    const auto spin = [&](std::uint32_t seed) {
        DecorativeRandom::Seed(seed);
        std::vector<std::string> texts;
        for (const auto& frame : presenter.BuildRouletteSpinFrames(false))
            texts.push_back(frame.Text + std::to_string(static_cast<int>(frame.Grade)));
        return texts;
    };
    EXPECT_EQ(spin(7), spin(7));
    EXPECT_NE(spin(7), spin(8));
}

// A cost of a thousand or more groups its digits as the game's language writes them, as the other
// amounts of the lobby do.
TEST(TraitCostTest, AThousandGroupsItsDigitsAsTheLanguageWritesThem)
{
    EXPECT_EQ(TraitPresenter::FormatCost(1200, 5), "<color=#FF3B30>1,200</color>");
    Engine::SetGroupedNumberCulture({.DecimalSeparator = ',', .GroupSeparator = '.'});
    EXPECT_EQ(TraitPresenter::FormatCost(1200, 2000), "1.200");
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
}

} // namespace

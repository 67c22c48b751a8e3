/*
 * Drives the horde HUD and its upgrade detail popup through a real view and checks what the player
 * would read. Tests change the session, the enemy board or the listed upgrades, or publish a
 * battle message, then look at labels, colours and bars. Bound values and messages show at once,
 * while the wave timer and the opening or closing of a screen need frames from the loop. The
 * fixture binds its upgrade service before a HUD opens, and the cells are reached through the
 * view, so OpenHud comes first in nearly every test.
 */
#include "game/modes/BattleHudTest.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/modes/horde/ui/HordeHudPresenter.h"
#include "game/modes/horde/ui/HordeHudView.h"
#include "game/modes/horde/ui/HordeUpgradeButtonView.h"
#include "game/modes/horde/ui/HordeUpgradeDetailPopupPresenter.h"
#include "game/modes/horde/ui/HordeUpgradeDetailPopupView.h"
#include "game/platform/time/IGameTimeService.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace {

using namespace Quellmark;
using Engine::Handle;
using Tavrik::Services::MainInstaller;
using Ui::HordeHudPresenter;
using Ui::HordeUpgradeDetailPopupPresenter;

// Upgrades whose levels, prices and effects the test sets; a buy only counts.
class ListedUpgrades final : public Contracts::IHordeUpgradeService
{
public:
    struct Entry
    {
        // These defaults also answer for a type the test didn't list: level 0 of 10, no effect and
        // no next price.
        std::int32_t Level = 0;
        std::int32_t Max = 10;
        float Percent = 0;
        std::optional<Contracts::HordeUpgradeCost> Next;
    };
    std::int32_t GetLevel(HordeUpgradeType type) const override { return Of(type).Level; }
    std::int32_t GetMaxLevel(HordeUpgradeType type) const override { return Of(type).Max; }
    float GetCumulativeEffectPercent(HordeUpgradeType type) const override { return Of(type).Percent; }
    std::optional<Contracts::HordeUpgradeCost> TryGetNextCost(HordeUpgradeType type) const override
    {
        return Of(type).Next;
    }
    // Returns false and leaves the level alone. A test that wants to show a purchase edits the
    // entry and publishes the message itself.
    bool TryUpgrade(HordeUpgradeType type) override
    {
        bought.push_back(type);
        return false;
    }
    void ResetAll() override {}

    // Returns a copy because the fallback entry is a temporary, and uses find so that a mere read
    // doesn't add an entry.
    Entry Of(HordeUpgradeType type) const
    {
        const auto found = entries.find(type);
        return found == entries.end() ? Entry{} : found->second;
    }
    std::map<HordeUpgradeType, Entry> entries;
    std::vector<HordeUpgradeType> bought;
};

// Gives the first match in search order, or an empty handle when no object with a T has that name.
// The tests here use the result at once, so the name must exist in the view.
template <typename T>
Handle<T> Named(Engine::SceneObject& root, std::string_view name)
{
    for (const auto& found : root.GetComponentsInChildren<T>(true))
        if (found->Owner().Name() == name)
            return found;
    return {};
}

class HordeHudTest : public Testing::BattleHudTest<HordeHudPresenter, Ui::HordeHudView>
{
protected:
    HordeHudTest()
        : BattleHudTest("de", {"common", "ui", "horde", "combatlog", "settings", "toast"})
    {
        // Members are initialised before the constructor body, so upgrades already exists here.
        // HUD and test share the one object, which is why entries edited later are seen by an open
        // HUD.
        MainInstaller::Bind<Contracts::IHordeUpgradeService>(
            std::static_pointer_cast<Contracts::IHordeUpgradeService>(upgrades));
    }

    // Cells follow a fixed order that the tests rely on: 0 is Unit, 1 Speed, 2 ManaRecovery and 3
    // Critical.
    Handle<Ui::HordeUpgradeButtonView> Cell(std::int32_t index) const { return view->GetUpgradeButton(index); }

    std::shared_ptr<ListedUpgrades> upgrades = std::make_shared<ListedUpgrades>();
};

TEST_F(HordeHudTest, WithoutItsViewTheBottomPanelStandsAtZero)
{
    auto root = Engine::SceneObject::Create("HordeHud");
    // The presenter is added to a bare object here, not opened by the service, so it has no view
    // to measure and must cope with that.
    EXPECT_EQ(root->AddComponent<HordeHudPresenter>()->BottomPanelSafeAreaOffsetY(), 0.0f);
    root->Destroy();
}

TEST_F(HordeHudTest, TheTimerCountsWholeSecondsUpBlinksFromFourAndReadsBossWhileABossWaveWaits)
{
    auto& wave = session->Wave();
    wave.WaveDurationSeconds = 10;
    // 10 - 5.8 leaves 4.2 seconds, which rounds up to 5 and is still white. At 6.1 below, 3.9 are
    // left, which shows as 4 and starts the blinking.
    wave.WaveElapsedSeconds = 5.8f;
    session->Wave().CurrentWaveIndex.SetValue(3);
    auto hud = OpenHud();
    const auto& timer = view->WaveTimerText();
    EXPECT_EQ(timer->Text(), "00:05");
    EXPECT_EQ(timer->Color(), Engine::Color::White());
    EXPECT_EQ(Named<Engine::Ui::Label>(view->Owner(), "Wave")->Text(), "WAVE 3");

    wave.WaveElapsedSeconds = 6.1f;
    loop.RunFrame();
    EXPECT_EQ(timer->Text(), "00:04");
    std::set<bool> reds;
    // Forty single frames are sampled, and the set keeps whether red was seen and whether another
    // colour was. Only both together prove a blink.
    for (int frame = 0; frame < 40; ++frame)
    {
        loop.RunFrames(1);
        reds.insert(timer->Color() == Engine::Color{1, 0, 0, 1});
    }
    EXPECT_EQ(reds.size(), 2u) << "it blinks between red and white";

    wave.AwaitingBossKill.SetValue(true);
    loop.RunFrame();
    // Waiting for the boss wins over the remaining time, and the colour is red.
    EXPECT_EQ(timer->Text(), "BOSS");
    EXPECT_EQ(timer->Color(), (Engine::Color{1, 0, 0, 1}));
    // The new times are set before the flag drops, so the next frame already has them: 125 seconds
    // read as 02:05.
    wave.WaveDurationSeconds = 125;
    wave.WaveElapsedSeconds = 0;
    wave.AwaitingBossKill.SetValue(false);
    loop.RunFrame();
    EXPECT_EQ(timer->Text(), "02:05");
    Screenshot("horde-hud");
}

TEST_F(HordeHudTest, TheBossBarFollowsTheLatestBossAndGoesWithItsDeath)
{
    auto hud = OpenHud();
    EXPECT_FALSE(view->BossHpRoot()->IsActiveSelf());
    auto first = board->Add(1, 1000);
    auto second = board->Add(2, 400);
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 1});
    // 250 of 1000 fills a quarter. No frame runs in between, so the bar has to follow the health
    // value directly.
    first->CurrentHp.SetValue(250);
    EXPECT_TRUE(view->BossHpRoot()->IsActiveSelf());
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 0.25f);

    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 2});
    // The second boss takes over the bar at its own full health, 400 of 400, though the first is
    // still alive at a quarter.
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 1.0f);
    // The first boss's health and death must no longer reach the bar, which now belongs to
    // instance 2.
    first->CurrentHp.SetValue(0);
    broker->Publish(EnemyDiedMessage{.InstanceId = 1, .IsBoss = true});
    EXPECT_TRUE(view->BossHpRoot()->IsActiveSelf());
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 1.0f);

    // An enemy the board no longer has shows nothing.
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 7});
    EXPECT_FALSE(view->BossHpRoot()->IsActiveSelf());
    // Brings the bar back for instance 2 first, as the unknown boss above hid it; otherwise the
    // next check would have nothing to leave standing.
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 2});
    broker->Publish(EnemyDiedMessage{.InstanceId = 5, .IsBoss = true});
    EXPECT_TRUE(view->BossHpRoot()->IsActiveSelf()) << "another boss's death leaves the bar";
    // A listed boss may die without the boss flag; its bar goes all the same.
    broker->Publish(EnemyDiedMessage{.InstanceId = 2, .IsBoss = false});
    EXPECT_FALSE(view->BossHpRoot()->IsActiveSelf());
    // 0 is the id for no boss shown.
    EXPECT_EQ(hud->ShownBossInstanceId(), 0);

    // Closed, the HUD hears no boss and no longer holds one.
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 2});
    service->CloseUi<HordeHudPresenter>();
    loop.RunFrames(2);
    EXPECT_EQ(hud->ShownBossInstanceId(), 0);
    // The health subscription must be gone as well as the message one: neither this change nor the
    // spawn below may bring the boss back.
    second->CurrentHp.SetValue(10);
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 2});
    EXPECT_EQ(hud->ShownBossInstanceId(), 0);
}

TEST_F(HordeHudTest, CellsShowLevelAndPriceAgainstTheHeldCurrencyAndBuyOnTap)
{
    upgrades->entries[HordeUpgradeType::Unit] = {
        .Level = 3, .Max = 10, .Percent = 15, .Next = Contracts::HordeUpgradeCost{120, UpgradeCurrencyType::Gas}};
    upgrades->entries[HordeUpgradeType::Speed] = {
        .Level = 1, .Max = 5, .Percent = 2.5f, .Next = Contracts::HordeUpgradeCost{60, UpgradeCurrencyType::Mineral}};
    upgrades->entries[HordeUpgradeType::Critical] = {.Level = 5, .Max = 5, .Percent = 7.5f, .Next = std::nullopt};
    // 100 gas falls short of Unit's 120, while 80 mineral covers Speed's 60, so one cell of each
    // colour is on show. Each price is compared with its own currency.
    session->Player().Gas.SetValue(100);
    session->Player().Mineral.SetValue(80);
    auto hud = OpenHud();
    ASSERT_EQ(view->UpgradeButtonCount(), 6);
    // Six cells are numbered 0 to 5, and an index past the end gives an empty handle.
    EXPECT_FALSE(view->GetUpgradeButton(6));

    EXPECT_EQ(Cell(0)->LevelText()->Text(), "Lv.3/10");
    EXPECT_EQ(Cell(0)->CostText()->Text(), "120");
    EXPECT_EQ(Cell(0)->CostText()->Color(), Ui::HordeUpgradeButtonView::InsufficientColor);
    EXPECT_TRUE(Cell(0)->UpgradeButton()->IsInteractable()) << "a price not met still takes the tap";
    EXPECT_EQ(Cell(1)->CostText()->Color(), Ui::HordeUpgradeButtonView::SufficientColor);
    // Without a next cost the cell reads MAX, hides the currency icon and refuses taps, unlike a
    // price that merely can't be met.
    EXPECT_EQ(Cell(3)->CostText()->Text(), "MAX");
    EXPECT_FALSE(Cell(3)->CostIcon()->Owner().IsActiveSelf());
    EXPECT_FALSE(Cell(3)->UpgradeButton()->IsInteractable());

    // The gas that arrives meets the price.
    session->Player().Gas.SetValue(150);
    EXPECT_EQ(Cell(0)->CostText()->Color(), Ui::HordeUpgradeButtonView::SufficientColor);

    // Tapped in reverse order, so the recorded list shows that each cell buys its own type.
    Cell(1)->UpgradeButton()->Click();
    Cell(0)->UpgradeButton()->Click();
    EXPECT_EQ(upgrades->bought, (std::vector{HordeUpgradeType::Speed, HordeUpgradeType::Unit}));

    // Changing the entry alone tells the HUD nothing; the purchase message is what makes the cell
    // read the level again.
    upgrades->entries[HordeUpgradeType::Unit].Level = 4;
    broker->Publish(HordeUpgradePurchasedMessage{.Type = HordeUpgradeType::Unit, .NewLevel = 4});
    EXPECT_EQ(Cell(0)->LevelText()->Text(), "Lv.4/10");

    service->CloseUi<HordeHudPresenter>();
    loop.RunFrames(2);
    // The cell object outlives the closing, so the tap does land on a button; it is the presenter
    // that must have let go of it.
    Cell(0)->UpgradeButton()->Click();
    EXPECT_EQ(upgrades->bought.size(), 2u) << "a closed HUD buys nothing";
}

// A cell's level stands clear of its round button's info badge.
TEST_F(HordeHudTest, ACellsLevelStandsClearOfTheInfoBadge)
{
    auto hud = OpenHud();
    const auto cell = Cell(0)->OwnerHandle();
    // Corners 0 and 2 lie opposite each other and serve as minimum and maximum, so the two
    // rectangles are compared in the same world space whatever their parents.
    const auto bounds = [&](const char* path) {
        const auto corners = cell->FindChild(path)->GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
        return Engine::Rect::FromMinMax({corners[0].X, corners[0].Y}, {corners[2].X, corners[2].Y});
    };
    EXPECT_FALSE(bounds("Buy/Level").Overlaps(bounds("Detail/Info")));
}

TEST_F(HordeHudTest, ASpeedTapCyclesTheStepsOrWithoutOneHoldsTheBattleForTheMembershipOffer)
{
    auto hud = OpenHud();
    auto speed = Named<Engine::Ui::Button>(view->Owner(), "Speed");
    speed->Click();
    EXPECT_EQ(time->SpeedStepIndex().Value(), 1);
    EXPECT_EQ(view->SpeedIcon()->Sprite(), view->SpeedIcons().back());
    time->SpeedStepIndex().SetValue(5);
    EXPECT_EQ(view->SpeedIcon()->Sprite(), view->SpeedIcons().back()) << "a step past the icons shows the last";

    // With no step above 0 allowed, a tap can't raise the speed. The step is put back to 0 so that
    // any change would show.
    time->MaxAllowed = 0;
    time->SpeedStepIndex().SetValue(0);
    speed->Click();
    loop.RunFrames(3);
    EXPECT_EQ(time->SpeedStepIndex().Value(), 0);
    // The count stays after a hold ends, so 1 here with no pauses left means that one hold was
    // taken and given back.
    EXPECT_EQ(time->requests, 1);
    // This build has no lobby, so no offer opens and the battle goes on at once.
    EXPECT_TRUE(time->pauses.empty());
}

TEST(HordeUpgradeDetailTest, TheEffectIsAWholePercentOrOneDecimal)
{
    // 2.25 is exact in binary and so a true tie at one decimal. It has to round up to 2.3, where
    // rounding half to even would give 2.2. Whole numbers drop the decimal altogether.
    const std::vector<std::pair<float, std::string>> cases{{10, "+10%"}, {7.5f, "+7.5%"}, {0.5f, "+0.5%"},
                                                           {0, "+0%"},   {15, "+15%"},    {2.25f, "+2.3%"}};
    for (const auto& [percent, shown] : cases)
        EXPECT_EQ(HordeUpgradeDetailPopupPresenter::FormatEffectPercent(percent), shown) << percent;
}

TEST_F(HordeHudTest, TheDetailTellsTheUpgradeAsItStoodAndHoldsOnePauseWhileOpen)
{
    // There is no next price here, and the detail must open all the same.
    upgrades->entries[HordeUpgradeType::ManaRecovery] = {.Level = 2, .Max = 8, .Percent = 12.5f, .Next = {}};
    auto hud = OpenHud();
    Cell(2)->DetailButton()->Click();
    loop.RunFrames(10);
    auto popup = service->GetUi<HordeUpgradeDetailPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    auto detail = popup->Owner().GetComponent<Ui::HordeUpgradeDetailPopupView>();
    EXPECT_EQ(detail->ValueText()->Text(), "+12.5%");
    // The expected text comes from the same localization with the level filled in, so the check
    // holds whatever the wording of the language.
    EXPECT_EQ(detail->CurrentLevelText()->Text(),
              localization->Get(LocalizationKeys::HordeUpgradeDetailCurrentLevel, std::array{Engine::FormatArg(2)}));
    EXPECT_EQ(detail->MaxLevelText()->Text(),
              localization->Get(LocalizationKeys::HordeUpgradeDetailMaxLevel, std::array{Engine::FormatArg(8)}));
    EXPECT_EQ(time->pauses.size(), 1u);
    Screenshot("horde-upgrade-detail");

    service->CloseUi<HordeUpgradeDetailPopupPresenter>();
    // The second close must do nothing: the pause is released once, which the count of 1 below
    // proves. A second release could end a pause held by something else.
    service->CloseUi<HordeUpgradeDetailPopupPresenter>();
    loop.RunFrames(10);
    EXPECT_TRUE(time->pauses.empty());
    EXPECT_EQ(time->releases, 1);
}

} // namespace

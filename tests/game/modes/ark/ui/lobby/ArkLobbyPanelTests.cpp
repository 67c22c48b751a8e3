// The Ark lobby's panel: the intro's ban box, the stage gauges, the door captions, the badges, the tech
// power and the next reward.
#include "game/modes/ark/ui/lobby/ArkLobbyTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/messages/EventMessages.h"
#include "game/modes/ark/ArkSlotStubs.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Quellmark::StageRewardType;
using Quellmark::Ui::ArkLobbyPresenter;
using Tavrik::Services::MainInstaller;
using Testing::ArkLobbyTest;

// Counts the red-dot refreshes that the lobby asks of it; its patrol has nothing to pay.
class SetStats final : public Quellmark::Modes::IArkStatService
{
public:
    std::int32_t UpgradeLevel() const override { return 1; }
    std::int32_t TechPower() const override { return power; }
    std::int32_t ModuleTechPowerBonus() const override { return 0; }
    std::int32_t BunkerMaxHp() const override { return 1000; }
    std::int32_t power = 1200;
};

class CountedPatrol final : public Quellmark::Modes::IArkPatrolService
{
public:
    std::int32_t MaxAccumulationHours() const override { return 8; }
    std::int32_t MaxFastCharges() const override { return 4; }
    float FastChargeIntervalHours() const override { return 1.0f; }
    bool IsFastAdRequired() const override { return false; }
    bool HasClaimableRewards() const override { return false; }
    void InitializeForSeason(Engine::DateTime) override {}
    Quellmark::ArkPatrolStatus GetStatus() override { return {}; }
    std::vector<Quellmark::ArkGrantedReward> CalculateAccumulatedRewards() const override { return {}; }
    std::vector<Quellmark::ArkGrantedReward> CalculateHourlyRewards() const override { return {}; }
    Quellmark::ArkPatrolClaimResult ClaimAccumulated() override { return {}; }
    Engine::Task<Quellmark::ArkPatrolClaimResult> ExecuteFastAsync() override
    {
        co_return Quellmark::ArkPatrolClaimResult{};
    }
    void RefreshRedDot() override { ++redDots; }

    int redDots = 0;
};

// A deck of the bunker alone, its other positions locked for good; counts the red-dot refreshes.
class CountedSlots final : public Testing::ArkStubSlots
{
public:
    CountedSlots() { Unlocked = {2}; }
    void RefreshSlotUnlockRedDot() override { ++redDots; }

    int redDots = 0;
};

// The ban box closes up to the rows it shows and the reward box follows it; both rows bring back the
// box as laid out.
TEST_F(ArkLobbyTest, TheBanBoxTakesTheHeightOfTheRowsItShows)
{
    auto lobby = Open();
    season->Answer(true, true, false);
    loop.RunFrames(4);
    ASSERT_EQ(Shown(), Panel::Intro);
    const auto panel = view->IntroPanelView();
    const auto box = panel->Owner().FindChild("Bans")->GetComponent<Engine::Ui::RectTransform>();
    const auto rewards = panel->Owner().FindChild("Rewards")->GetComponent<Engine::Ui::RectTransform>();
    const auto units = panel->Owner().FindChild("Bans/Units");
    const auto modules = panel->Owner().FindChild("Bans/Modules");
    const std::vector<std::tuple<std::int32_t, std::string, std::string>> oneModule{{7, "", "Module"}};
    const std::vector<std::tuple<std::int32_t, std::string, std::string>> noModule;

    panel->SetBans({3, 5}, oneModule);
    const float fullHeight = box->Size().Y;
    const float fullGap = box->AnchoredPosition().Y - fullHeight - rewards->AnchoredPosition().Y;
    const float unitsY = units->GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().Y;

    panel->SetBans({3}, noModule);
    const float oneRowHeight = box->Size().Y;
    EXPECT_LT(oneRowHeight, fullHeight);
    EXPECT_TRUE(units->IsActiveSelf());
    EXPECT_FALSE(modules->IsActiveSelf());
    EXPECT_FLOAT_EQ(box->AnchoredPosition().Y - oneRowHeight - rewards->AnchoredPosition().Y, fullGap);

    panel->SetBans({}, oneModule);
    EXPECT_FLOAT_EQ(box->Size().Y, oneRowHeight);
    EXPECT_FALSE(units->IsActiveSelf());
    EXPECT_FLOAT_EQ(modules->GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().Y, unitsY);

    panel->SetBans({3}, oneModule);
    EXPECT_FLOAT_EQ(box->Size().Y, fullHeight);
    EXPECT_TRUE(units->IsActiveSelf() && modules->IsActiveSelf());
    EXPECT_FLOAT_EQ(box->AnchoredPosition().Y - fullHeight - rewards->AnchoredPosition().Y, fullGap);
}

// The sub gauge counts the stages towards the next reward within its range; the main gauge's width is
// the share of the rewards claimed, of the width the layout gives it.
TEST_F(ArkLobbyTest, ThePanelsGaugesKeepTheirRangesAndTheMainGaugeTheLaidOutWidth)
{
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(4);
    ASSERT_EQ(Shown(), Panel::Lobby);
    const auto& panel = view->PanelView();
    const auto slider =
        panel->Owner().FindChild("Stage/RewardBox/Gauge/SubBar/Sub")->GetComponent<Engine::Ui::Slider>();
    ASSERT_TRUE(slider);
    panel->SetStageProgress(0, 10, 4, 4);
    const float full = panel->MainStageGaugeWidth();
    ASSERT_GT(full, 0.0f);

    struct Case
    {
        std::int32_t cleared, next, claimed, total;
        float max, value, width;
    };
    const std::vector<Case> cases{{5, 0, 2, 0, 1, 0, 0},
                                  {-3, 10, -1, 4, 10, 0, 0},
                                  {3, 10, 9, 4, 10, 3, 1},
                                  {4, 10, 1, 4, 10, 4, 0.25f},
                                  {12, 10, 2, 4, 10, 10, 0.5f}};
    for (const auto& c : cases)
    {
        panel->SetStageProgress(c.cleared, c.next, c.claimed, c.total);
        EXPECT_FLOAT_EQ(slider->MinValue(), 0.0f);
        EXPECT_FLOAT_EQ(slider->MaxValue(), c.max) << c.cleared << " of " << c.next;
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.cleared << " of " << c.next;
        EXPECT_FLOAT_EQ(panel->MainStageGaugeWidth(), full * c.width) << c.claimed << " of " << c.total;
    }
}

// Each door under the stage names itself on one line that keeps clear of its button's dark outline (10 units), in every
// language: German's "Belohnungen" among them.
TEST_F(ArkLobbyTest, TheDoorCaptionsKeepClearOfTheirButtonsOutlines)
{
    constexpr float Margin = 12;
    season->entered = true;
    // A phone's window, whose pixels the type is laid out on.
    ui.SetDrawableSize({540, 960});
    for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
    {
        SCOPED_TRACE(language);
        UseLanguage(language);
        auto lobby = Open();
        season->Answer(true, false, false);
        loop.RunFrames(4);
        ASSERT_EQ(Shown(), Panel::Lobby);
        for (const char* door :
             {"patrolButton", "rankingButton", "shopButton", "rewardListButton", "attackPowerButton"})
        {
            SCOPED_TRACE(door);
            const Engine::SceneObject* button = nullptr;
            for (const auto& rect : view->Owner().GetComponentsInChildren<Engine::Ui::RectTransform>(true))
                if (rect->Owner().Id() == door)
                    button = &rect->Owner();
            ASSERT_TRUE(button);
            const auto caption = button->FindChild("Caption")->GetComponent<Engine::Ui::Label>();
            const auto& layout = caption->Layout();
            ASSERT_EQ(layout.Lines.size(), 1u) << caption->Text();
            EXPECT_FALSE(layout.Overflowing) << caption->Text();
            const float width = button->GetComponent<Engine::Ui::RectTransform>()->Size().X;
            EXPECT_LE(layout.Lines[0].Width, width - 2 * Margin) << caption->Text();
        }
        // The next language's lobby is built anew, with the next texts.
        service->CloseUi<ArkLobbyPresenter>();
        loop.RunFrames(30);
        service->UnloadUi<ArkLobbyPresenter>();
        loop.RunFrames(2);
    }
    ui.SetDrawableSize({1080, 1920});
}

// The patrol's and the deck's badges are worked out again whenever the lobby redraws.
TEST_F(ArkLobbyTest, TheLobbyRedrawsThePatrolAndTheSlotUnlockBadges)
{
    const auto patrol = std::make_shared<CountedPatrol>();
    const auto slots = std::make_shared<CountedSlots>();
    MainInstaller::Bind<Quellmark::Modes::IArkPatrolService>(
        std::static_pointer_cast<Quellmark::Modes::IArkPatrolService>(patrol));
    MainInstaller::Bind<Quellmark::Modes::IArkUnitSlotService>(
        std::static_pointer_cast<Quellmark::Modes::IArkUnitSlotService>(slots));
    season->entered = true;
    Open();
    season->Answer(true, false, false);
    loop.RunFrames(5);
    ASSERT_EQ(Shown(), Panel::Lobby);
    EXPECT_GE(patrol->redDots, 1);
    EXPECT_GE(slots->redDots, 1);
}

// An upgrade bought while the lobby is open shows the new tech power on its panel.
TEST_F(ArkLobbyTest, AnUpgradeShowsTheNewTechPowerOnTheOpenPanel)
{
    const auto broker = std::make_shared<Tavrik::Services::MessageBrokerService>();
    MainInstaller::Clean<Tavrik::Services::IMessageBrokerService>();
    MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
        std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
    const auto stats = std::make_shared<SetStats>();
    MainInstaller::Bind<Quellmark::Modes::IArkStatService>(
        std::static_pointer_cast<Quellmark::Modes::IArkStatService>(stats));
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(5);
    ASSERT_EQ(Shown(), Panel::Lobby);
    const auto& label = view->PanelView()->AttackPowerText();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "1200");
    stats->power = 1350;
    broker->Publish(Quellmark::ArkStatUpgradedMessage{.NewLevel = 2});
    EXPECT_EQ(label->Text(), "1350");
}

// A tap on the next reward's icon opens its detail.
TEST_F(ArkLobbyTest, ATapOnTheNextRewardOpensItsDetail)
{
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(5);
    ASSERT_EQ(Shown(), Panel::Lobby);
    Quellmark::RewardItem gold;
    gold.Type = StageRewardType::Gold;
    gold.Amount = 300;
    const auto& panel = view->PanelView();
    panel->SetNextReward(gold);
    const auto& icon = panel->NextRewardIcon();
    ASSERT_TRUE(icon);
    icon->Owner().FindChild("Tap")->GetComponent<Engine::Ui::Button>()->Click();
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::ItemDetailPopupPresenter>(); ++i)
        loop.RunFrame();
    ASSERT_TRUE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());
    EXPECT_EQ(service->GetUi<Quellmark::ItemDetailPopupPresenter>()->Data().Type, StageRewardType::Gold);
}

} // namespace

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IRandomBoxDetailPopup.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardSlotView.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardView.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardItemView.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardListView.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// Records the boxes whose detail a tap opened.
class RecordingBoxDetail final : public Contracts::IRandomBoxDetailPopup
{
public:
    void Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen) override
    {
        opened.push_back("box " + std::to_string(boxId) + " x" + std::to_string(displayAmount) +
                         (allowOpen ? " open" : ""));
    }

    std::vector<std::string> opened;
};

void TapIcon(const Engine::Handle<CurrencyIconView>& icon)
{
    ASSERT_TRUE(icon);
    auto tap = icon->Owner().FindChild("Tap");
    ASSERT_TRUE(tap);
    tap->GetComponent<Engine::Ui::Button>()->Click();
}

class LuckyMinionEventScreenTest : public Testing::KitScreenTest
{
protected:
    LuckyMinionEventScreenTest()
    {
        UseRewardIcons();
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "luckyminion"});
        Testing::MainInstaller::Clean<ILocalizationService>();
        Testing::MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(localization));
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        lucky.Record().TutorialSeenSeason = 1;
        event->AddTickets(3);
        Testing::MainInstaller::Bind<ILuckyMinionEventService>(
            std::static_pointer_cast<ILuckyMinionEventService>(event));
    }

    // The event goes before the player's profile that it observes.
    ~LuckyMinionEventScreenTest() override { Testing::MainInstaller::Clean<ILuckyMinionEventService>(); }

    Engine::Handle<Ui::LuckyMinionEventPresenter> Open()
    {
        (void)service->OpenUiAsync<Ui::LuckyMinionEventPresenter>();
        loop.RunFrames(10);
        return service->GetUi<Ui::LuckyMinionEventPresenter>();
    }

    static Engine::Handle<Engine::Ui::Button> SpinButton(const Engine::Handle<Ui::LuckyMinionEventPresenter>& screen)
    {
        auto board = screen->Owner().GetComponentInChildren<Ui::LuckyMinionBoardView>();
        return board ? board->SpinButton() : Engine::Handle<Engine::Ui::Button>();
    }

    Testing::LuckyMinionFixture lucky;
    std::shared_ptr<LuckyMinionService> event = lucky.StartEvent();
};

TEST_F(LuckyMinionEventScreenTest, AScreenClosedMidSpinKeepsTheRewardsAndFreesItsButtons)
{
    auto screen = Open();
    ASSERT_TRUE(screen);
    auto spin = SpinButton(screen);
    ASSERT_TRUE(spin);
    spin->Click();
    loop.RunFrames(30);
    ASSERT_TRUE(screen->IsSpinning());
    EXPECT_EQ(event->Tickets(), 2) << "the ticket goes as the spin starts";
    EXPECT_FALSE(spin->IsInteractable());

    service->CloseUi<Ui::LuckyMinionEventPresenter>();
    loop.RunFrames(20);
    EXPECT_FALSE(screen->IsSpinning());
    EXPECT_TRUE(spin->IsInteractable());
    EXPECT_FALSE(service->IsVisible<RewardPopupPresenter>()) << "no popup for a closed screen";
    EXPECT_EQ(lucky.granter.Bundles.size(), 1u) << "the spin's reward stays granted";

    screen = Open();
    ASSERT_TRUE(screen);
    SpinButton(screen)->Click();
    loop.RunFrames(5);
    EXPECT_TRUE(screen->IsSpinning()) << "the next opening spins again";
    EXPECT_EQ(event->Tickets(), 1);
}

TEST_F(LuckyMinionEventScreenTest, ABoxOnTheBoardOrAMilestoneOpensTheBoxDetail)
{
    auto boxes = std::make_shared<RecordingBoxDetail>();
    Testing::MainInstaller::Bind<Contracts::IRandomBoxDetailPopup>(
        std::static_pointer_cast<Contracts::IRandomBoxDetailPopup>(boxes));
    lucky.SetSlots({Testing::LuckyMinionFixture::Slot(1, 0, StageRewardType::Gem, 3000, 1),
                    Testing::LuckyMinionFixture::Slot(2, 1, StageRewardType::None, 1, 99, 5)});
    lucky.SetMilestones(
        {{.Id = 1, .RequiredSpins = 10, .RewardType = StageRewardType::None, .RewardAmount = 2, .RandomBoxId = 6}});
    // The milestones are read as the event starts.
    event = lucky.StartEvent();
    Testing::MainInstaller::Clean<ILuckyMinionEventService>();
    Testing::MainInstaller::Bind<ILuckyMinionEventService>(std::static_pointer_cast<ILuckyMinionEventService>(event));
    auto screen = Open();
    ASSERT_TRUE(screen);
    auto board = screen->Owner().GetComponentInChildren<Ui::LuckyMinionBoardView>();
    ASSERT_TRUE(board);
    TapIcon(board->Slots()[1]->Icon());
    TapIcon(board->Slots()[0]->Icon());
    auto milestones = screen->Owner().GetComponentInChildren<Ui::LuckyMinionProgressRewardListView>();
    ASSERT_TRUE(milestones);
    ASSERT_EQ(milestones->Items().size(), 1u);
    TapIcon(milestones->Items()[0]->Icon());
    EXPECT_EQ(boxes->opened, (std::vector<std::string>{"box 5 x-1", "box 6 x-1"})) << "the gem slot opens no box";
    Testing::MainInstaller::Clean<Contracts::IRandomBoxDetailPopup>();
}

} // namespace

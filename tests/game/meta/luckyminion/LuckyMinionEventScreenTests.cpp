#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardView.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventPresenter.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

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

} // namespace

/*
 * Checks the mail list cell and the mail detail popup as live UI: the fixture builds them from the
 * catalog, drives them with frames and clicks, and reads back what is shown. Opening a view is
 * asynchronous, so a helper starts it, runs the frame loop and hands back an empty handle or null
 * when the view isn't there in time. Tests therefore assert on that result before they touch it.
 * Clicks reach the tests through callbacks that collect mail ids.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/IUiService.h"
#include "game/meta/mail/ui/MailCellView.h"
#include "game/meta/mail/ui/MailDetailPopupPresenter.h"
#include "game/meta/mail/ui/MailDetailPopupView.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/feedback/UnreadDotView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

class MailViewsTest : public Testing::KitScreenTest
{
protected:
    MailViewsTest()
    {
        // Localization is cleaned before it is bound again, so that lookups resolve to the
        // instance kept in this fixture. The popup test compares its button text with that same
        // instance.
        UseRewardIcons();
        localization = std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "mail"});
        Testing::MainInstaller::Clean<ILocalizationService>();
        Testing::MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(localization));
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
    }

    Engine::Handle<Ui::MailCellView> MakeCell()
    {
        auto instance = catalog->InstantiateAsync("lobby/MailCell");
        // Five frames are the whole budget for the load; a cell that isn't ready by then comes
        // back as an empty handle instead of blocking the test.
        loop.RunFrames(5);
        if (!instance.IsCompleted())
            return {};
        return instance.Result()->GetComponent<Ui::MailCellView>();
    }

    Ui::MailDetailPopupView* OpenDetail(Ui::MailDetailPopupData data)
    {
        (void)service->OpenUiAsync<Ui::MailDetailPopupPresenter>(std::move(data));
        loop.RunFrames(10);
        if (!service->IsVisible<Ui::MailDetailPopupPresenter>())
            return nullptr;
        return service->GetUi<Ui::MailDetailPopupPresenter>()->Owner().GetComponent<Ui::MailDetailPopupView>().TryGet();
    }

    static RewardItem Reward(StageRewardType type, std::int32_t amount)
    {
        RewardItem item;
        item.Type = type;
        item.Amount = amount;
        return item;
    }

    // A missing part counts as not shown. Only the part's own active flag is read, so an inactive
    // parent makes no difference here.
    static bool Shown(const Engine::Handle<Engine::SceneObject>& part) { return part && part->IsActiveSelf(); }
};

TEST_F(MailViewsTest, ACellDimsFinishedMailAndItsDotBreathesUntilItIsTapped)
{
    auto cell = MakeCell();
    ASSERT_TRUE(cell);
    // A read letter is done with: dimmed, the plain icon, no dot.
    cell->Bind("m1", "Patch notes", "", false, false, true);
    EXPECT_TRUE(Shown(cell->ReceivedDimmed()));
    EXPECT_TRUE(Shown(cell->NormalIcon()));
    EXPECT_FALSE(Shown(cell->RewardIcon()));
    EXPECT_FALSE(cell->UnreadDot()->IsLit());

    // A gift is done with once received, read or not; unread, its dot breathes also while paused.
    cell->Bind("m2", "Supply drop", "2027-01-08 16:00", true, true, false);
    EXPECT_TRUE(Shown(cell->ReceivedDimmed()));
    EXPECT_TRUE(Shown(cell->RewardIcon()));
    EXPECT_TRUE(cell->UnreadDot()->IsLit());
    // At time scale 0 an animation on scaled time would stand still, so a dot that still grows
    // past 0.74 shows that the pulse runs on unscaled time.
    loop.SetTimeScale(0.0f);
    loop.RunFrames(27);
    EXPECT_GT(cell->UnreadDot()->Dot()->Transform().LocalScale().X, 0.74f);
    loop.SetTimeScale(1.0f);

    std::vector<std::string> tapped;
    Engine::LifetimeToken listener;
    // The listener token is declared after the vector its callback writes to, so it is destroyed
    // first.
    cell->MainClicked().Add({listener, [&tapped](const std::string& uuid) { tapped.push_back(uuid); }});
    cell->MainButton()->Click();
    EXPECT_EQ(tapped, (std::vector<std::string>{"m2"}));
    EXPECT_FALSE(cell->UnreadDot()->IsLit()) << "the dot goes out before the server hears of the read";
    // The tap can come in the middle of a pulse, so the scale has to return to its base value and
    // not stay where the animation stopped.
    EXPECT_FLOAT_EQ(cell->UnreadDot()->Dot()->Transform().LocalScale().X, UnreadDotView::BaseScale);

    // An unread gift not yet received is not dimmed.
    cell->Bind("m3", "Welcome", "", true, false, false);
    EXPECT_FALSE(Shown(cell->ReceivedDimmed()));
    // The same cell had its dot put out by the tap on m2; binding new mail lights it again, so a
    // reused cell carries nothing over.
    EXPECT_TRUE(cell->UnreadDot()->IsLit());
}

// Runs the popup once with receivable mail and once without. Both show the same rewards, but only
// the first reports "m1" through OnReceive; the second has a confirm label and just closes. Each
// round needs the popup of the round before to be gone, which the last check in the loop covers.
TEST_F(MailViewsTest, TheDetailShowsRewardsAboveZeroAndItsButtonReceivesOnlyReceivableMail)
{
    struct Case
    {
        bool Receivable;
        std::string Label;
        std::vector<std::string> Received;
    };
    for (const auto& [receivable, label, expected] : {Case{true, std::string(LocalizationKeys::MailReceive), {"m1"}},
                                                      Case{false, std::string(LocalizationKeys::CommonConfirm), {}}})
    {
        std::vector<std::string> received;
        Engine::LifetimeToken listener;
        // 500 gold and 0 gems go in, so exactly one icon is expected, and the section stays
        // visible because of the gold.
        auto* view = OpenDetail({
            .Title = "Supply drop",
            .Content = "Gold for the next battles.",
            .Rewards = {Reward(StageRewardType::Gold, 500), Reward(StageRewardType::Gem, 0)},
            .Receivable = receivable,
            .MailUuid = "m1",
            .OnReceive = {listener, [&received](const std::string& uuid) { received.push_back(uuid); }},
            .OnClosed = {},
        });
        ASSERT_TRUE(view);
        EXPECT_EQ(view->RewardIcons().size(), 1u) << "an amount of 0 gets no icon";
        for (const auto& icon : view->RewardIcons())
        {
            EXPECT_TRUE(icon->Clicked.IsEmpty()) << "a currency tap opens no detail here";
            EXPECT_EQ(icon->SkinClicked.Count(), 1u) << "a skin tap opens the skin detail";
        }
        EXPECT_TRUE(Shown(view->RewardSection()));
        EXPECT_EQ(view->ReceiveButtonText()->Text(), localization->Get(label));
        view->ReceiveButton()->Click();
        // Closing takes frames too, so visibility is read only after the loop has run.
        loop.RunFrames(30);
        EXPECT_EQ(received, expected);
        EXPECT_FALSE(service->IsVisible<Ui::MailDetailPopupPresenter>()) << "the button closes in every case";
    }

    // Rewards is left at its default, an empty list, which is what hides the section below.
    Ui::MailDetailPopupData letter;
    letter.Content = "The mailbox has opened.";
    letter.MailUuid = "m2";
    auto* view = OpenDetail(std::move(letter));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->RewardIcons().empty());
    EXPECT_FALSE(Shown(view->RewardSection())) << "a mail without rewards hides the reward section";
}

} // namespace

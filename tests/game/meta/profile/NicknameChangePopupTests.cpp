/*
 * Checks that the nickname popup sends one change at a time. The fake profile service records the
 * names sent to it and returns a task that stays open until the test sets its result, so the popup
 * can be examined between a tap and its answer. The fixture binds that fake, the texts and the UI
 * service first, because the popup is opened through the UI service afterwards.
 */
#include "engine/async/CompletionSource.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "game/meta/profile/ProfileService.h"
#include "game/meta/profile/ui/NicknameChangePopupPresenter.h"
#include "game/meta/profile/ui/NicknameChangePopupView.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// Holds every change open until the test answers it.
class HeldProfileService final : public IProfileService
{
public:
    Engine::Task<bool> ChangeNicknameAsync(std::string newNickname) override
    {
        Sent.push_back(std::move(newNickname));
        // A fresh source for each call: the test can answer the latest change, and a source
        // already completed could not carry a second answer.
        Answer = Engine::CompletionSource<bool>();
        return Answer.Task();
    }
    bool IsFirstNicknameChangeFree() const override { return ChangeCount == 0; }
    std::int32_t NicknameChangeCost() const override { return ChangeCount == 0 ? 0 : 200; }
    Engine::Task<> FinishPendingAsync() override { co_return; }

    std::vector<std::string> Sent;
    Engine::CompletionSource<bool> Answer;
    std::int32_t ChangeCount = 0;
};

class NicknameChangePopupTest : public Testing::KitScreenTest
{
protected:
    NicknameChangePopupTest()
    {
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "profile"});
        Testing::MainInstaller::Clean<ILocalizationService>();
        Testing::MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(localization));
        Testing::MainInstaller::Bind<IProfileService>(std::static_pointer_cast<IProfileService>(profile));
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
    }

    std::shared_ptr<HeldProfileService> profile = std::make_shared<HeldProfileService>();
};

// A second tap while a change is on its way would send a second change, and charge 200 gems behind a
// label that still reads free.
TEST_F(NicknameChangePopupTest, TapsWhileAChangeIsOnItsWaySendNothingMore)
{
    (void)service->OpenUiAsync<Ui::NicknameChangePopupPresenter>();
    loop.RunFrames(10);
    auto popup = service->GetUi<Ui::NicknameChangePopupPresenter>();
    ASSERT_TRUE(popup);
    auto view = popup->Owner().GetComponent<Ui::NicknameChangePopupView>();
    ASSERT_TRUE(view);
    auto button = view->ChangeButton();

    popup->OnChangeClicked();
    // The second tap comes in the same frame as the first, the third after two frames, so the
    // block must hold from the moment of the tap.
    popup->OnChangeClicked();
    loop.RunFrames(2);
    popup->OnChangeClicked();
    EXPECT_EQ(profile->Sent.size(), 1u);
    EXPECT_TRUE(popup->IsChangePending());
    EXPECT_FALSE(button->IsInteractable());

    // Raised before the answer, so that whatever the popup reads when it resumes is already the
    // paid state, with a cost of 200.
    profile->ChangeCount = 1;
    profile->Answer.TrySetResult(true);
    loop.RunFrames(2);
    EXPECT_FALSE(popup->IsChangePending());
    EXPECT_TRUE(button->IsInteractable());
    popup->OnChangeClicked();
    EXPECT_EQ(profile->Sent.size(), 2u) << "once answered, the next tap sends the next change";
    // Closes the second change, so that no open task outlives the test.
    profile->Answer.TrySetResult(false);
    loop.RunFrames(2);
}

} // namespace

/*
 * Opens the network retry popup through the UI service and checks its texts and its answers to
 * taps. Each test fills a data object, opens the popup with it and then works on the view that the
 * fixture keeps. The texts come from the localization service or the data, or from built-in ones
 * when no service is bound. Closing a popup does not unload it, so a test that wants a new one
 * unloads it itself.
 */
#include "KitScreenTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::NetworkRetryPopupData;
using Quellmark::NetworkRetryPopupPresenter;
using Quellmark::NetworkRetryPopupView;

class NetworkRetryPopupTest : public Testing::KitScreenTest
{
protected:
    // Runs at most ten frames until the opening task completes, so a popup that does not open
    // cannot hang the test. The 40 frames after that give the entrance time to finish before the
    // test taps or takes a picture. The view is stored anew on each call.
    Handle<NetworkRetryPopupPresenter> Open(NetworkRetryPopupData data)
    {
        auto open = service->OpenUiAsync<NetworkRetryPopupPresenter>(std::move(data));
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<NetworkRetryPopupView>();
        loop.RunFrames(40);
        return popup;
    }
    static std::string Caption(const Handle<Engine::Ui::Button>& button)
    {
        return button->Owner().FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text();
    }

    Handle<NetworkRetryPopupView> view;
};

TEST_F(NetworkRetryPopupTest, AsksInEachLanguageWithTheCancelButtonOnlyWhenAskedFor)
{
    for (const char* code : {"ko", "de"})
    {
        // The language has to be set before the message is read and the popup opens, as both take
        // their texts from it.
        UseLanguage(code);
        NetworkRetryPopupData data;
        data.Message = localization->Get(Quellmark::LocalizationKeys::NetworkRetryMessage);
        data.ShowCancel = true;
        auto popup = Open(data);
        EXPECT_EQ(Caption(view->RetryButton()), localization->Get(Quellmark::LocalizationKeys::NetworkRetryButton));
        EXPECT_EQ(Caption(view->CancelButton()), localization->Get(Quellmark::LocalizationKeys::CommonCancel));
        Screenshot(std::string("kit-network-retry-") + code);
        view->CancelButton()->Click();
        EXPECT_FALSE(popup->IsOpen());
        // Unloads the popup of this language, so the next pass does not get it back with the old
        // captions.
        service->UnloadUi<NetworkRetryPopupPresenter>();
        loop.RunFrames(2);
    }
    // The cancel button is off unless asked for, yet its own label is still applied to the hidden
    // button.
    NetworkRetryPopupData hidden;
    hidden.CancelLabel = "Quit";
    Open(hidden);
    EXPECT_FALSE(view->CancelButton()->Owner().IsActiveSelf());
    EXPECT_EQ(Caption(view->CancelButton()), "Quit");
}

TEST_F(NetworkRetryPopupTest, AskedBeforeTheTextsAreLoadedItReadsTheStartUpsOwnTextsAndNoKeys)
{
    // Without a bound service there is nothing to look a key up in, and the popup has to show its
    // own Korean texts instead of raw keys.
    Tavrik::Services::MainInstaller::Clean<Quellmark::ILocalizationService>();
    NetworkRetryPopupData data;
    data.ShowCancel = true;
    auto popup = Open(data);
    EXPECT_EQ(popup->Owner().GetComponent<Quellmark::PopupFrame>()->Title()->Text(), "연결 오류");
    EXPECT_EQ(Caption(view->RetryButton()), "다시 시도");
    EXPECT_EQ(Caption(view->CancelButton()), "취소");
}

TEST_F(NetworkRetryPopupTest, OpenedTwiceATapRunsItsAnswerOnce)
{
    Engine::LifetimeToken life;
    int retries = 0;
    NetworkRetryPopupData data;
    data.OnRetry = {life, [&retries] { ++retries; }};
    auto popup = Open(data);
    view->RetryButton()->Click();
    EXPECT_FALSE(popup->IsOpen());
    loop.RunFrames(2);
    // The popup was closed but not unloaded before this. If the first opening's answer were still
    // attached, the second tap would run two answers and the count would reach 3.
    popup = Open(data);
    view->RetryButton()->Click();
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(popup->IsOpen());
}

} // namespace

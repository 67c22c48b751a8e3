// The common message popup as the game builds it: the real template, art, theme and texts, opened
// through the UI service.

#include "KitScreenTest.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::CommonMessagePopupData;
using Quellmark::CommonMessagePopupPresenter;
using Quellmark::CommonMessagePopupView;

class CommonMessagePopupTest : public Testing::KitScreenTest
{
protected:
    // Runs up to ten frames until the popup is open, then points `view` at its view. A later call
    // replaces `view`, so button checks apply to the popup opened last.
    Handle<CommonMessagePopupPresenter> Open(CommonMessagePopupData data)
    {
        auto open = service->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<CommonMessagePopupView>();
        // The entrance plays on real time.
        loop.RunFrames(40);
        return popup;
    }

    std::string Caption(const Handle<Engine::Ui::Button>& button) const
    {
        return button->Owner().FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text();
    }

    Handle<CommonMessagePopupView> view;
};

TEST_F(CommonMessagePopupTest, ShowsItsTextsAndKeepsTheTemplateCaptionsForEmptyOnes)
{
    // ConfirmText and CancelText stay unset in this loop, so the expected captions are the common
    // confirm and cancel texts of the language in use.
    for (const char* code : {"ko", "de"})
    {
        UseLanguage(code);
        CommonMessagePopupData data;
        data.Title = localization->Get(Quellmark::LocalizationKeys::LanguageSuggestTitle);
        data.Message = localization->Get(Quellmark::LocalizationKeys::NetworkRetryMessage);
        data.ShowCancel = true;
        auto popup = Open(data);
        EXPECT_EQ(view->TitleText()->Text(), localization->Get(Quellmark::LocalizationKeys::LanguageSuggestTitle));
        EXPECT_EQ(Caption(view->ConfirmButton()), localization->Get(Quellmark::LocalizationKeys::CommonConfirm));
        EXPECT_EQ(Caption(view->CancelButton()), localization->Get(Quellmark::LocalizationKeys::CommonCancel));
        EXPECT_TRUE(view->CancelButton()->Owner().IsActiveSelf());
        Screenshot(std::string("kit-common-message-") + code);
        // No KeepOpen flag is set here, so the cancel tap closes the popup at once, with no frame
        // run in between.
        view->CancelButton()->Click();
        EXPECT_FALSE(popup->IsOpen());
        // The popup is unloaded, not just closed, so the second language does not start from the
        // instance that showed the first.
        service->UnloadUi<CommonMessagePopupPresenter>();
        loop.RunFrames(2);
    }
}

TEST_F(CommonMessagePopupTest, ButtonsRunTheirCallbacksAndCloseUnlessToldToStay)
{
    Engine::LifetimeToken life;
    int confirms = 0;
    int cancels = 0;
    CommonMessagePopupData data;
    data.Title = "t";
    data.Message = "m";
    data.ConfirmText = "Go";
    data.CloseOnBackground = true;
    data.KeepOpenOnCancel = true;
    data.KeepOpenOnConfirm = true;
    data.OnConfirm = {life, [&confirms] { ++confirms; }};
    data.OnCancel = {life, [&cancels] { ++cancels; }};
    auto popup = Open(data);
    EXPECT_EQ(Caption(view->ConfirmButton()), "Go");
    // ShowCancel was left unset, so the button is hidden. Calling Click on it further down still
    // runs its callback, which lets the test reach the KeepOpenOnCancel path.
    EXPECT_FALSE(view->CancelButton()->Owner().IsActiveSelf());
    view->ConfirmButton()->Click();
    // Staying open also means staying live: a second tap runs the callback again, giving two
    // confirms.
    view->ConfirmButton()->Click();
    EXPECT_EQ(confirms, 2);
    EXPECT_TRUE(popup->IsOpen());
    view->CancelButton()->Click();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(popup->IsOpen());
    // The dim closes whatever the cancel button does.
    view->BackgroundButton()->Click();
    // The dim runs OnCancel as well, which takes the count from 1 to 2, and it closes the popup
    // even though KeepOpenOnCancel is set.
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(popup->IsOpen());
    loop.RunFrames(2);

    // Opened again on the same view, one tap runs its callback once.
    data.KeepOpenOnConfirm = false;
    data.CloseOnBackground = false;
    popup = Open(data);
    view->BackgroundButton()->Click();
    EXPECT_TRUE(popup->IsOpen());
    view->ConfirmButton()->Click();
    // The count goes from 2 to 3. A subscription left over from the first opening would make it 4.
    EXPECT_EQ(confirms, 3);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(CommonMessagePopupTest, ADangerQuestionShowsItsConfirmInRedAndTheNextOrdinaryOneInGreenAgain)
{
    // Reads through `this` at the time of the call, so after another Open it gives the face of the
    // popup shown then.
    auto green = [this] { return view->ConfirmButton()->TargetImage()->Sprite(); };
    CommonMessagePopupData ordinary;
    ordinary.ShowCancel = true;
    Open(ordinary);
    const auto ownFace = green();
    // Stops here if there is no sprite, because the comparisons below would mean nothing against
    // an empty face.
    ASSERT_TRUE(ownFace);
    service->CloseUi<CommonMessagePopupPresenter>();
    loop.RunFrames(30);

    for (const char* code : {"ko", "de"})
    {
        UseLanguage(code);
        CommonMessagePopupData danger;
        danger.Title = localization->Get(Quellmark::LocalizationKeys::UiPauseGiveUpConfirmTitle);
        danger.Message = localization->Get(Quellmark::LocalizationKeys::UiPauseGiveUpConfirmMessage);
        danger.ConfirmText = localization->Get(Quellmark::LocalizationKeys::UiPauseGiveUpConfirmGiveUp);
        danger.CancelText = localization->Get(Quellmark::LocalizationKeys::UiPauseGiveUpConfirmContinue);
        danger.ShowCancel = true;
        danger.Danger = true;
        Open(danger);
        EXPECT_TRUE(view->IsConfirmDanger());
        // Says only that the face changed; the two name checks that follow pin down the normal and
        // pressed sprites.
        EXPECT_NE(green(), ownFace);
        EXPECT_EQ(view->ConfirmButton()->NormalSprite()->Name, "button_red");
        EXPECT_EQ(view->ConfirmButton()->PressedSprite()->Name, "button_red_pressed");
        Screenshot(std::string("kit-danger-question-") + code);
        service->CloseUi<CommonMessagePopupPresenter>();
        loop.RunFrames(30);
    }

    // The same ordinary data as at the start, so red left behind by the danger question would show
    // up as a different face.
    Open(ordinary);
    EXPECT_FALSE(view->IsConfirmDanger());
    EXPECT_EQ(green(), ownFace);
}

// Opens the popup by hand, because the fixture's Open runs 40 frames and the entrance would
// already be over.
TEST_F(CommonMessagePopupTest, EntranceFadesTheDimAndBouncesTheBodyIn)
{
    auto open = service->OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{});
    for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
        loop.RunFrame();
    auto popup = open.Result();
    auto body = popup->Owner().FindChild("Body");
    auto dim = popup->Owner().FindChild("Dim")->GetComponent<Engine::Ui::CanvasGroup>();
    // Read as soon as the open completes: the body is still below full size and the dim less than
    // half faded in.
    EXPECT_LT(body->Transform().LocalScale().X, 1.0f);
    EXPECT_LT(dim->Alpha(), 0.5f);
    loop.RunFrames(40);
    // Exact comparison, so the entrance has to land on its end values rather than stop just short
    // of them.
    EXPECT_EQ(body->Transform().LocalScale().X, 1.0f);
    EXPECT_EQ(dim->Alpha(), 1.0f);
    EXPECT_TRUE(dim->BlocksInput());
}

// Needs no template, theme or texts, only a bare button on a scene object, so it builds on the
// plain scene fixture.
class ButtonBindingTest : public Testing::SceneTest
{};

TEST_F(ButtonBindingTest, BindingTwiceLeavesOneSubscription)
{
    auto object = Engine::SceneObject::Create("button");
    auto button = object->AddComponent<Engine::Ui::Button>();
    Engine::LifetimeToken life;
    int taps = 0;
    // One handler object is used for both binds and for the unbind, so that the binding can
    // recognise it as the same callback.
    Engine::Callback<void()> handler(life, [&taps] { ++taps; });
    Quellmark::ButtonBinding::Bind(button, handler);
    Quellmark::ButtonBinding::Bind(button, handler);
    button->Click();
    EXPECT_EQ(taps, 1);
    Quellmark::ButtonBinding::Unbind(button, handler);
    // A single Unbind is enough after two binds: the count stays at 1, so no second subscription
    // was left behind.
    button->Click();
    EXPECT_EQ(taps, 1);
    object->Destroy();
}

} // namespace

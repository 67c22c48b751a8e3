/*
 * Tests the coupon popup at two depths: the code clean-up as a static call that needs no window,
 * and the popup as the UI service opens it. The screen test binds its localization first, then
 * initialises the UI and opens the popup, so the texts it reads come from that binding.
 */
#include "game/ui/lobby/coupons/CouponInputPopupView.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/coupons/CouponInputPopupPresenter.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Ui::CouponInputPopupView;

TEST(CouponInputPopupViewTest, ACodeKeepsAsciiLettersAndDigitsUpperCasedUpToTwenty)
{
    struct Case
    {
        std::string Typed;
        std::string Kept;
    };
    // Twenty-five letters, a to y, are cut after the twentieth, T. The accented letter is two
    // UTF-8 bytes and both go. Its literal is split because a hex escape takes in every hex digit
    // after it, so the 1 would otherwise join \xA9.
    const std::vector<Case> cases{
        {"ab-12 cd", "AB12CD"},
        {"abcdefghijklmnopqrstuvwxy", "ABCDEFGHIJKLMNOPQRST"},
        {"caf\xC3\xA9"
         "1",
         "CAF1"},
        {"\xEC\xBF\xA0\xED\x8F\xB0 X9", "X9"},
        {"", ""},
        {"  \t", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CouponInputPopupView::SanitizeCouponCode(c.Typed), c.Kept) << c.Typed;
    EXPECT_EQ(CouponInputPopupView::SanitizeCouponCode("AB12CD"), "AB12CD") << "a clean code stays as it is";
}

// The popup as the game builds it, from its template and the content's texts.
class CouponInputPopupScreenTest : public Testing::ScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        OpenWindow("coupon popup tests");
        Quellmark::KitScreens::Register();
        Quellmark::Ui::LobbyScreens::Register();
    }

    void Localize(std::string language)
    {
        Tavrik::Services::MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(std::make_shared<Testing::ContentLocalization>(
                std::move(language), std::vector<std::string>{"common", "coupon"})));
    }
};

TEST_F(CouponInputPopupScreenTest, TheEmptyFieldShowsThePlaceholderInThePlayersLanguage)
{
    Localize("ja");
    InitUi();
    auto open = service->OpenUiAsync<Quellmark::Ui::CouponInputPopupPresenter>(Quellmark::Ui::CouponInputPopupData{});
    // The opening finishes only as frames run; the cap of 20 keeps a stuck one from hanging the
    // suite.
    for (int i = 0; i < 20 && !open.IsCompleted(); ++i)
        loop.RunFrames(1);
    loop.RunFrames(10);
    auto popup = open.Result();
    ASSERT_TRUE(popup);
    auto field = popup->Owner().GetComponentInChildren<Engine::Ui::InputField>(true);
    ASSERT_TRUE(field);
    auto placeholder = field->Owner().FindChild("Placeholder");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->GetComponent<Engine::Ui::Label>()->Text(), "クーポンコードを入力");
    // The placeholder is a label of its own, so the field's text must still be empty and no prompt
    // can pass for a typed code.
    EXPECT_EQ(field->Text(), "");
}

} // namespace

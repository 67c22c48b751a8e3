#include "game/ui/lobby/coupons/CouponInputPopupView.h"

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

} // namespace

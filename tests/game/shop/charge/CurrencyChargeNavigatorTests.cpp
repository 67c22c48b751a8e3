// The not-enough-currency guide as the game shows it: the common message popup with the game's texts,
// over whatever screen asked, under a UI service.

#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/support/MessageLog.h"
#include "game/shop/charge/CurrencyChargeNavigator.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::CommonMessagePopupPresenter;
using Quellmark::CommonMessagePopupView;
using Quellmark::ShopSectionKind;
using Tavrik::Services::MainInstaller;

// The navigator publishes into the log, so a test can read which messages a button press sent and
// in what order. A test opens the popup through Guide, clicks a button on the view it returns, and
// runs frames to let the result settle.
class CurrencyChargeNavigatorTest : public Testing::KitScreenTest
{
protected:
    CurrencyChargeNavigatorTest()
    {
        // Members are built before this body runs, so both fakes exist by now. Each is bound under
        // its interface type, not the fake's own.
        MainInstaller::Bind<Quellmark::IUnitCollectionService>(
            std::static_pointer_cast<Quellmark::IUnitCollectionService>(units));
        MainInstaller::Bind<Quellmark::Contracts::ITutorialSignalService>(
            std::static_pointer_cast<Quellmark::Contracts::ITutorialSignalService>(signals));
        // Both types are registered before a test acts; the same calls later in a test give back
        // the messages caught.
        log.Record<Quellmark::NavigateToShopMessage>();
        log.Record<Quellmark::CurrencyChargeGuideConfirmedMessage>();
    }

    // The popup is expected only after frames have run. Its visibility is checked with EXPECT
    // because GoogleTest's ASSERT macros need a function returning void.
    Engine::Handle<CommonMessagePopupView> Guide(ShopSectionKind currency)
    {
        navigator.ShowInsufficientGuide(currency);
        loop.RunFrames(40);
        EXPECT_TRUE(service->IsVisible<CommonMessagePopupPresenter>());
        return service->GetUi<CommonMessagePopupPresenter>()->Owner().GetComponent<CommonMessagePopupView>();
    }

    // The text is read from a child object named Caption, so that name must match the popup's
    // layout.
    std::string Caption(const Engine::Handle<Engine::Ui::Button>& button) const
    {
        return button->Owner().FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text();
    }

    std::shared_ptr<Testing::ClaimingUnits> units = std::make_shared<Testing::ClaimingUnits>();
    std::shared_ptr<Testing::RecordedSignals> signals = std::make_shared<Testing::RecordedSignals>();
    Testing::MessageLog log;
    // Members are constructed in declaration order, so the log must stay above the navigator built
    // with it.
    Quellmark::CurrencyChargeNavigator navigator{*service, log, *localization};
};

TEST_F(CurrencyChargeNavigatorTest, EachCurrencyAsksWithItsOwnTextsAndACancelSendsNobodyAnywhere)
{
    struct Case
    {
        ShopSectionKind Currency;
        std::string_view TitleKey;
        std::string_view MessageKey;
    };
    // The last of the four cases casts a bare 9 to the section kind and expects the reinforcement
    // stone texts, so such a value still gets a filled popup.
    for (const auto& [currency, title, message] : std::vector<Case>{
             {ShopSectionKind::Gem, Quellmark::LocalizationKeys::UiGemShortTitle,
              Quellmark::LocalizationKeys::UiGemShortMessage},
             {ShopSectionKind::Gold, Quellmark::LocalizationKeys::UiGoldShortTitle,
              Quellmark::LocalizationKeys::UiGoldShortMessage},
             {ShopSectionKind::Reinforcement, Quellmark::LocalizationKeys::UiReinforcementStoneShortTitle,
              Quellmark::LocalizationKeys::UiReinforcementStoneShortMessage},
             {static_cast<ShopSectionKind>(9), Quellmark::LocalizationKeys::UiReinforcementStoneShortTitle,
              Quellmark::LocalizationKeys::UiReinforcementStoneShortMessage}})
    {
        auto guide = Guide(currency);
        EXPECT_EQ(guide->TitleText()->Text(), localization->Get(title));
        EXPECT_EQ(guide->MessageText()->Text(), localization->Get(message));
        EXPECT_EQ(Caption(guide->ConfirmButton()), localization->Get(Quellmark::LocalizationKeys::UiCurrencyCharge));
        EXPECT_EQ(Caption(guide->CancelButton()), localization->Get(Quellmark::LocalizationKeys::CommonClose));
        guide->CancelButton()->Click();
        // Closing takes frames too. The popup must be gone before the next pass, or Guide's
        // visibility check could be met by the one left over.
        loop.RunFrames(40);
        EXPECT_FALSE(service->IsVisible<CommonMessagePopupPresenter>());
    }
    // Checked after the loop, so a message from any of the four cancels fails it.
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(CurrencyChargeNavigatorTest, AConfirmClosesTheScreenThatAskedAndSendsThePlayerToTheShop)
{
    Quellmark::RewardPopupData rewards;
    auto opened = service->OpenUiAsync<Quellmark::RewardPopupPresenter>(rewards);
    loop.RunFrames(40);
    // Fatal, because if the reward popup never opened, the later check that it is gone would prove
    // nothing.
    ASSERT_TRUE(service->IsVisible<Quellmark::RewardPopupPresenter>());

    Guide(ShopSectionKind::Gem)->ConfirmButton()->Click();
    loop.RunFrames(40);
    EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>());
    EXPECT_FALSE(service->IsVisible<CommonMessagePopupPresenter>());
    // Navigation first, then the word for the special shop.
    EXPECT_EQ(log.Names,
              (std::vector<std::string>{"NavigateToShopMessage (safe)", "CurrencyChargeGuideConfirmedMessage (safe)"}));
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(log.Record<Quellmark::NavigateToShopMessage>().size(), 1u);
    EXPECT_EQ(log.Record<Quellmark::NavigateToShopMessage>()[0].Section, ShopSectionKind::Gem);
    ASSERT_EQ(log.Record<Quellmark::CurrencyChargeGuideConfirmedMessage>().size(), 1u);
    EXPECT_EQ(log.Record<Quellmark::CurrencyChargeGuideConfirmedMessage>()[0].Section, ShopSectionKind::Gem);
}

} // namespace

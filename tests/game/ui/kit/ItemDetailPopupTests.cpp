// The item detail and the currency message popups as the game builds them: the real templates, art,
// theme and texts, the real descriptor rows, opened through the UI service.

#include "KitScreenTest.h"

#include "engine/device/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/RecordStore.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupView.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"
#include "game/ui/kit/rewards/AcquisitionPathRowView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailContentBuilder.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"
#include "game/ui/kit/rewards/ItemDetailPopupView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::CommonCurrencyMessagePopupData;
using Quellmark::CommonCurrencyMessagePopupPresenter;
using Quellmark::CommonCurrencyMessagePopupView;
using Quellmark::CurrencyDetailBinder;
using Quellmark::ItemDetailPopupData;
using Quellmark::ItemDetailPopupPresenter;
using Quellmark::ItemDetailPopupView;
using Quellmark::StageRewardType;
using Tavrik::Services::MainInstaller;

// The fixture adds to the kit screen base what the currency popups need: the currency descriptor
// table, the asset catalog, a wallet holding 1200 gold and the UI service. The amounts expected in
// the tests below follow from that balance.
class ItemDetailPopupTest : public Testing::KitScreenTest
{
protected:
    // The base constructor has already bound the Korean texts and run InitUi, and the members
    // below are built before this body starts, so the configs and the wallet can be used here.
    ItemDetailPopupTest()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/CurrencyDescriptorConfigs");
        // The table loads asynchronously, so the loop runs two frames before the result is read.
        loop.RunFrames(2);
        Quellmark::ConfigTables::AssetFromJson("CurrencyDescriptorConfigs", table.Result().Get().get())
            ->RegisterTo(*configs);
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Quellmark::IAssetCatalogAccess>(std::static_pointer_cast<Quellmark::IAssetCatalogAccess>(
            std::make_shared<Quellmark::AssetCatalogAccess>(catalog)));
        // The wallet is a plain member of the fixture. Pairing its address with an empty owner
        // gives a shared pointer that never deletes it, so the binding must not be used after the
        // fixture is gone.
        MainInstaller::Bind<Quellmark::IWalletModel>(
            std::shared_ptr<Quellmark::IWalletModel>(std::shared_ptr<void>(), &wallet));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        // This is the balance behind "1,200" in the tests that let the popup read the wallet, and
        // it falls short of the 1500 asked for by the currency message.
        wallet.Gold().SetValue(1200);
    }

    // Waits up to ten frames for T to become visible, then runs forty more so that its entrance is
    // over. Nothing is asserted here: if T never shows, the caller gets whatever GetUi returns,
    // which is why several tests check the handle first.
    template <typename T>
    Handle<T> Opened()
    {
        for (int i = 0; i < 10 && !service->IsVisible<T>(); ++i)
            loop.RunFrame();
        // The entrance plays on real time.
        loop.RunFrames(40);
        return service->GetUi<T>();
    }

    // The view is looked up on the presenter's own object. Without a presenter the result is an
    // empty handle, so a caller that dereferences it relies on the popup having been opened
    // before.
    Handle<ItemDetailPopupView> DetailView()
    {
        auto popup = service->GetUi<ItemDetailPopupPresenter>();
        return popup ? popup->Owner().GetComponent<ItemDetailPopupView>() : Handle<ItemDetailPopupView>();
    }

    // This member hides the base's configs of the same name. The constructor here fills and binds
    // this one, while the base's UseRewardIcons would fill and bind the other.
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    // The order of these three matters: the store is built on the preferences and the wallet on
    // the store, and they are destroyed in reverse.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Quellmark::WalletModel wallet{store};
};

TEST_F(ItemDetailPopupTest, ACurrencyShowsWhatThePlayerHoldsOrHoldsAgainstANeed)
{
    for (const char* code : {"ko", "en", "ja", "zh-TW", "de"})
    {
        // The language is switched before the popup is asked for, so that the popup is built
        // against the new localization.
        UseLanguage(code);
        // The held amount is passed in here, so the line reads held/needed as 1200 against 1500.
        CurrencyDetailBinder::ShowRequirement(StageRewardType::Gold, 1200, 1500);
        auto popup = Opened<ItemDetailPopupPresenter>();
        ASSERT_TRUE(popup);
        // The string_view makes this a comparison of characters; comparing the two char pointers
        // would not be reliable. The leading space belongs to the amounts and parts them from the
        // caption.
        auto view = DetailView();
        // The group separator is the language's own: German writes 1.200.
        const std::string amounts = std::string_view(code) == "de" ? " 1.200/1.500" : " 1,200/1,500";
        EXPECT_EQ(view->QuantityText()->Text(),
                  localization->Get(Quellmark::LocalizationKeys::UiItemDetailRequired) + amounts);
        Screenshot(std::string("kit-item-detail-") + code);
        view->CloseButton()->Click();
        // Closing is animated too, so visibility is checked after thirty frames and not straight
        // after the click.
        loop.RunFrames(30);
        EXPECT_FALSE(service->IsVisible<ItemDetailPopupPresenter>());
        // The next language's popup finds the next localization.
        service->UnloadUi<ItemDetailPopupPresenter>();
        loop.RunFrames(2);
    }

    // The owned amount (in German, the last language); 0 is written; a negative one other than the owned
    // marker shows no quantity.
    const std::pair<int, std::string> amounts[] = {{ItemDetailPopupData::AutoAmount, " 1.200"}, {0, " 0"}, {-5, ""}};
    // The popup is left open between these cases, so every later Show has to refresh a popup that
    // still carries the previous amount.
    for (const auto& [amount, shown] : amounts)
    {
        CurrencyDetailBinder::Show(StageRewardType::Gold, amount);
        Opened<ItemDetailPopupPresenter>();
        auto view = DetailView();
        // With no amount to show, the caption must go as well: the whole label is empty.
        EXPECT_EQ(view->QuantityText()->Text(),
                  shown.empty() ? "" : localization->Get(Quellmark::LocalizationKeys::UiItemDetailQuantity) + shown);
        // The label's parent is what gets switched, so nothing of the quantity row remains for -5,
        // and it is on for 1200 and for 0.
        EXPECT_EQ(view->QuantityText()->Owner().ParentObject()->IsActiveSelf(), !shown.empty()) << amount;
    }
}

TEST_F(ItemDetailPopupTest, TheDimFadesInQuicklyWhileTheBodyBouncesFromNothing)
{
    CurrencyDetailBinder::Show(StageRewardType::Gold);
    // Opened is not used here because its forty extra frames would run past the entrance that is
    // to be timed. The wait stops at the first frame in which the popup is visible.
    for (int i = 0; i < 10 && !service->IsVisible<ItemDetailPopupPresenter>(); ++i)
        loop.RunFrame();
    auto frame = DetailView()->Owner().GetComponent<Quellmark::PopupFrame>();
    ASSERT_TRUE(frame);
    auto dim = frame->Background()->Owner().GetComponent<Engine::Ui::CanvasGroup>();
    ASSERT_TRUE(dim);
    // Holding a reference lets each pass of the loop read the current scale.
    const auto& body = frame->Body()->Owner().Transform();
    const double opened = loop.UnscaledTime();
    // A negative time means "not finished yet". If an animation never arrives, the value stays -1
    // and the duration check below fails.
    double dimDone = -1;
    double bodyDone = -1;
    // The loop ends when the body has settled, or after one second so that a stuck animation
    // cannot hang the test. A dim that takes longer than the body is therefore never recorded.
    while (bodyDone < 0 && loop.UnscaledTime() - opened < 1)
    {
        if (dimDone < 0 && dim->Alpha() >= ItemDetailPopupView::DimTargetAlpha)
            dimDone = loop.UnscaledTime() - opened;
        // The exact comparison is meant for the resting scale. A tolerance could accept a frame in
        // which the bounce merely passes close to 1.
        if (body.LocalScale().X == 1.0f)
            bodyDone = loop.UnscaledTime() - opened;
        loop.RunFrames(1);
    }
    // Times are sampled once per frame, so a finish can be noticed late; a thirtieth of a second,
    // about 0.033, is allowed either way.
    const double step = 1.0 / 30;
    EXPECT_NEAR(dimDone, ItemDetailPopupView::DimFadeDuration, step);
    EXPECT_NEAR(bodyDone, ItemDetailPopupView::PanelBounceDuration, step);
    // Long after both animations the dim must still rest at its target, neither drifting on nor
    // falling back.
    loop.RunFrames(30);
    EXPECT_FLOAT_EQ(dim->Alpha(), ItemDetailPopupView::DimTargetAlpha);
}

TEST_F(ItemDetailPopupTest, ASecondCurrencyReplacesTheFirstInTheOpenPopup)
{
    CurrencyDetailBinder::Show(StageRewardType::Gold);
    auto first = Opened<ItemDetailPopupPresenter>();
    // The name is copied out of the label, because the next Show rewrites that same label.
    const auto goldName =
        DetailView()->Owner().FindChild("Body/Header/Name")->GetComponent<Engine::Ui::Label>()->Text();
    CurrencyDetailBinder::Show(StageRewardType::Gem);
    loop.RunFrames(5);
    auto second = service->GetUi<ItemDetailPopupPresenter>();
    // Equal addresses prove that the open presenter was given new data and no second popup was
    // stacked on it.
    EXPECT_EQ(first.TryGet(), second.TryGet());
    EXPECT_EQ(second->Data().Type, StageRewardType::Gem);
    const auto gemName = DetailView()->Owner().FindChild("Body/Header/Name")->GetComponent<Engine::Ui::Label>()->Text();
    EXPECT_NE(goldName, gemName);
    EXPECT_FALSE(gemName.empty());

    // A kind without a descriptor empties the popup and closes it.
    second->UpdateData(ItemDetailPopupData(StageRewardType::None));
    loop.RunFrames(30);
    EXPECT_FALSE(service->IsVisible<ItemDetailPopupPresenter>());
    // And a tap on it opens nothing.
    CurrencyDetailBinder::Show(StageRewardType::None);
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible<ItemDetailPopupPresenter>());
}

TEST_F(ItemDetailPopupTest, PathRowsAreKeptAndAnUnknownRarityHidesOnlyTheFrame)
{
    CurrencyDetailBinder::Show(StageRewardType::Gold);
    Opened<ItemDetailPopupPresenter>();
    auto view = DetailView();
    // Counts the rows that are switched on and whose object name starts with "Path". Passing true
    // takes in inactive rows as well, so the active check is what tells shown rows from kept ones.
    const auto activeRows = [&view] {
        int active = 0;
        for (const auto& row : view->Owner().GetComponentsInChildren<Quellmark::AcquisitionPathRowView>(true))
            active += row->Owner().IsActiveSelf() && row->Owner().Name().starts_with("Path") ? 1 : 0;
        return active;
    };
    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    const std::vector<std::string> two{"a", "b"};
    // Five paths and then two leave five rows with two active; going back to five wakes the three
    // spare ones. The row count staying at 5 shows that rows are neither destroyed nor created
    // again.
    view->SetAcquisitionPaths(&five);
    view->SetAcquisitionPaths(&two);
    EXPECT_EQ(view->AcquisitionRowCount(), 5u);
    EXPECT_EQ(activeRows(), 2);
    view->SetAcquisitionPaths(&five);
    EXPECT_EQ(view->AcquisitionRowCount(), 5u);
    EXPECT_EQ(activeRows(), 5);
    // A null list hides the whole section and not just its rows.
    view->SetAcquisitionPaths(nullptr);
    EXPECT_FALSE(view->Owner().FindChild("Body/Paths")->IsActiveSelf());

    auto frame = view->Owner().FindChild("Body/Header/Frame")->GetComponent<Engine::Ui::Image>();
    auto badge = view->Owner().GetComponentInChildren<Quellmark::RarityLabelView>(true);
    // The value 7 stands for a rarity the view has no frame for. The frame image is disabled, but
    // the badge stays because its text "?" is not empty.
    view->SetRarity(static_cast<Quellmark::RewardRarity>(7), "?");
    EXPECT_FALSE(frame->IsEnabled());
    EXPECT_TRUE(badge->Owner().IsActiveSelf());
    // The opposite case: a known rarity brings the frame back, while the empty text hides the
    // badge. The two are decided independently.
    view->SetRarity(Quellmark::RewardRarity::Epic, "");
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(badge->Owner().IsActiveSelf());
}

TEST_F(ItemDetailPopupTest, OnlyTheLastTappedCurrencysIconArrives)
{
    CurrencyDetailBinder::Show(StageRewardType::Gold);
    // No frame runs between the two calls, so the gem request comes before the gold one has had a
    // frame to finish.
    CurrencyDetailBinder::Show(StageRewardType::Gem);
    Opened<ItemDetailPopupPresenter>();
    auto icon = DetailView()->Owner().FindChild("Body/Header/Icon")->GetComponent<Engine::Ui::Image>();
    ASSERT_TRUE(icon->IsEnabled());
    // The expected sprite comes from the same catalog, and the check compares pointers, so it
    // relies on the catalog handing out one shared sprite for the name.
    const auto gem = catalog->LoadAsync<Engine::Sprite>("reward_gem");
    loop.RunFrames(2);
    EXPECT_EQ(icon->Sprite(), gem.Result().Get());
}

TEST_F(ItemDetailPopupTest, ATapOnARewardsCurrencyOpensItsDetailOverTheRewardPopup)
{
    Quellmark::RewardPopupData data;
    Quellmark::RewardItem gold;
    gold.Type = StageRewardType::Gold;
    gold.Amount = 300;
    data.Rewards = {gold};
    (void)service->OpenUiAsync<Quellmark::RewardPopupPresenter>(data);
    auto rewards = Opened<Quellmark::RewardPopupPresenter>();
    // Sixty frames on top of those in Opened pass before the reward's icon is looked up and
    // tapped.
    loop.RunFrames(60);
    auto icon = rewards->Owner().GetComponentInChildren<Quellmark::CurrencyIconView>();
    ASSERT_TRUE(icon);
    icon->Owner().FindChild("Tap")->GetComponent<Engine::Ui::Button>()->Click();
    auto detail = Opened<ItemDetailPopupPresenter>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Data().Type, StageRewardType::Gold);
    // The detail popup must come on top and leave the reward popup open beneath it.
    EXPECT_TRUE(service->IsVisible<Quellmark::RewardPopupPresenter>());
}

// Without a localization service the captions are empty, but amounts and path keys still show.
TEST(ItemDetailContentBuilderTest, WithoutTextsTheAmountsAndPathKeysStillShow)
{
    namespace Builder = Quellmark::ItemDetailContentBuilder;
    Quellmark::CurrencyDescriptorConfig descriptor;
    descriptor.DisplayName = "Gold";
    // The keys are split at the bars and trimmed, and the blank middle piece is dropped, which
    // leaves "a" and "b".
    descriptor.AcquisitionPathKeys = "  a | |  b  ";
    std::vector<std::string> paths;
    const struct
    {
        std::int32_t Amount, Required;
        const char* Expected;
    } cases[] = {{1200, 0, " 1,200"}, {0, 0, " 0"},      {-1, 0, ""},
                 {3, 10, " 3/10"},    {-5, 10, " 0/10"}, {1500, 2000, " 1,500/2,000"}};
    // A requirement of 0 means that only the held amount is written: 0 gives " 0" and -1 gives
    // nothing. With a requirement, a negative holding counts as zero, so -5 of 10 reads " 0/10".
    // The leading space stays although the caption is empty.
    for (const auto& c : cases)
        EXPECT_EQ(Builder::FromCurrency(nullptr, descriptor, c.Amount, c.Required, &paths).QuantityText, c.Expected)
            << c.Amount << "/" << c.Required;
    // All six calls wrote to the same vector, so two entries show that each call replaces the list
    // and does not append to it.
    EXPECT_EQ(paths, (std::vector<std::string>{"a", "b"}));

    Quellmark::RandomBoxConfig box;
    // A box differs from a currency here: an amount of 0 shows no quantity at all.
    EXPECT_EQ(Builder::FromRandomBox(nullptr, box, 0, &paths).QuantityText, "");
    EXPECT_EQ(Builder::FromRandomBox(nullptr, box, 2, &paths).QuantityText, " 2");
    // The vector still held "a" and "b" from the currency cases, so a box without path keys has to
    // clear it.
    EXPECT_TRUE(paths.empty());
}

// Deriving adds nothing but a separate suite name; the wallet with 1200 gold and the other
// bindings come from the parent fixture.
class CurrencyMessagePopupTest : public ItemDetailPopupTest
{};

TEST_F(CurrencyMessagePopupTest, TheBalanceIsRedWhenItFallsShortAndTheLineGoesForNoCurrency)
{
    // Only the held figure is wrapped in the colour tag. Holding exactly the required amount
    // counts as enough, so 1500 of 1500 stays plain.
    EXPECT_EQ(CommonCurrencyMessagePopupView::AmountText(50, 100), "<color=#FF3B30>50</color>/100");
    EXPECT_EQ(CommonCurrencyMessagePopupView::AmountText(1500, 1500), "1,500/1,500");

    for (const char* code : {"ko", "en", "ja", "zh-TW", "de"})
    {
        UseLanguage(code);
        Engine::LifetimeToken life;
        // The counter is new for each language, so every popup must confirm exactly once. The
        // handler refers to this local and must not run after the pass has ended.
        int confirms = 0;
        CommonCurrencyMessagePopupData data;
        data.Common.Title = localization->Get(Quellmark::LocalizationKeys::CommonConfirm);
        data.Common.Message = localization->Get(Quellmark::LocalizationKeys::NetworkRetryMessage);
        data.Common.ShowCancel = true;
        data.Common.OnConfirm = {life, [&confirms] { ++confirms; }};
        data.CurrencyType = StageRewardType::Gold;
        // The wallet holds 1200, so the line falls short by 300 and the held figure is expected in
        // red.
        data.RequiredAmount = 1500;
        (void)service->OpenUiAsync<CommonCurrencyMessagePopupPresenter>(data);
        auto popup = Opened<CommonCurrencyMessagePopupPresenter>();
        ASSERT_TRUE(popup);
        auto line = popup->Owner().GetComponentInChildren<CommonCurrencyMessagePopupView>(true);
        EXPECT_TRUE(line->Owner().IsActiveSelf());
        // German groups its thousands with a point, like every other count on its screens.
        EXPECT_EQ(line->Owner().FindChild("Amount")->GetComponent<Engine::Ui::Label>()->Text(),
                  std::string_view(code) == "de" ? "<color=#FF3B30>1.200</color>/1.500"
                                                 : "<color=#FF3B30>1,200</color>/1,500");
        EXPECT_TRUE(line->Owner().FindChild("Icon")->GetComponent<Engine::Ui::Image>()->IsEnabled());
        Screenshot(std::string("kit-currency-message-") + code);
        popup->MessageView()->ConfirmButton()->Click();
        EXPECT_EQ(confirms, 1);
        // The popup counts as closed right after the click; the frames that follow give it time to
        // leave before the next language opens it again.
        EXPECT_FALSE(popup->IsOpen());
        loop.RunFrames(30);
    }

    // The data names no currency and no amount, so the line must be switched off and its text
    // empty.
    CommonCurrencyMessagePopupData plain;
    plain.Common.Message = "m";
    (void)service->OpenUiAsync<CommonCurrencyMessagePopupPresenter>(plain);
    auto popup = Opened<CommonCurrencyMessagePopupPresenter>();
    auto line = popup->Owner().GetComponentInChildren<CommonCurrencyMessagePopupView>(true);
    EXPECT_FALSE(line->Owner().IsActiveSelf());
    EXPECT_EQ(line->Owner().FindChild("Amount")->GetComponent<Engine::Ui::Label>()->Text(), "");
}

// Every part of the dialog's template is optional: without a currency line it asks its question all the same.
TEST_F(CurrencyMessagePopupTest, ATemplateWithoutTheCurrencyLineStillAsksAndAnswers)
{
    Engine::LifetimeToken life;
    int confirms = 0;
    CommonCurrencyMessagePopupData data;
    data.Common.Message = "m";
    data.Common.OnConfirm = {life, [&confirms] { ++confirms; }};
    data.CurrencyType = StageRewardType::Gold;
    data.RequiredAmount = 1500;
    const std::string address = "dev/kit/MessageWithoutAmountLine";
    // The instance is built by hand and registered under its address before opening, so the
    // service uses this template and not the one the presenter normally has.
    auto instance = catalog->InstantiateAsync(address);
    loop.RunFrames(2);
    auto popup = instance.Result()->GetComponent<CommonCurrencyMessagePopupPresenter>();
    ASSERT_TRUE(popup);
    service->AddUi(Tavrik::UiService::PresenterHandle(popup), 100, address);
    (void)service->OpenUiAsync(Tavrik::Services::TypeKey::Of<CommonCurrencyMessagePopupPresenter>(), address, data);
    loop.RunFrames(30);
    EXPECT_TRUE(popup->IsOpen());
    // Inactive children are searched too, so an empty result proves that the line is absent and
    // not just hidden.
    EXPECT_FALSE(popup->Owner().GetComponentInChildren<CommonCurrencyMessagePopupView>(true));
    // Confirming has to work as usual although a currency and an amount were passed with nowhere
    // to show them.
    popup->MessageView()->ConfirmButton()->Click();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(popup->IsOpen());
}

} // namespace

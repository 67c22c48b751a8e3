// The random box detail as the game builds it: the real templates, texts and descriptor rows, opened
// through the UI service over a box service that knows one box.

#include "engine/device/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/data/support/RecordStore.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupPresenter.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupView.h"
#include "game/shop/boxes/ui/RandomBoxEntryCellView.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/rewards/ItemDetailContentBuilder.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"
#include "game/ui/kit/rewards/ItemDetailPopupView.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using namespace Quellmark::Ui;
using Tavrik::Services::MainInstaller;

// Box 1 with `Entries` gold entries of 500 each, found at more places than its path list shows at once.
class OneBox final : public Testing::OpenOnlyBoxes
{
public:
    // GetEntries hands this vector out by reference, so refilling it changes what an already bound
    // service returns.
    std::vector<RandomBoxEntryConfig> Entries;

    // Only id 1 is known. The row is built afresh on each call, and its name borrows the contents
    // title's key, which gives it a real text to show.
    std::optional<RandomBoxConfig> TryGetBox(std::int32_t id) const override
    {
        if (id != 1)
            return std::nullopt;
        RandomBoxConfig box;
        box.Id = 1;
        box.Rarity = RewardRarity::Rare;
        box.NameKey = std::string(LocalizationKeys::UiRandomBoxContentsTitle);
        // Five keys joined by '|', made of two that alternate: the list gets its length from
        // repeats, so it overflows only if equal paths stay separate rows.
        box.AcquisitionPathKeys = "random_box.path.stage_boss|random_box.path.inside_box|random_box.path.stage_boss|"
                                  "random_box.path.inside_box|random_box.path.stage_boss";
        return box;
    }
    // The id is ignored, unlike in TryGetBox: any box asked for gets the same entries.
    const std::vector<RandomBoxEntryConfig>& GetEntries(std::int32_t) const override { return Entries; }
    bool Open(std::int32_t, std::int32_t, std::vector<RandomBoxOpenResult>&) override { return false; }

    // Replaces the former entries instead of adding to them. A count of 3 passes 1, 2, 3 as first
    // argument and 0, 1, 2 as last; a count of 0 leaves the box empty.
    void SetGoldEntries(int count)
    {
        Entries.clear();
        for (int i = 0; i < count; ++i)
            Entries.push_back(Testing::CurrencyEntry(i + 1, 1, StageRewardType::Gold, 500, i));
    }
};

// The members below are initialised after the base fixture but before the constructor body, so the
// body can both use the base's loop and catalog and bind the members as services.
class RandomBoxDetailPopupTest : public Testing::KitScreenTest
{
protected:
    RandomBoxDetailPopupTest()
    {
        UseLanguage("en");
        // The load is asynchronous: frames have to run before its result can be read.
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/CurrencyDescriptorConfigs");
        loop.RunFrames(2);
        ConfigTables::AssetFromJson("CurrencyDescriptorConfigs", table.Result().Get().get())->RegisterTo(*configs);
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<IAssetCatalogAccess>(
            std::static_pointer_cast<IAssetCatalogAccess>(std::make_shared<AssetCatalogAccess>(catalog)));
        // The empty owner makes this a non-owning pointer: the wallet stays a member of the
        // fixture, and the bound pointer is valid only as long as the fixture lives.
        MainInstaller::Bind<IWalletModel>(std::shared_ptr<IWalletModel>(std::shared_ptr<void>(), &wallet));
        MainInstaller::Bind<IRandomBoxService>(std::static_pointer_cast<IRandomBoxService>(boxes));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        // Differs from the 500 of an entry, so a detail that showed the balance would be told
        // apart from one that shows the entry's amount.
        wallet.Gold().SetValue(1200);
    }

    // Waits at most 10 frames for the popup to show, then runs 40 more so that its opening
    // animation is over before anything is read or clicked. A popup that never shows is not
    // reported here; callers assert the handle.
    template <typename T>
    Engine::Handle<T> Opened()
    {
        for (int i = 0; i < 10 && !service->IsVisible<T>(); ++i)
            loop.RunFrame();
        loop.RunFrames(40);
        return service->GetUi<T>();
    }

    // The entries are set before the opening, which reads them. The returned task is dropped
    // because Opened polls for visibility instead.
    Engine::Handle<RandomBoxDetailPopupPresenter> OpenBox(int entries)
    {
        boxes->SetGoldEntries(entries);
        (void)service->OpenUiAsync<RandomBoxDetailPopupPresenter>(RandomBoxDetailPopupData(1));
        return Opened<RandomBoxDetailPopupPresenter>();
    }

    // Matches the id of the object that owns the component. The first match wins, and without one
    // the handle is empty.
    template <typename T>
    static Engine::Handle<T> Named(const Engine::SceneObject& root, std::string_view id)
    {
        const auto all = root.GetComponentsInChildren<T>(true);
        const auto found = std::ranges::find_if(all, [id](const auto& part) { return part->Owner().Id() == id; });
        return found != all.end() ? *found : Engine::Handle<T>();
    }

    // Measures the scroll view's own rectangle, not the content inside it. The id must exist,
    // since the handle is used unchecked.
    static float Height(const Engine::SceneObject& root, std::string_view id)
    {
        return Named<Engine::Ui::ScrollView>(root, id)->Owner().GetComponent<Engine::Ui::RectTransform>()->Size().Y;
    }

    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<OneBox> boxes = std::make_shared<OneBox>();
    // Order matters for these three: the store is built on the preferences and the wallet on the
    // store, and members are initialised as declared and destroyed in reverse.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    WalletModel wallet{store};
};

// A currency entry's tap opens the item detail with the entry's amount, not what the player holds.
TEST_F(RandomBoxDetailPopupTest, ACurrencyEntryOpensTheItemDetailWithItsOwnAmount)
{
    auto popup = OpenBox(2);
    ASSERT_TRUE(popup);
    Named<RandomBoxEntryCellView>(popup->Owner(), "entryCell0")
        ->Owner()
        .GetComponentInChildren<Engine::Ui::Button>()
        ->Click();
    // The click only starts the opening, so the detail is waited for just like the first popup.
    auto detail = Opened<ItemDetailPopupPresenter>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Owner().GetComponent<ItemDetailPopupView>()->QuantityText()->Text(),
              localization->Get(LocalizationKeys::UiItemDetailQuantity) + " 500");
}

// The entry list is as tall as its grid up to 760: one row of cells, or 760 for five rows; the
// acquisition rows go back to the top when the popup shows another box.
TEST_F(RandomBoxDetailPopupTest, TheEntryListFitsItsGridUpTo760AndThePathsScrollBackToTheTop)
{
    auto popup = OpenBox(3);
    ASSERT_TRUE(popup);
    const auto& root = popup->Owner();
    EXPECT_NEAR(Height(root, "entryScroll"), 310.0f, 0.5f) << "one row of 310";

    auto paths = Named<Engine::Ui::ScrollView>(root, "acquisitionScroll");
    // 1 is the top and 0 the bottom. Without this move the last check would pass even if nothing
    // reset the position.
    paths->SetVerticalPosition(0.0f);
    boxes->SetGoldEntries(20);
    // The data names the same box id, so the reset must not depend on the id having changed. The
    // 20 entries make the list outgrow 760, and the limit decides its height.
    popup->UpdateData(RandomBoxDetailPopupData(1));
    loop.RunFrames(3);
    EXPECT_NEAR(Height(root, "entryScroll"), 760.0f, 0.5f);
    EXPECT_FLOAT_EQ(paths->VerticalPosition(), 1.0f);
}

// The box's rarity is named on the kit's rarity badge, in the frame of that rarity's colour.
TEST_F(RandomBoxDetailPopupTest, TheRarityStandsOnTheBadgeOfItsColour)
{
    auto popup = OpenBox(2);
    ASSERT_TRUE(popup);
    const auto badges = popup->Owner().GetComponentsInChildren<RarityLabelView>(true);
    ASSERT_EQ(badges.size(), 1u);
    const auto& badge = badges.front()->Owner();
    EXPECT_TRUE(badge.IsActiveInHierarchy());
    EXPECT_EQ(badge.FindChild("Text")->GetComponent<Engine::Ui::Label>()->Text(),
              ItemDetailContentBuilder::ResolveRarityLabel(localization.get(), RewardRarity::Rare));
    // Compared with the sprite held by the badge's own Rare frame, so the check does not depend on
    // an asset name.
    EXPECT_EQ(badge.FindChild("Frame")->GetComponent<Engine::Ui::Image>()->Sprite(),
              badge.FindChild("Frames/Rare")->GetComponent<Engine::Ui::Image>()->Sprite());
}

// Each showing fades the dim in to 0.8 over 0.15 s while the body bounces in over 0.25 s, also when the
// popup is opened again after a close.
TEST_F(RandomBoxDetailPopupTest, TheDimFadesInQuicklyWhileTheBodyBouncesInAtEachOpening)
{
    boxes->SetGoldEntries(2);
    for (int opening = 0; opening < 2; ++opening)
    {
        (void)service->OpenUiAsync<RandomBoxDetailPopupPresenter>(RandomBoxDetailPopupData(1));
        // Stops at the first visible frame. Opened would run 40 frames more and miss the animation
        // that is timed below.
        for (int i = 0; i < 10 && !service->IsVisible<RandomBoxDetailPopupPresenter>(); ++i)
            loop.RunFrame();
        auto popup = service->GetUi<RandomBoxDetailPopupPresenter>();
        ASSERT_TRUE(popup);
        auto frame = popup->Owner().GetComponent<Quellmark::PopupFrame>();
        ASSERT_TRUE(frame);
        auto dim = frame->Background()->Owner().GetComponent<Engine::Ui::CanvasGroup>();
        ASSERT_TRUE(dim);
        const auto& body = frame->Body()->Owner();
        const double opened = loop.UnscaledTime();
        // -1 means not reached yet. If either end is never seen, the value stays negative and its
        // check below fails.
        double dimDone = -1;
        double bodyDone = -1;
        // The body's arrival ends the loop, since it is due after the dim's; the limit of one
        // second keeps a stuck animation from hanging the test.
        while (bodyDone < 0 && loop.UnscaledTime() - opened < 1)
        {
            // Only the first frame at 0.8 counts; later ones must not overwrite the time.
            if (dimDone < 0 && dim->Alpha() >= 0.8f)
                dimDone = loop.UnscaledTime() - opened;
            // Exact equality is meant: a scale merely close to 1 during the bounce is not its end.
            if (body.Transform().LocalScale().X == 1.0f)
                bodyDone = loop.UnscaledTime() - opened;
            loop.RunFrames(1);
        }
        // Times are sampled once a frame, so a thirtieth of a second is allowed either way: the
        // dim may finish between about 0.117 and 0.183 s.
        const double step = 1.0 / 30;
        EXPECT_NEAR(dimDone, 0.15, step) << opening;
        EXPECT_NEAR(bodyDone, 0.25, step) << opening;
        // Well after the animation the dim must still be at 0.8, which shows that the fade ends
        // there and does not run on.
        loop.RunFrames(30);
        EXPECT_FLOAT_EQ(dim->Alpha(), 0.8f) << opening;
        EXPECT_TRUE(body.IsActiveInHierarchy()) << opening;
        popup->RequestClose();
        // The popup has to be gone before the next round, or the second opening would not start
        // from a closed one.
        for (int i = 0; i < 60 && service->IsVisible<RandomBoxDetailPopupPresenter>(); ++i)
            loop.RunFrame();
    }
}

} // namespace

// The unit detail popup as the game builds it: the real template, texts and unit tables over the real
// unit collection, in an offscreen window on virtual time.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/support/FixedUpgradeLevel.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/meta/units/UnitCollectionService.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/support/LobbyPopupTest.h"
#include "game/ui/lobby/units/UnitDetailPageView.h"
#include "game/ui/lobby/units/UnitDetailPopupPresenter.h"
#include "game/ui/lobby/units/UnitDetailPopupView.h"
#include "game/ui/lobby/units/UnitSummonConditionPopupPresenter.h"
#include "game/ui/lobby/units/UnitUnlockConfirmPopupPresenter.h"
#include "game/ui/lobby/units/UnitUnlockConfirmPopupView.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Quellmark::Ui::UnitDetailPage;
using Quellmark::Ui::UnitDetailPopupPresenter;
using Quellmark::Ui::UnitDetailPopupView;
using Tavrik::Services::MainInstaller;

constexpr std::int32_t Torch = 1;
constexpr std::int32_t Assassin = 2;

class UnitDetailPopupTest : public Testing::LobbyPopupTest
{
protected:
    static void SetUpTestSuite() { OpenLobbyWindow("unit detail tests"); }

    UnitDetailPopupTest()
        : LobbyPopupTest({"common", "ui", "toast", "unit", "unit_sub_skill"})
    {
        for (const char* table :
             {"UnitConfigs", "UnitLevelConfigs", "UnitLevelEffectConfigs", "UnitSubSkillConfigs", "SkillConfigs"})
        {
            auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
            loop.RunFrames(2);
            ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
        }
        MainInstaller::Bind<IUnitLevelEffectLookup>(std::static_pointer_cast<IUnitLevelEffectLookup>(
            std::make_shared<UnitLevelEffectLookup>(configs->GetConfigsList<UnitLevelEffectConfig>())));
        units = std::make_shared<UnitCollectionService>(*configs, walletCommands, broker, store, toasts, *localization,
                                                        wallet, nullptr, nullptr, nullptr, nullptr);
        MainInstaller::Bind<IUnitCollectionService>(std::static_pointer_cast<IUnitCollectionService>(units));
        InitUi();
    }

    ~UnitDetailPopupTest() override
    {
        if (popup)
            service->CloseUi<UnitDetailPopupPresenter>(true);
        scenes.DestroyDoomed();
    }

    UnitDetailPopupView& Open(std::int32_t unitId)
    {
        popup = OpenScreen<UnitDetailPopupPresenter>(Ui::UnitDetailData{unitId});
        return *popup->Owner().GetComponent<UnitDetailPopupView>();
    }

    std::string Text(std::string_view key) const { return localization->Get(key); }

    // Whether an element belongs to the skills' or the levels' page, which lie hidden under the one shown.
    static bool OnAnotherPage(const Engine::SceneObject& element)
    {
        for (auto parent = element.Parent(); parent; parent = parent->Parent())
            if (parent->Name() == "Skills" || parent->Name() == "Levels")
                return true;
        return false;
    }

    Tavrik::Services::MessageBrokerService broker;
    Testing::RecordingToasts toasts;
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, broker};
    std::shared_ptr<UnitCollectionService> units;
    Engine::Handle<UnitDetailPopupPresenter> popup;
};

// A unit the player does not own shows level 0 of the top level, its gem price on the purchase button,
// no stones and every level locked, though its skill slots show no lock; buying it with enough gems
// shows it owned at level 1 with the enhance button.
TEST_F(UnitDetailPopupTest, ALockedUnitShowsItsPriceAndBuyingItShowsItOwned)
{
    const auto row = *configs->TryGetConfig<UnitConfig>(Assassin);
    const auto maxLevel = units->GetMaxUnitLevel();
    auto& view = Open(Assassin);
    EXPECT_EQ(view.LevelText(), "Lv. 0/" + std::to_string(maxLevel));
    EXPECT_EQ(view.EnhanceLabelText(), Text(LocalizationKeys::UiUnitDetailPurchase));
    EXPECT_EQ(view.EnhanceCostText(), "<sprite name=\"icon_gem\">" + Engine::FormatValue(row.UnlockGemCost, "N0"));
    EXPECT_EQ(view.StoneCountText(), "0");
    EXPECT_EQ(view.GaugeFill(), 0);
    EXPECT_TRUE(view.IsEnhanceInteractable());
    EXPECT_FALSE(view.IsEnhanceDimmed());
    EXPECT_FALSE(view.IsMaxTextShown());
    ASSERT_EQ(view.LevelRowCount(), static_cast<std::size_t>(maxLevel));
    for (std::size_t i = 0; i < view.LevelRowCount(); ++i)
        EXPECT_TRUE(view.LevelRowAt(i)->IsLockShown()) << "level " << i + 1;
    ASSERT_GT(view.SkillSlotCount(), 0u);
    for (std::size_t i = 0; i < view.SkillSlotCount(); ++i)
        EXPECT_TRUE(view.IsSkillSlotUnlocked(i));
    EXPECT_GT(view.TraitCount(), 0u);

    // Without gems the collection refuses and the popup stays as it was.
    view.EnhanceButton()->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(units->IsUnitUnlocked(Assassin));
    EXPECT_EQ(view.EnhanceLabelText(), Text(LocalizationKeys::UiUnitDetailPurchase));

    wallet.Gem().SetValue(row.UnlockGemCost);
    view.EnhanceButton()->Click();
    loop.RunFrames(2);
    EXPECT_TRUE(units->IsUnitUnlocked(Assassin));
    EXPECT_EQ(wallet.Gem().Value(), 0);
    EXPECT_EQ(view.LevelText(), "Lv. 1/" + std::to_string(maxLevel));
    EXPECT_EQ(view.EnhanceLabelText(), Text(LocalizationKeys::UiUnitDetailEnhance));
    EXPECT_TRUE(view.IsEnhanceDimmed()) << "no stones yet";
    EXPECT_FALSE(view.LevelRowAt(0)->IsLockShown());
}

// An owned unit enhances for the stones and gold of its level row and then shows the next level's
// price; at the top level it reads "MAX" with a full gauge and a dimmed button that takes no taps.
TEST_F(UnitDetailPopupTest, EnhancingRaisesTheLevelAndTheTopLevelReadsMax)
{
    units->ForceUnlockUnit(Torch);
    const auto cost = *units->GetLevelConfig(1);
    wallet.ReinforcementStone().SetValue(cost.StoneCost);
    wallet.Gold().SetValue(cost.GoldCost);
    auto& view = Open(Torch);
    EXPECT_EQ(view.StoneCountText(), std::to_string(cost.StoneCost) + "/" + std::to_string(cost.StoneCost));
    EXPECT_EQ(view.GaugeFill(), 1);
    EXPECT_FALSE(view.IsEnhanceDimmed());
    EXPECT_EQ(view.EnhanceCostText(), "<sprite name=\"icon_gold\">" + Engine::FormatValue(cost.GoldCost, "N0"));

    view.EnhanceButton()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(units->GetUnitLevel(Torch), 2);
    EXPECT_EQ(view.LevelText(), "Lv. 2/" + std::to_string(units->GetMaxUnitLevel()));
    const auto next = *units->GetLevelConfig(2);
    EXPECT_EQ(view.StoneCountText(), "0/" + std::to_string(next.StoneCost));
    EXPECT_TRUE(view.IsEnhanceDimmed());

    service->CloseUi<UnitDetailPopupPresenter>();
    loop.RunFrames(2);
    // The top level, as a save that reached it holds it.
    units->ForceUnlockUnit(Assassin);
    while (units->GetUnitLevel(Assassin) < units->GetMaxUnitLevel())
    {
        const auto row = *units->GetLevelConfig(units->GetUnitLevel(Assassin));
        wallet.ReinforcementStone().SetValue(row.StoneCost);
        wallet.Gold().SetValue(row.GoldCost);
        ASSERT_TRUE(units->TryEnhanceUnit(Assassin));
    }
    auto& top = Open(Assassin);
    EXPECT_EQ(top.StoneCountText(), "MAX");
    EXPECT_EQ(top.GaugeFill(), 1);
    EXPECT_TRUE(top.IsMaxTextShown());
    EXPECT_TRUE(top.IsEnhanceDimmed());
    EXPECT_FALSE(top.IsEnhanceInteractable());
    EXPECT_EQ(top.EnhanceLabelText(), "");
    EXPECT_EQ(top.EnhanceCostText(), "");
    EXPECT_FALSE(top.IsCooldownTileHighlighted());
}

// Every level up to the top one has its row: the first effect row of the level, or an empty locked
// row for a level without one; a sub-skill's row names the skill and has its bubble.
TEST_F(UnitDetailPopupTest, EveryLevelHasItsRowAndASubSkillRowOpensItsBubble)
{
    units->ForceUnlockUnit(Torch);
    auto& view = Open(Torch);
    const auto& rows = popup->LevelEffectRows();
    ASSERT_FALSE(rows.empty());
    for (std::int32_t level = 1; level <= units->GetMaxUnitLevel(); ++level)
    {
        auto row = view.LevelRowAt(static_cast<std::size_t>(level - 1));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->LevelText(), "Lv." + std::to_string(level));
        const auto first = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Level == level; });
        if (first == rows.end())
        {
            EXPECT_TRUE(row->IsLockShown()) << "an empty level is locked, level " << level;
            EXPECT_FALSE(row->HasDetail());
            continue;
        }
        EXPECT_EQ(row->DescriptionText(), first->Description);
        EXPECT_EQ(row->IsLockShown(), level > 1) << level;
        EXPECT_EQ(row->IsSkillButtonShown(), first->HasDetail) << level;
    }
    const auto subSkill = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.IsSkillUnlock; });
    ASSERT_NE(subSkill, rows.end());
    EXPECT_TRUE(subSkill->HasDetail);
    EXPECT_EQ(subSkill->Description, localization->Get(LocalizationKeys::UiUnitDetailSkillUnlockRow,
                                                       {{Engine::FormatArg(subSkill->SkillName)}}));
    EXPECT_EQ(view.SkillSlotCount(), static_cast<std::size_t>(std::count_if(
                                         rows.begin(), rows.end(), [](const auto& r) { return r.HasDetail; })));

    auto row = view.LevelRowAt(static_cast<std::size_t>(subSkill->Level - 1));
    row->HandleClick();
    loop.RunFrames(5);
    EXPECT_TRUE(service->IsVisible<Ui::UnitSubSkillDetailPopupPresenter>());
}

// A row's bubble slides in beside its skill button, its right edge 20 units to the button's left; a tap
// on another skill's row moves the same bubble there with that skill's texts. Its close button closes it,
// and so does the close of the unit's page.
// A taller screen's height goes to the paged half: the level list shows three and a half rows more,
// the summon condition's button keeps its place under the skill slots, and the combat preview stands
// in its own frame.
TEST_F(UnitDetailPopupTest, OnATallerScreenTheLevelListShowsMoreRows)
{
    units->ForceUnlockUnit(Torch);
    struct Case
    {
        int screenHeight;
        float listHeight;
    };
    for (const auto& c : {Case{2520, 705 + 686}, Case{1920, 705}})
    {
        SCOPED_TRACE(c.screenHeight);
        ui.SetDrawableSize({1080, c.screenHeight});
        auto& view = Open(Torch);
        loop.RunFrames(30);
        const auto pages = view.Owner().FindChild("Body/Pages/Pages/Pages/Clip");
        ASSERT_TRUE(pages);
        EXPECT_FLOAT_EQ(pages->FindChild("Levels/List")->GetComponent<Engine::Ui::RectTransform>()->Size().Y,
                        c.listHeight);
        const auto group = pages->FindChild("Skills/Group")->GetComponent<Engine::Ui::RectTransform>();
        EXPECT_FLOAT_EQ(group->Size().Y, 745);
        // The preview's picture keeps its size, so what is drawn behind it is its frame, not a taller
        // well that bars it above and below.
        const auto pictures = view.PageView()->Owner().GetComponentsInChildren<Engine::Ui::RawImage>(true);
        ASSERT_EQ(pictures.size(), 1u);
        const auto shown = pictures[0]->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
        for (const auto& image : view.PageView()->Owner().GetComponentsInChildren<Engine::Ui::Image>(true))
        {
            const auto mask = image->Owner().GetComponent<Engine::Ui::Mask>();
            if ((mask && !mask->ShowGraphic()) || OnAnotherPage(image->Owner()))
                continue;
            const auto back = image->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
            if (back.Contains(shown.Center()))
                EXPECT_LE(back.Height, shown.Height + 60) << image->Owner().Name() << " behind the preview";
        }
        service->CloseUi<UnitDetailPopupPresenter>(true);
        popup = {};
        loop.RunFrames(2);
    }
    ui.SetDrawableSize({1080, 1920});
}

TEST_F(UnitDetailPopupTest, TheSkillBubbleStandsBesideItsRowMovesToAnotherAndClosesWithThePage)
{
    units->ForceUnlockUnit(Torch);
    auto& view = Open(Torch);
    std::vector<Engine::Handle<Ui::UnitLevelEffectRowView>> skillRows;
    for (const auto& data : popup->LevelEffectRows())
        if (data.IsSkillUnlock)
            skillRows.push_back(view.LevelRowAt(static_cast<std::size_t>(data.Level - 1)));
    ASSERT_GE(skillRows.size(), 2u);
    view.PageView()->ShowPage(UnitDetailPage::LevelEffects);
    // The popup has scaled in.
    loop.RunFrames(60);

    skillRows[0]->HandleClick();
    loop.RunFrames(30);
    auto bubble = service->GetUi<Ui::UnitSubSkillDetailPopupPresenter>();
    ASSERT_TRUE(bubble);
    auto& bubbleView = *bubble->Owner().GetComponent<Ui::UnitSubSkillDetailPopupView>();
    EXPECT_EQ(bubbleView.TitleText(), skillRows[0]->DetailData().SkillName);
    const auto box = bubbleView.BoxRect()->WorldBounds();
    const auto button = skillRows[0]->SkillButtonRect()->WorldBounds();
    EXPECT_NEAR(box.X + box.Width, button.X - Ui::UnitSubSkillDetailPopupView::AnchorGapX, 0.5f);
    EXPECT_NEAR(box.Center().Y, button.Center().Y, 0.5f);

    skillRows[1]->HandleClick();
    loop.RunFrames(30);
    EXPECT_EQ(service->GetUi<Ui::UnitSubSkillDetailPopupPresenter>().TryGet(), bubble.TryGet());
    EXPECT_EQ(bubbleView.TitleText(), skillRows[1]->DetailData().SkillName);
    EXPECT_NEAR(bubbleView.BoxRect()->WorldBounds().Center().Y,
                skillRows[1]->SkillButtonRect()->WorldBounds().Center().Y, 0.5f);

    bubbleView.CloseButton()->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(service->IsVisible<Ui::UnitSubSkillDetailPopupPresenter>());

    skillRows[0]->HandleClick();
    loop.RunFrames(5);
    ASSERT_TRUE(service->IsVisible<Ui::UnitSubSkillDetailPopupPresenter>());
    view.CloseButton()->Click();
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible<Ui::UnitSubSkillDetailPopupPresenter>());
}

// The page cannot open without its lookup of level effects: it would show every level empty.
TEST_F(UnitDetailPopupTest, WithoutTheLevelEffectLookupThePageDoesNotOpen)
{
    MainInstaller::Clean<IUnitLevelEffectLookup>();
    Testing::ExpectLogError missing("IUnitLevelEffectLookup");
    try
    {
        popup = OpenScreen<UnitDetailPopupPresenter>(Ui::UnitDetailData{Torch});
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("IUnitLevelEffectLookup"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(service->IsVisible<UnitDetailPopupPresenter>());
}

// The texts of the game with one more: a level effect's line that reads the in-battle upgrade level.
class UpgradeLevelTexts final : public ILocalizationService
{
public:
    static constexpr std::string_view Key = "unit_level_effect.attack.per_upgrade";

    explicit UpgradeLevelTexts(std::shared_ptr<ILocalizationService> texts)
        : _texts(std::move(texts))
    {}

    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _texts->CurrentLanguage(); }
    std::string Get(std::string_view key) const override { return TryGet(key).value_or(_texts->Get(key)); }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        return _texts->Get(key, args);
    }
    std::optional<std::string> TryGet(std::string_view key) const override
    {
        return key == Key ? std::optional<std::string>("Attack +{10*upgrade}%") : _texts->TryGet(key);
    }
    void SetLanguage(Language language) override { _texts->SetLanguage(language); }
    Engine::NumberCulture NumberFormat() const override { return _texts->NumberFormat(); }

private:
    std::shared_ptr<ILocalizationService> _texts;
};

// The lobby has no run of its own: a level effect's line reads at the first upgrade level, not at the
// level that the last run left in the in-battle upgrade.
TEST_F(UnitDetailPopupTest, ALevelLineReadsAtTheFirstUpgradeLevelWhateverTheLastRunReached)
{
    auto effects = configs->GetConfigsList<UnitLevelEffectConfig>();
    const auto plain = std::ranges::find_if(effects, [](const UnitLevelEffectConfig& row) {
        return row.UnitId == Torch && row.Level > 1 && row.EffectType == UnitLevelEffectType::None;
    });
    ASSERT_NE(plain, effects.end());
    plain->DescriptionKey = std::string(UpgradeLevelTexts::Key);
    const auto level = plain->Level;
    MainInstaller::Clean<IUnitLevelEffectLookup>();
    MainInstaller::Bind<IUnitLevelEffectLookup>(
        std::static_pointer_cast<IUnitLevelEffectLookup>(std::make_shared<UnitLevelEffectLookup>(effects)));
    MainInstaller::Clean<ILocalizationService>();
    MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(
        std::make_shared<UpgradeLevelTexts>(std::static_pointer_cast<ILocalizationService>(localization))));
    // The upgrade level that the last run reached, which the in-battle upgrade keeps after it.
    MainInstaller::Bind<IInGameUnitUpgradeService>(
        std::static_pointer_cast<IInGameUnitUpgradeService>(std::make_shared<Testing::FixedUpgradeLevel>(7)));

    units->ForceUnlockUnit(Torch);
    auto& view = Open(Torch);
    const auto& rows = popup->LevelEffectRows();
    const auto row = std::ranges::find_if(rows, [level](const auto& r) { return r.Level == level; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->Description, "Attack +10%");
    EXPECT_EQ(view.LevelRowAt(static_cast<std::size_t>(level - 1))->DescriptionText(), "Attack +10%");
}

// Without a preview the pages are the skills and the level list: two dots, the skills first, no way
// back from them; the arrows turn, and the summon condition opens over the popup.
TEST_F(UnitDetailPopupTest, WithoutAPreviewThePagesAreTheSkillsAndTheLevels)
{
    auto& view = Open(Torch);
    const auto& pages = view.PageView();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->AvailablePages(), (std::vector{UnitDetailPage::Skills, UnitDetailPage::LevelEffects}));
    EXPECT_EQ(pages->CurrentPage(), UnitDetailPage::Skills);
    EXPECT_EQ(pages->ShownDotCount(), 2);
    EXPECT_EQ(pages->LitDot(), 0);
    EXPECT_FALSE(pages->IsPreviousShown());
    EXPECT_TRUE(pages->IsNextShown());

    // A drag towards a page that is not there leaves the pages at rest, a short one snaps back, and a
    // long one turns; the turn is reported as it starts and again as its slide ends.
    std::vector<UnitDetailPage> reported;
    pages->SetPageChangedListener({Engine::OwnerRef(), [&](UnitDetailPage page) { reported.push_back(page); }});
    pages->BeginDrag();
    pages->UpdateDrag(400);
    EXPECT_EQ(pages->PagePosition(UnitDetailPage::Skills), pages->PageRestPosition(UnitDetailPage::Skills));
    pages->UpdateDrag(-200);
    EXPECT_TRUE(pages->IsPageShown(UnitDetailPage::LevelEffects));
    pages->EndDrag(0);
    loop.RunFrames(60);
    EXPECT_EQ(pages->CurrentPage(), UnitDetailPage::Skills);
    EXPECT_FALSE(pages->IsPageShown(UnitDetailPage::LevelEffects));
    EXPECT_EQ(pages->PagePosition(UnitDetailPage::Skills), pages->PageRestPosition(UnitDetailPage::Skills));
    EXPECT_TRUE(reported.empty());

    pages->BeginDrag();
    pages->UpdateDrag(-700);
    pages->EndDrag(-1);
    EXPECT_EQ(reported, std::vector{UnitDetailPage::LevelEffects});
    loop.RunFrames(60);
    EXPECT_EQ(reported, (std::vector{UnitDetailPage::LevelEffects, UnitDetailPage::LevelEffects}));
    EXPECT_FALSE(pages->IsPageShown(UnitDetailPage::Skills));
    EXPECT_EQ(pages->PagePosition(UnitDetailPage::LevelEffects), pages->PageRestPosition(UnitDetailPage::LevelEffects));
    EXPECT_TRUE(pages->IsPreviousShown());
    EXPECT_FALSE(pages->IsNextShown());
    EXPECT_EQ(pages->LitDot(), 1);

    // A dot switches at once and reports once; the dot of the page shown does nothing.
    pages->HandleDotClick(1);
    pages->HandleDotClick(0);
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(pages->CurrentPage(), UnitDetailPage::Skills);

    view.SummonConditionButton()->Click();
    loop.RunFrames(20);
    EXPECT_TRUE(service->IsVisible<Ui::UnitSummonConditionPopupPresenter>());
}

} // namespace

// The unlock question shows the price and the gems held; confirming it with too few gems closes it and
// opens the gem guide, with enough it buys the unit, and cancelling buys nothing.
TEST_F(UnitDetailPopupTest, TheUnlockQuestionBuysOnlyOnConfirmAndLeavesARefusalToTheGuide)
{
    Testing::RecordingGuide guide;
    units = std::make_shared<UnitCollectionService>(*configs, walletCommands, broker, store, toasts, *localization,
                                                    wallet, nullptr, nullptr, nullptr, &guide);
    MainInstaller::Clean<IUnitCollectionService>();
    MainInstaller::Bind<IUnitCollectionService>(std::static_pointer_cast<IUnitCollectionService>(units));
    const auto price = configs->TryGetConfig<UnitConfig>(Assassin)->UnlockGemCost;
    const auto open = [&] {
        return OpenScreen<Ui::UnitUnlockConfirmPopupPresenter>(
            Ui::UnitUnlockConfirmData{Assassin, price, Text("unit.name.2")});
    };
    wallet.Gem().SetValue(price - 1);
    auto question = open();
    ASSERT_TRUE(question);
    auto* view = question->Owner().GetComponent<Ui::UnitUnlockConfirmPopupView>().TryGet();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GemCostText(), Engine::FormatValue(price, "N0"));
    EXPECT_EQ(view->CurrentGemText(), Engine::FormatValue(price - 1, "N0"));

    view->ConfirmButton()->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(service->IsVisible<Ui::UnitUnlockConfirmPopupPresenter>());
    EXPECT_FALSE(units->IsUnitUnlocked(Assassin));
    EXPECT_EQ(guide.Shown.size(), 1u);

    wallet.Gem().SetValue(price);
    question = open();
    question->Owner().GetComponent<Ui::UnitUnlockConfirmPopupView>()->CancelButton()->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(service->IsVisible<Ui::UnitUnlockConfirmPopupPresenter>());
    EXPECT_FALSE(units->IsUnitUnlocked(Assassin));

    question = open();
    question->Owner().GetComponent<Ui::UnitUnlockConfirmPopupView>()->ConfirmButton()->Click();
    loop.RunFrames(2);
    EXPECT_TRUE(units->IsUnitUnlocked(Assassin));
    EXPECT_EQ(wallet.Gem().Value(), 0);
    EXPECT_FALSE(service->IsVisible<Ui::UnitUnlockConfirmPopupPresenter>());
}

// The item acquire popup as the game builds it: the real template, theme, sprites and texts, opened
// through the UI service, with scripted unit and relic collections behind it.

#include "KitScreenTest.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/contracts/IRelicService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/cards/RelicCellView.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/ItemAcquirePopupView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Engine::Handle;
using Quellmark::AcquireItemKind;
using Quellmark::ItemAcquirePopupData;
using Quellmark::ItemAcquirePopupPresenter;
using Quellmark::ItemAcquirePopupView;
using Tavrik::Services::MainInstaller;

// Owns the units listed in `owned` (with the stones a duplicate pays) at level 3 of 10.
class ScriptedUnits final : public Testing::ClaimingUnits
{
public:
    // The roster holds a single unit, id 1. Its name key is the one the card test looks up in the
    // localization.
    ScriptedUnits()
    {
        Quellmark::UnitConfig torch;
        torch.Id = 1;
        torch.NameKey = "unit.name.1";
        roster.push_back(torch);
    }

    // The id is ignored here and in the methods below: any unit asked about is at level 3 of 10
    // and can be enhanced.
    std::int32_t GetUnitLevel(std::int32_t) const override { return 3; }
    std::int32_t GetMaxUnitLevel() const override { return 10; }
    bool CanEnhanceUnit(std::int32_t) const override { return true; }
    // The cost grows with the level, 3 * 10 = 30 at the scripted level, which is the second number
    // in the card's "0/30".
    std::optional<Quellmark::UnitLevelConfig> GetLevelConfig(std::int32_t level) const override
    {
        Quellmark::UnitLevelConfig step;
        step.StoneCost = level * 10;
        return step;
    }
    // A reference to the member, so the roster must not be changed while a reader is going through
    // it.
    const std::vector<Quellmark::UnitConfig>& GetAllUnitConfigs() const override { return roster; }

    std::vector<Quellmark::UnitConfig> roster;
};

// Relic 5 at level 2 with 3 copies, relic 7 at its top level; relic 9 has no row.
class ScriptedRelics final : public Quellmark::Contracts::IRelicService
{
public:
    ScriptedRelics()
    {
        // Only these two relics get a row. The icon address is also the sprite name that the cell
        // is later checked for, so the two strings have to agree.
        for (const auto& [id, icon] : {std::pair{5, "relic_5"}, std::pair{7, "relic_7"}})
        {
            Quellmark::RelicConfig row;
            row.Id = id;
            row.NameKey = "relic.name." + std::to_string(id);
            row.IconAddress = icon;
            rows.push_back(row);
        }
    }

    // Any id but 7 is at level 2, even one without a row such as 9.
    std::int32_t GetRelicLevel(std::int32_t id) const override { return id == 7 ? 11 : 2; }
    std::int32_t GetRelicCopies(std::int32_t) const override { return 3; }
    // The calculations are answered with neutral values, and the changing calls do nothing, so
    // levels and copies stay as scripted for the whole test.
    std::int32_t GetTotalRelicLevel() const override { return 0; }
    float GetEffectValue(std::int32_t) const override { return 0; }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }
    float GetDamageMultiplier(Quellmark::ElementType) const override { return 1; }
    // A fixed answer that is not worked out from the copies: relic 5 shows "3/4" and its upgrade
    // arrow all the same. Relic 7 gets no arrow.
    bool CanUpgrade(std::int32_t id) const override { return id == 5; }
    bool TryUpgrade(std::int32_t) override { return false; }
    void AddCopies(std::int32_t, std::int32_t) override {}
    void MarkRelicAsViewed(std::int32_t) override {}
    void ResetAll() override {}
    const std::vector<Quellmark::RelicConfig>& GetAllRelicConfigs() const override { return rows; }
    // Two copies per level: relic 5 at level 2 needs 4, which with the 3 held makes "3/4".
    std::optional<Quellmark::RelicUpgradeConfig> GetUpgradeConfig(std::int32_t level) const override
    {
        Quellmark::RelicUpgradeConfig step;
        step.RequiredCopies = level * 2;
        return step;
    }

    std::vector<Quellmark::RelicConfig> rows;
};

// Puts the scripted collections, recorded signals and Korean texts behind the popup, and reads
// cells and cards by child path.
class ItemAcquirePopupTest : public Testing::KitScreenTest
{
protected:
    ItemAcquirePopupTest()
    {
        localization = std::make_shared<Testing::ContentLocalization>(
            "ko", std::vector<std::string>{"common", "ui", "currency", "unit", "relic"});
        // The binding is cleaned before the new one is made, so the popup finds this localization,
        // the same object the tests compare their texts with.
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        UseRewardIcons();
        // The collections are bound before a popup is opened, because opening one already asks
        // them for levels and claims.
        MainInstaller::Bind<Quellmark::IUnitCollectionService>(
            std::static_pointer_cast<Quellmark::IUnitCollectionService>(units));
        MainInstaller::Bind<Quellmark::Contracts::IRelicService>(
            std::static_pointer_cast<Quellmark::Contracts::IRelicService>(relics));
        MainInstaller::Bind<Quellmark::Contracts::ITutorialSignalService>(
            std::static_pointer_cast<Quellmark::Contracts::ITutorialSignalService>(signals));
    }

    // Opens the popup and leaves its entrance running.
    Handle<ItemAcquirePopupPresenter> Open(ItemAcquirePopupData data)
    {
        // The data is handed over by move. Opening may take up to ten frames. The view is replaced
        // each time, so handles taken from an earlier popup do not describe this one.
        auto open = service->OpenUiAsync<ItemAcquirePopupPresenter>(std::move(data));
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<ItemAcquirePopupView>();
        return popup;
    }

    std::string Text(const Handle<Engine::SceneObject>& root, const char* path) const
    {
        // The path has to lead to an existing child that carries a label; there is no fallback for
        // a wrong one.
        return root->FindChild(path)->GetComponent<Engine::Ui::Label>()->Text();
    }
    std::string Icon(const Handle<Engine::SceneObject>& root, const char* path) const
    {
        auto image = root->FindChild(path)->GetComponent<Engine::Ui::Image>();
        // An image switched off and an image without a sprite both give an empty string, so one
        // comparison tells that no icon is visible.
        return image->IsEnabled() && image->Sprite() ? image->Sprite()->Name : std::string();
    }
    std::string Description() const
    {
        // Gives the key and not the text, so the check does not depend on the language. A hidden
        // description gives an empty string.
        auto description = view->Owner().FindChild("Body/Description");
        return description->IsActiveSelf() ? description->GetComponent<Quellmark::LocalizedTextView>()->Key() : "";
    }

    // These are created by their initializers before the constructor's body runs, which is why the
    // body can already bind them.
    std::shared_ptr<ScriptedUnits> units = std::make_shared<ScriptedUnits>();
    std::shared_ptr<ScriptedRelics> relics = std::make_shared<ScriptedRelics>();
    std::shared_ptr<Testing::RecordedSignals> signals = std::make_shared<Testing::RecordedSignals>();
    Handle<ItemAcquirePopupView> view;
};

TEST_F(ItemAcquirePopupTest, RelicsShowOneCellEachWithTheirCountAndProgress)
{
    // Relic 5 comes twice but gets one cell, so four ids make three cells, in the order in which
    // each id first appears: 5, 7, 9.
    auto popup = Open({.Kind = AcquireItemKind::Relic, .ItemIds = {5, 7, 5, 9}});
    // Refers to the popup's own list, so it is good only for this popup; after the second opening
    // the list is asked for again.
    const auto& cells = popup->RelicCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->RelicId(), 5);
    EXPECT_EQ(cells[1]->RelicId(), 7);
    EXPECT_EQ(cells[0]->Owner().ParentObject()->Name(), "Cells");
    // The entrance is over after these frames, so the click further down closes the popup and does
    // not merely skip the animation.
    loop.RunFrames(60);
    const auto first = cells[0]->OwnerHandle();
    // The count is what this popup brought, two of relic 5; the progress is what the collection
    // holds.
    EXPECT_EQ(Text(first, "Count"), "x2");
    EXPECT_EQ(Text(first, "Level"), "Lv.2");
    EXPECT_EQ(Text(first, "Progress"), "3/4");
    EXPECT_EQ(Text(first, "Name"), localization->Get("relic.name.5"));
    EXPECT_EQ(Icon(first, "Icon"), "relic_5");
    EXPECT_TRUE(first->FindChild("Arrow")->IsActiveSelf());
    // At its top level a relic needs no more copies.
    EXPECT_EQ(Text(cells[1]->OwnerHandle(), "Progress"), "MAX");
    EXPECT_FALSE(cells[1]->OwnerHandle()->FindChild("Arrow")->IsActiveSelf());
    // A relic without a row shows only how many came.
    EXPECT_EQ(Text(cells[2]->OwnerHandle(), "Count"), "x1");
    // Relic 9 has no row and so no icon address; the cell stays, with its icon hidden or empty.
    EXPECT_EQ(Icon(cells[2]->OwnerHandle(), "Icon"), "");
    EXPECT_FALSE(cells[0]->OwnerHandle()->FindChild("Cell")->GetComponent<Engine::Ui::Button>()->IsInteractable());
    EXPECT_EQ(popup->Owner().GetComponent<Quellmark::PopupFrame>()->Title()->Text(),
              localization->Get(Quellmark::LocalizationKeys::UiRewardRelicAcquired));
    Screenshot("kit-item-acquire-relics-ko");
    view->ConfirmButton()->Click();
    // Relics have no second stage: one confirm closes the popup.
    EXPECT_FALSE(popup->IsOpen());
    loop.RunFrames(2);

    popup = Open({.Kind = AcquireItemKind::Relic, .ItemIds = {5, 5}});
    // Two ids of the same relic are one cell, and a lone cell goes under "Single" instead of
    // "Cells". What counts is the number of different relics, not of ids.
    ASSERT_EQ(popup->RelicCells().size(), 1u);
    EXPECT_EQ(popup->RelicCells()[0]->Owner().ParentObject()->Name(), "Single");
    EXPECT_EQ(Text(popup->RelicCells()[0]->OwnerHandle(), "Count"), "x2");
}

// The level, its upgrade arrow and the count stand clear of the relic's tile in the popup's narrow cells
// as in the relic tab's wider ones, and the name, two lines in the narrow cell, between the tile and the bar.
TEST_F(ItemAcquirePopupTest, ARelicCellKeepsItsLevelAndCountOffTheTileAtEveryWidth)
{
    // Relic 5 is there twice and can be upgraded, so the cell measured below really shows a count
    // and an arrow.
    auto popup = Open({.Kind = AcquireItemKind::Relic, .ItemIds = {5, 7, 5}});
    loop.RunFrames(60);
    const auto cell = popup->RelicCells()[0]->OwnerHandle();
    // Corners 0 and 2 are opposite each other and give the least and the greatest point of the
    // rectangle. World corners are used so that parts with different parents can be compared.
    const auto bounds = [&](const char* path) {
        const auto corners = cell->FindChild(path)->GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
        return Engine::Rect::FromMinMax({corners[0].X, corners[0].Y}, {corners[2].X, corners[2].Y});
    };
    for (const Engine::Vector2 size : {Engine::Vector2{300, 400}, Engine::Vector2{420, 380}})
    {
        // The size is forced onto the finished cell and the layout rebuilt on the spot, so the
        // children can be measured without a frame in between.
        cell->GetComponent<Engine::Ui::RectTransform>()->SetSizeDelta(size);
        Engine::Ui::UiLayout::Rebuild(*cell->GetComponent<Engine::Ui::RectTransform>());
        // Stops the test if the new width did not reach the content; the overlap checks would
        // otherwise measure the old layout twice.
        ASSERT_FLOAT_EQ(bounds("Cell").Width, size.X);
        for (const char* part : {"Level", "Count", "Arrow"})
            EXPECT_FALSE(bounds(part).Overlaps(bounds("Tile")))
                << part << " lies on the tile in a cell " << size.X << " wide";
        for (const char* neighbour : {"Tile", "ProgressBack"})
            EXPECT_FALSE(bounds("Name").Overlaps(bounds(neighbour)))
                << "the name runs onto " << neighbour << " in a cell " << size.X << " wide";
    }
}

TEST_F(ItemAcquirePopupTest, OnATallerScreenTheRelicListGrowsByTheRowsItFillsAndACardKeepsItsSize)
{
    // Three cells of 400 to a row, 430 apart; a 9:21 screen has room for one row more.
    struct Case
    {
        // The width stays 1080 throughout, so 1920 gives a 9:16 screen and 2520 a 9:21 one.
        int screenHeight;
        AcquireItemKind kind;
        std::vector<std::int32_t> ids;
        float wellHeight;
    };
    // Seven cells at three to a row make three rows, more than either screen has room for. Most of
    // these ids have no row, which does not keep them from getting a cell.
    const std::vector<std::int32_t> sevenRelics{5, 7, 9, 11, 13, 15, 17};
    // One row is 600 high and a second adds 430, so 1030. On the taller screen two relics stay at
    // 600, four need the second row, and seven stop at 1030 because a third row has no room. A
    // single relic or a unit card never makes the well grow.
    for (const auto& c :
         {Case{1920, AcquireItemKind::Relic, sevenRelics, 600}, Case{2520, AcquireItemKind::Relic, {5, 7}, 600},
          Case{2520, AcquireItemKind::Relic, {5, 7, 9, 11}, 1030},
          Case{2520, AcquireItemKind::Relic, sevenRelics, 1030}, Case{2520, AcquireItemKind::Relic, {5}, 600},
          Case{2520, AcquireItemKind::Unit, {1}, 600}})
    {
        SCOPED_TRACE(testing::Message() << c.screenHeight << " " << c.ids.size());
        // Set before the popup is opened, so the well is sized for this screen from the start.
        ui.SetDrawableSize({1080, c.screenHeight});
        auto popup = Open({.Kind = c.kind, .ItemIds = c.ids});
        loop.RunFrames(60);
        const auto well = view->Owner().FindChild("Body/Items");
        EXPECT_FLOAT_EQ(well->GetComponent<Engine::Ui::RectTransform>()->Size().Y, c.wellHeight);
        const auto list = well->FindChild("List");
        // The list is hidden when a single card is shown. When visible it is 80 shorter than the
        // well: 520 or 950.
        if (list->IsActiveSelf())
            EXPECT_FLOAT_EQ(list->GetComponent<Engine::Ui::RectTransform>()->Size().Y, c.wellHeight - 80);
        // Closing through the service works alike for relics and for the unit, whatever a confirm
        // would do.
        service->CloseUi<ItemAcquirePopupPresenter>();
        loop.RunFrames(2);
    }
}

TEST_F(ItemAcquirePopupTest, EveryLanguageFitsTheCardsAndTheStoneLine)
{
    // Marks unit 1 as already owned and worth 30 stones, so the unit popup has a stone stage in
    // every language.
    units->owned = {{1, 30}};
    for (const std::string code : {"ko", "en", "ja", "zh-TW", "de"})
    {
        // The member is replaced along with the binding, and both before the popup is opened, as
        // that is when its texts are looked up.
        localization = std::make_shared<Testing::ContentLocalization>(
            code, std::vector<std::string>{"common", "ui", "currency", "unit", "relic"});
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        auto popup = Open({.Kind = AcquireItemKind::Relic, .ItemIds = {5, 7}});
        loop.RunFrames(60);
        Screenshot("kit-item-acquire-relics-" + code);
        view->ConfirmButton()->Click();
        loop.RunFrames(2);
        popup = Open({.Kind = AcquireItemKind::Unit, .ItemIds = {1}});
        // Ends the entrance first: a confirm during it would only skip the animation, and the
        // stones would not come up.
        view->SkipAppear();
        view->ConfirmButton()->Click();
        loop.RunFrames(60);
        Screenshot("kit-item-acquire-stones-" + code);
        // The second confirm of the unit popup: the first changed from the card to the stones,
        // this one closes it.
        view->ConfirmButton()->Click();
        EXPECT_FALSE(popup->IsOpen()) << code;
        loop.RunFrames(2);
    }
}

TEST_F(ItemAcquirePopupTest, CellsGrowInOneAfterAnotherAndASkipShowsThemAll)
{
    // Three different relics, so three cells and two gaps to measure.
    auto popup = Open({.Kind = AcquireItemKind::Relic, .ItemIds = {5, 7, 9}});
    EXPECT_TRUE(view->IsAppearing());
    const auto& cells = popup->RelicCells();
    const double opened = loop.UnscaledTime();
    // -1 stands for a cell that has not begun to grow. The last entry is read by the loop below,
    // so there has to be at least one cell.
    std::vector<double> started(cells.size(), -1);
    // Runs until the last cell has begun or two seconds have passed. In the second case the -1
    // stays and the comparisons below fail, so the test cannot hang.
    while (started.back() < 0 && loop.UnscaledTime() - opened < 2)
    {
        loop.RunFrames(1);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (started[i] < 0 && cells[i]->Owner().Transform().LocalScale().X > 0)
                started[i] = loop.UnscaledTime() - opened;
    }
    const double frame = 1.0 / 30;
    // The cells begin at about 0.3, 0.38 and 0.46 seconds. A start is seen only at a frame's end:
    // the gap of 0.08 is 2.4 frames and is measured as 2 or 3, hence the tolerance of one frame.
    EXPECT_NEAR(started[0], 0.3, frame);
    EXPECT_NEAR(started[1] - started[0], 0.08, frame);
    EXPECT_NEAR(started[2] - started[1], 0.08, frame);
    // The last cell has only just begun, so this confirm finishes the entrance at once and leaves
    // the popup open.
    view->ConfirmButton()->Click();
    EXPECT_FALSE(view->IsAppearing());
    EXPECT_TRUE(popup->IsOpen());
    for (const auto& cell : cells)
        EXPECT_EQ(cell->Owner().Transform().LocalScale().X, 1.0f);
    // A skip with nothing left to skip changes nothing.
    view->SkipAppear();
    EXPECT_FALSE(view->IsAppearing());
}

TEST_F(ItemAcquirePopupTest, ADuplicateUnitIsPaidOnceAndShowsItsStonesBeforeItCloses)
{
    units->owned = {{1, 30}};
    auto popup = Open({.Kind = AcquireItemKind::Unit, .ItemIds = {1}});
    // The claim is made by opening the popup; no confirm has been given yet.
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{1, 1}}));
    loop.RunFrames(60);
    const auto card = popup->UnitCard()->OwnerHandle();
    EXPECT_EQ(Text(card, "Name"), localization->Get("unit.name.1"));
    // Level and cost come from the scripted units: level 3, and 3 * 10 = 30 stones for the next
    // step.
    EXPECT_EQ(Text(card, "Progress/Level"), "Lv.3");
    EXPECT_EQ(Text(card, "Progress/Count"), "0/30");
    EXPECT_EQ(Icon(card, "Figure"), "Sprites/Units/1");
    EXPECT_EQ(popup->Owner().GetComponent<Quellmark::PopupFrame>()->Title()->Text(),
              localization->Get(Quellmark::LocalizationKeys::UiRewardUnitAcquired))
        << "a unit already owned is not welcomed as a new one";
    Screenshot("kit-item-acquire-unit-ko");

    view->ConfirmButton()->Click();
    // Asserted, because the checks that follow read the stone icon. The confirm leaves the popup
    // open and hides the card in favour of the stones.
    ASSERT_TRUE(popup->StoneStageShown());
    EXPECT_FALSE(view->Owner().FindChild("Body/Items/Single")->IsActiveSelf());
    EXPECT_EQ(view->StoneIcon()->CurrentType(), Quellmark::StageRewardType::ReinforcementStone);
    // The amount the collection pays for the duplicate, as set in owned above, not the 30 of the
    // upgrade cost, which happens to be equal.
    EXPECT_EQ(view->StoneIcon()->CurrentAmount(), 30);
    EXPECT_EQ(Description(), Quellmark::LocalizationKeys::UiRewardDuplicateToStone);
    loop.RunFrames(60);
    Screenshot("kit-item-acquire-stones-ko");

    view->ConfirmButton()->Click();
    EXPECT_FALSE(popup->IsOpen());
    // Published once over both confirms, when the popup closes and not when the stones appear.
    EXPECT_EQ(signals->published, (std::vector<std::string>{"Tutorial.RewardPopup.Closed"}));
    // Neither the confirm nor the closing has claimed the unit a second time.
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{1, 1}}));
    loop.RunFrames(2);

    // The game quits before any confirm: the claim has been made all the same, and only once.
    Open({.Kind = AcquireItemKind::Unit, .ItemIds = {1}});
    service->CloseUi<ItemAcquirePopupPresenter>(true);
    loop.RunFrames(5);
    scenes.DestroyDoomed();
    // The count runs on from the first popup, so 2 means one claim for each opening.
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{1, 2}}));
}

TEST_F(ItemAcquirePopupTest, AUnitTheOpenerClaimedIsNotClaimedAgain)
{
    struct Case
    {
        std::int32_t stones;
        bool stoneStage;
    };
    // The unit is not in owned here, so the stone amount handed in is what decides: 0 gives the
    // title for a new hero and closes at the first confirm, 12 gives the title for an owned unit
    // and the stone stage.
    for (const auto& c : {Case{0, false}, Case{12, true}})
    {
        auto popup = Open(
            {.Kind = AcquireItemKind::Unit, .ItemIds = {1}, .DisplayOnly = true, .ConvertedStoneAmount = c.stones});
        loop.RunFrames(1);
        EXPECT_EQ(popup->Owner().GetComponent<Quellmark::PopupFrame>()->Title()->Text(),
                  localization->Get(c.stoneStage ? Quellmark::LocalizationKeys::UiRewardUnitAcquired
                                                 : Quellmark::LocalizationKeys::UiRewardHeroAcquired))
            << c.stones;
        // Without this the click would be spent on skipping the entrance, and neither case would
        // get to its next step.
        view->SkipAppear();
        view->ConfirmButton()->Click();
        EXPECT_EQ(popup->StoneStageShown(), c.stoneStage) << c.stones;
        EXPECT_EQ(popup->IsOpen(), c.stoneStage) << c.stones;
        if (c.stoneStage)
            EXPECT_EQ(view->StoneIcon()->CurrentAmount(), 12);
        // Only the case with stones is still open here; it is closed so that the next opening
        // starts from nothing.
        if (popup->IsOpen())
            service->CloseUi<ItemAcquirePopupPresenter>();
        loop.RunFrames(2);
    }
    // Checked once after both cases: a popup that only displays leaves the claims untouched, with
    // stones or without.
    EXPECT_TRUE(units->claims.empty());
}

} // namespace

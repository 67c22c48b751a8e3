#include "game/meta/relics/RelicService.h"
#include "game/meta/relics/ui/RelicDetailPopupOpener.h"
#include "game/meta/relics/ui/RelicDetailPopupPresenter.h"
#include "game/meta/relics/ui/RelicListPresenter.h"
#include "game/meta/relics/ui/RelicListView.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/CommandService.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/IRelicService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/support/MetaFakes.h"
#include "game/ui/kit/cards/RelicCellView.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/lobby/support/LobbyPopupTest.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Contracts::RedDotPaths::RelicTabNewLeaf;
using Tavrik::Services::MainInstaller;

// Each relic starts at 5 percent and gains 2.5 a level, so level 3 gives 5 + 2 * 2.5 = 10. With
// named false the name key is left empty.
RelicConfig Relic(std::int32_t id, bool named = true)
{
    RelicConfig row;
    row.Id = id;
    row.NameKey = named ? "relic.name." + std::to_string(id) : "";
    row.DescriptionKey = "relic.desc." + std::to_string(id);
    row.IconAddress = "relic_" + std::to_string(id);
    row.BaseValue = 5;
    row.PerLevelValue = 2.5f;
    row.IsPercent = true;
    return row;
}

// Holds the service, the tab and the popup of one test. The relics are 1, 2 and 7, the last
// without a name key.
class RelicScreenTest : public Testing::LobbyPopupTest
{
protected:
    static void SetUpTestSuite() { OpenLobbyWindow("relic screen tests"); }

    RelicScreenTest()
        : LobbyPopupTest({"common", "ui", "relic", "toast"})
    {
        configs->AddConfigs<RelicConfig>([](const RelicConfig& row) { return row.Id; },
                                         std::vector<RelicConfig>{Relic(1), Relic(2), Relic(7, false)});
        std::vector<RelicUpgradeConfig> steps;
        // Rows are keyed by the level an upgrade starts from. Level 0 asks for 2 copies and levels
        // 1 to 10 for 5; there is no row for 11, which makes 11 the top level.
        for (std::int32_t level = 0; level <= 10; ++level)
            steps.push_back({.Id = level, .RequiredCopies = level == 0 ? 2 : 5, .GoldCost = 12000});
        configs->AddConfigs<RelicUpgradeConfig>([](const RelicUpgradeConfig& row) { return row.Id; }, steps);
        for (auto id : {1, 2, 7})
        {
            redDots.RegisterNode(Contracts::RedDotPaths::RelicTabLeaf(id));
            redDots.RegisterNode(RelicTabNewLeaf(id));
        }
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
        InitUi();
    }

    ~RelicScreenTest() override
    {
        // Not every test opens the tab. Where one did, its cells are cleaned up while their owner
        // still exists, and only then is the owner destroyed.
        if (tab)
        {
            tab->Cleanup();
            tab->Owner().Destroy();
        }
        service->CloseAllUi();
        scenes.DestroyDoomed();
    }

    // Writes straight into the stored progress, past the service and its rules. Before Start it
    // acts as a saved game; afterwards it changes the record under the running service.
    void Owned(std::int32_t id, std::int32_t level, std::int32_t copies)
    {
        auto record = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(store);
        record->RelicLevels[id] = level;
        record->RelicCopies[id] = copies;
    }

    // Must run before a screen is opened, since this is where the relic service gets bound. The
    // service is handed the fixture's own wallet, toasts, red dots and guide, so tests can read
    // what it did to them.
    Contracts::IRelicService& Start()
    {
        relics = std::make_shared<RelicService>(*configs, walletCommands, *broker, store, toasts, *localization, wallet,
                                                &redDots, nullptr, &guide);
        MainInstaller::Bind<Contracts::IRelicService>(std::static_pointer_cast<Contracts::IRelicService>(relics));
        return *relics;
    }

    // Needs Start first. It only brings the tab into being; a test that wants to wait for its
    // icons runs more frames itself.
    RelicListPresenter& OpenTab()
    {
        auto instance = catalog->InstantiateAsync("lobby/relics/RelicTab");
        loop.RunFrames(2);
        tab = instance.Result()->GetComponent<RelicListPresenter>();
        return *tab;
    }

    // The ids of the cells that sit directly under the given grid, in the order of the tab's list.
    // Empty handles are skipped.
    std::vector<std::int32_t> CellIds(const Engine::Handle<Engine::SceneObject>& grid) const
    {
        std::vector<std::int32_t> ids;
        for (const auto& cell : tab->Cells())
            if (cell && cell->Owner().ParentObject() == grid.TryGet())
                ids.push_back(cell->RelicId());
        return ids;
    }

    // Keeps the presenter in popup for later taps and returns the view beside it. The view belongs
    // to that popup, so the reference is good only while the popup lives.
    RelicDetailPopupView& OpenDetail(std::int32_t relicId)
    {
        popup = OpenScreen<RelicDetailPopupPresenter>(RelicDetailData{.RelicId = relicId});
        return *popup->Owner().GetComponent<RelicDetailPopupView>();
    }

    // Stands above walletCommands because members are initialised in the order they are declared,
    // and that one takes the broker by reference.
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, *broker};
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::RecordingGuide guide;
    std::shared_ptr<RelicService> relics;
    Engine::Handle<RelicListPresenter> tab;
    Engine::Handle<RelicDetailPopupPresenter> popup;
};

TEST_F(RelicScreenTest, TheTabListsOwnedRelicsOverTheOthersOnceEvenWhenLeftBeforeItsIconsLoaded)
{
    Owned(2, 3, 3);
    Start();
    auto& list = OpenTab();
    // Left and shown again before the first showing's icons arrive.
    list.Cleanup();
    list.Initialize();
    loop.RunFrames(5);

    // One cell for each relic in the table; two showings that both filled the list would give six.
    ASSERT_EQ(list.Cells().size(), 3u);
    auto& view = *list.Owner().GetComponent<RelicListView>();
    EXPECT_EQ(CellIds(view.OwnedGrid()), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(CellIds(view.UnownedGrid()), (std::vector<std::int32_t>{1, 7}));
    EXPECT_TRUE(view.OwnedHeader()->IsActiveSelf());

    list.Cleanup();
    EXPECT_TRUE(list.Cells().empty());
    // Takes away relic 2, so the next showing has an empty owned grid and sorts 2 back between 1
    // and 7.
    relics->ResetAll();
    list.Initialize();
    loop.RunFrames(5);
    EXPECT_FALSE(view.OwnedHeader()->IsActiveSelf()) << "nothing owned";
    EXPECT_FALSE(view.OwnedGrid()->IsActiveSelf());
    EXPECT_EQ(CellIds(view.UnownedGrid()), (std::vector<std::int32_t>{1, 2, 7}));
}

TEST_F(RelicScreenTest, TheDetailShowsLevelCopiesEffectAndTheDimmedPriceOfAnUpgradeShortOfGold)
{
    // Level 3 asks for 5 copies, so 4 of them fill the bar to 4 / 5 = 0.8.
    Owned(1, 3, 4);
    Start();
    auto& view = OpenDetail(1);
    EXPECT_EQ(view.LevelText(), "Lv.3");
    EXPECT_EQ(view.ProgressText(), "4/5");
    EXPECT_FLOAT_EQ(view.ProgressFill(), 0.8f);
    EXPECT_EQ(view.CostText(), "<sprite name=\"icon_gold\">12,000");
    EXPECT_EQ(view.UpgradeTint(), RelicDetailPopupView::DimColor);
    EXPECT_TRUE(view.IsUpgradeShown());
    EXPECT_FALSE(view.IsUnownedOverlayShown());

    // Copies and gold are both short here. The copies are looked at first, so there is a toast and
    // no guide to the shop.
    popup->UpgradeClicked();
    EXPECT_EQ(toasts.Shown.size(), 1u) << "copies are short";
    EXPECT_TRUE(guide.Shown.empty());
    // Now the copies suffice and the same tap gets as far as the gold, which opens the guide at
    // the gold section.
    Owned(1, 3, 5);
    popup->UpgradeClicked();
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gold}));
    EXPECT_EQ(toasts.Shown.size(), 1u) << "the gold guide comes without a toast";
    EXPECT_EQ(view.LevelText(), "Lv.3");

    // 20000 covers the price of 12000. The upgrade uses up all 5 copies, which leaves 0 of the 5
    // that level 4 asks for.
    wallet.Gold().SetValue(20000);
    popup->UpgradeClicked();
    EXPECT_EQ(view.LevelText(), "Lv.4");
    EXPECT_EQ(view.ProgressText(), "0/5");
}

TEST_F(RelicScreenTest, AnUpgradeInTheDetailRefreshesItsCellBehindIt)
{
    Owned(1, 1, 5);
    // Exactly one upgrade's worth of gold and copies, so after it CanUpgrade is false.
    wallet.Gold().SetValue(12000);
    Start();
    auto& list = OpenTab();
    list.Initialize();
    loop.RunFrames(5);
    OpenDetail(1);
    popup->UpgradeClicked();
    EXPECT_EQ(relics->GetRelicLevel(1), 2);
    // Owned relics come before the others in the list, so the first cell is that of relic 1.
    auto cell = list.Cells().front();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->RelicId(), 1);
    EXPECT_FALSE(relics->CanUpgrade(1));
}

TEST_F(RelicScreenTest, ANewRelicLosesItsNewMarkWhenItsDetailOpens)
{
    auto& service = Start();
    // Of the three copies one goes into owning the relic at level 1, and the other two count
    // towards the 5 for the next level.
    service.AddCopies(2, 3);
    EXPECT_EQ(redDots.GetValue(RelicTabNewLeaf(2)), 1);
    auto& view = OpenDetail(2);
    EXPECT_EQ(view.LevelText(), "Lv.1");
    EXPECT_EQ(view.ProgressText(), "2/5");
    EXPECT_EQ(redDots.GetValue(RelicTabNewLeaf(2)), 0);
}

TEST_F(RelicScreenTest, ARelicNotOwnedShowsItsFirstLevelUnderTheOverlayAndTheTopLevelShowsMax)
{
    Start();
    auto& unowned = OpenDetail(2);
    // Level 0 has its own row in the steps, hence the 2 copies asked for.
    EXPECT_EQ(unowned.LevelText(), "Lv.0");
    EXPECT_EQ(unowned.ProgressText(), "0/2");
    EXPECT_TRUE(unowned.IsUnownedOverlayShown());
    // The button keeps its full colour although the gold is short: the dimming is not used for a
    // relic not owned.
    EXPECT_EQ(unowned.UpgradeTint(), (Engine::Color{1, 1, 1, 1}));
    popup->UpgradeClicked();
    EXPECT_EQ(toasts.Shown.size(), 1u) << "not owned";
    // The next OpenDetail asks for the same kind of popup, so this one is given time to close
    // first.
    service->CloseUi<RelicDetailPopupPresenter>();
    loop.RunFrames(30);

    // No step starts from level 11, so the 9 copies are not shown against any number and the bar
    // is full.
    Owned(7, 11, 9);
    auto& maxed = OpenDetail(7);
    EXPECT_EQ(maxed.ProgressText(), "MAX");
    EXPECT_FLOAT_EQ(maxed.ProgressFill(), 1.0f);
    EXPECT_TRUE(maxed.IsMaxShown());
    EXPECT_FALSE(maxed.IsUpgradeShown());
}

TEST_F(RelicScreenTest, ARelicWithoutARowClosesItsDetail)
{
    Start();
    // The tables hold no relic 99. The popup is still created and then closes itself during the
    // frames below, so the returned view is not kept.
    OpenDetail(99);
    loop.RunFrames(30);
    EXPECT_FALSE(service->IsVisible(Tavrik::Services::TypeKey::Of<RelicDetailPopupPresenter>()));
}

TEST_F(RelicScreenTest, ARelicRewardOpensItsDetailThroughTheRelicsOpener)
{
    Start();
    RelicDetailIconBinder::Show(1);
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible(Tavrik::Services::TypeKey::Of<RelicDetailPopupPresenter>()))
        << "nothing opens while no opener is bound";
    MainInstaller::Bind<Contracts::IRelicDetailPopup>(
        std::static_pointer_cast<Contracts::IRelicDetailPopup>(std::make_shared<RelicDetailPopupOpener>()));
    // Id 0 names no relic and opens nothing, even with the opener bound.
    RelicDetailIconBinder::Show(0);
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible(Tavrik::Services::TypeKey::Of<RelicDetailPopupPresenter>()));
    RelicDetailIconBinder::Show(1);
    loop.RunFrames(30);
    EXPECT_TRUE(service->IsVisible(Tavrik::Services::TypeKey::Of<RelicDetailPopupPresenter>()));
}

TEST(RelicDetailEffectTextTest, FillsValueGainAndCap)
{
    auto row = Relic(1);
    row.EffectCap = 50;
    // Level 3 gives 5 + 2 * 2.5 = 10, the gain is one level's 2.5 in its colour, and the cap is 50
    // without a percent sign of its own. A placeholder used twice is filled twice.
    EXPECT_EQ(RelicDetailPopupPresenter::BuildEffectText("{1} (+{2}) max {3}, {1}", row, 3),
              "10% (+<color=#FFD700>2.5%</color>) max 50, 10%");
    // Level 0 is read as level 1; without that the value would come out as 5 - 2.5.
    EXPECT_EQ(RelicDetailPopupPresenter::BuildEffectText("{1}", row, 0), "5%") << "the first level's value";
    row.IsPercent = false;
    EXPECT_EQ(RelicDetailPopupPresenter::BuildEffectText("plain", row, 3), "plain");
    EXPECT_EQ(RelicDetailPopupPresenter::BuildEffectText("{2}", row, 1), "<color=#FFD700>2.5</color>");
}

} // namespace
} // namespace Quellmark::Ui

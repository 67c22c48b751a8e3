// The event shop panel and its popup as the game builds them: the real templates, art and texts over a
// scripted event shop, in an offscreen window on virtual time.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/meta/skins/ui/SkinSelectionPopupPresenter.h"
#include "game/shop/event/ui/EventShopItemCellView.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/shop/event/ui/EventShopTabButtonView.h"
#include "game/shop/event/ui/PassEventShopPopupPresenter.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

using Engine::Handle;
using Quellmark::EventShopConfig;
using Quellmark::EventShopCycleType;
using Quellmark::StageRewardType;
using Quellmark::Ui::EventShopItemCellView;
using Quellmark::Ui::EventShopPanel;
using Quellmark::Ui::PassEventShopPopupData;
using Quellmark::Ui::PassEventShopPopupPresenter;
using Tavrik::Services::MainInstaller;

// Items, balances, limits and reset times as the test sets them; a purchase counts and pays nothing.
class ScriptedEventShop final : public Quellmark::Contracts::IEventShopService
{
public:
    // Hands out the list itself, so a test can invoke updated directly and reach the same
    // subscribers a purchase would.
    Engine::CallbackList<void()>& OnShopUpdated() override { return updated; }
    void Initialize() override {}
    const std::vector<EventShopConfig>& GetItems() const override { return items; }
    // A currency the test never set reads as zero instead of failing.
    std::int32_t GetBalance(StageRewardType type) const override
    {
        const auto found = balances.find(type);
        return found == balances.end() ? 0 : found->second;
    }
    // A cycle other than Daily gets the seasonal time.
    Engine::TimeSpan GetTimeUntilReset(EventShopCycleType cycle) override
    {
        return cycle == EventShopCycleType::Daily ? daily : seasonal;
    }
    bool IsEventAvailable(std::string_view) const override { return true; }
    // Answers false and leaves the time untouched, so no event brings an end time of its own.
    bool TryGetEventRemaining(std::string_view, Engine::TimeSpan&) const override { return false; }
    std::int32_t GetPurchasedCount(std::int32_t itemId) const override
    {
        const auto found = bought.find(itemId);
        return found == bought.end() ? 0 : found->second;
    }
    // The first row with the item id decides. A limit below 1 means no limit; otherwise the bought
    // count is taken off and the result held at zero, so limit 3 with one bought leaves 2, and
    // with three or more bought leaves 0. An id without a row also counts as unlimited.
    std::int32_t GetRemainingPurchases(std::int32_t itemId) const override
    {
        for (const auto& row : items)
            if (row.ItemID == itemId)
                return row.PurchaseLimit < 1 ? Unlimited : std::max(0, row.PurchaseLimit - GetPurchasedCount(itemId));
        return Unlimited;
    }
    // Looks at the limit and not at the balance, so a test can buy without first setting up enough
    // currency.
    bool CanPurchase(std::int32_t itemId) const override { return GetRemainingPurchases(itemId) > 0; }
    // Forwards to the overload below, so both ways of buying are recorded and refused alike; the
    // box results are dropped.
    bool Purchase(std::int32_t itemId) override
    {
        std::vector<Quellmark::RandomBoxOpenResult> results;
        return Purchase(itemId, results);
    }
    bool Purchase(std::int32_t itemId, std::vector<Quellmark::RandomBoxOpenResult>&) override
    {
        // Recorded before the refusal check, so a test can tell a refused attempt from a click
        // that never reached the shop.
        tries.push_back(itemId);
        if (refuse || !CanPurchase(itemId))
            return false;
        // The order matters: the count goes up, then the hook runs, then listeners are told. Cells
        // rebuilt by the update therefore read the new count and whatever the hook changed.
        ++bought[itemId];
        // Invoking an empty std::function throws, so tests that set no hook need this check.
        if (onPurchase)
            onPurchase(itemId);
        updated.Invoke();
        return true;
    }

    std::vector<EventShopConfig> items;
    std::map<StageRewardType, std::int32_t> balances;
    std::map<std::int32_t, std::int32_t> bought;
    std::vector<std::int32_t> tries;
    Engine::TimeSpan daily{27, 5, 0};
    // 27h 5m plus 72 hours is 99h 5m, which the countdown test expects as 4 days, 3 hours and 5
    // minutes.
    Engine::TimeSpan seasonal = Engine::TimeSpan(27, 5, 0) + Engine::TimeSpan(24 * 3, 0, 0);
    bool refuse = false;
    // Lets a test add the side effects of a purchase, such as granting the picked skin. It runs
    // only for purchases that succeed.
    std::function<void(std::int32_t)> onPurchase;
    Engine::CallbackList<void()> updated;
};

// One bunker skin box, whose candidates are skins 101 and 111; a pick is kept per shop item.
class ScriptedSkinBoxes final : public Quellmark::Contracts::ISkinSelectionBoxService
{
public:
    // Box 1 is the one known box; other ids give an empty optional.
    std::optional<Quellmark::SkinSelectionBoxConfig> TryGetBox(std::int32_t boxId) const override
    {
        if (boxId != 1)
            return std::nullopt;
        Quellmark::SkinSelectionBoxConfig box;
        box.Id = 1;
        box.GroupId = 1;
        box.BoxType = Quellmark::Data::Skins::SkinSlotType::Body;
        return box;
    }
    // The id is ignored: both candidates come back whatever is asked for.
    const std::vector<Quellmark::SkinSelectionGroupConfig>& GetCandidates(std::int32_t) const override
    {
        return candidates;
    }
    // A second pick for the same shop item replaces the first.
    void SetSelection(std::int32_t itemId, std::int32_t skinId) override { picks[itemId] = skinId; }
    std::optional<std::int32_t> TryGetSelection(std::int32_t itemId) const override
    {
        const auto found = picks.find(itemId);
        // The explicit optional is needed because nullopt and a plain integer have no common type
        // in a conditional expression.
        return found == picks.end() ? std::nullopt : std::optional(found->second);
    }
    void ClearSelection(std::int32_t itemId) override { picks.erase(itemId); }
    // Uses up the pick and is true only if there was one. No skin is handed out here, so a caller
    // that needs the picked id must read it before this call.
    bool GrantSelected(std::int32_t itemId) override { return picks.erase(itemId) > 0; }

    std::map<std::int32_t, std::int32_t> picks;
    // Filled by a lambda called on the spot. Both rows carry group 1, the same group that box 1
    // names.
    std::vector<Quellmark::SkinSelectionGroupConfig> candidates = [] {
        std::vector<Quellmark::SkinSelectionGroupConfig> rows(2);
        rows[0].GroupId = rows[1].GroupId = 1;
        rows[0].SkinShardSkinId = 101;
        rows[1].SkinShardSkinId = 111;
        return rows;
    }();
};

// Knows just the two body skins that the selection box offers, both with one icon. Lists, ranks
// and weapons come back empty, zero or null.
class ScriptedSkinCatalog final : public Quellmark::Contracts::ISkinCatalogService
{
public:
    Quellmark::Contracts::SkinDefinitionRef GetBody(std::int32_t id) const override
    {
        if (id != 101 && id != 111)
            return nullptr;
        Quellmark::SkinConfig row;
        row.Id = id;
        row.Slot = Quellmark::Data::Skins::SkinSlotType::Body;
        row.IconAddress = "skin_body_frost";
        // Builds a new definition on each call, so two lookups of one id give different pointers;
        // compare ids instead.
        return std::make_shared<const Quellmark::Contracts::SkinDefinition>(row);
    }
    Quellmark::Contracts::SkinDefinitionRef GetWeapon(std::int32_t) const override { return nullptr; }
    const std::vector<Quellmark::Contracts::SkinDefinitionRef>&
    GetAll(Quellmark::Data::Skins::SkinSlotType) const override
    {
        // The interface returns a reference, so the empty list has to be a member; a local one
        // would be gone by the time the caller reads it.
        return none;
    }
    const std::vector<Quellmark::Contracts::SkinDefinitionRef>&
    GetGroupHeads(Quellmark::Data::Skins::SkinSlotType) const override
    {
        return none;
    }
    Quellmark::Contracts::SkinDefinitionRef TryGetByGroupRank(Quellmark::Data::Skins::SkinSlotType, std::string_view,
                                                              std::int32_t) const override
    {
        return nullptr;
    }
    std::int32_t GetMaxRank(Quellmark::Data::Skins::SkinSlotType, std::string_view) const override { return 0; }

    std::vector<Quellmark::Contracts::SkinDefinitionRef> none;
};

// A skin is owned once a shard of it was granted; from then on its shards come out as rank-up stones.
class ScriptedSkinShards final : public Quellmark::Contracts::ISkinShardService
{
public:
    std::int32_t UnlockShardCost() const override { return 1; }
    std::int32_t GetShardCount(std::int32_t) const override { return 0; }
    bool CanUnlock(std::int32_t) const override { return false; }
    bool TryUnlock(std::int32_t) override { return false; }
    // The amount is ignored, and a repeated grant changes nothing because the ids are kept in a
    // set.
    void AddShards(std::int32_t skinId, std::int32_t) override { owned.insert(skinId); }
    // The answer flips with the first grant: false for skin 111 before its purchase, true after
    // it. Code that describes the reward gets a different answer depending on when it asks.
    bool WillConvertToRankUpStone(std::int32_t skinId) const override { return owned.contains(skinId); }
    bool TrySpendShards(std::int32_t, std::int32_t) override { return false; }

    std::set<std::int32_t> owned;
};

// Builds an active row that gives 100 gems, with one number serving as both row id and item id.
// Tests overwrite single fields afterwards; a limit of 0 makes the item unlimited.
EventShopConfig Item(std::int32_t id, std::string eventType, StageRewardType costType, std::int32_t cost,
                     std::int32_t limit, EventShopCycleType cycle = EventShopCycleType::Daily)
{
    EventShopConfig row;
    row.Id = row.ItemID = id;
    row.EventType = std::move(eventType);
    row.ItemNameKey = "eventshop.item.gems";
    row.RewardType = StageRewardType::Gem;
    row.RewardAmount = 100;
    row.CostType = costType;
    row.CostAmount = cost;
    row.PurchaseLimit = limit;
    row.ShopCycleType = cycle;
    row.IsActive = true;
    return row;
}

// Binds the scripted shop and the UI service, then loads the panel without initializing it. Tests
// adjust the shop or bind further services first and then call Start, so the first refresh already
// sees their changes.
class EventShopPanelTest : public Testing::KitScreenTest
{
protected:
    EventShopPanelTest()
    {
        localization = std::make_shared<Testing::ContentLocalization>(
            "en", std::vector<std::string>{"common", "ui", "currency", "eventshop"});
        // The earlier binding is cleared first, so that lookups reach the English texts loaded
        // above, which the expected strings are written against.
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        UseRewardIcons();
        MainInstaller::Bind<Quellmark::Contracts::IEventShopService>(
            std::static_pointer_cast<Quellmark::Contracts::IEventShopService>(shop));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        // Two events in order: SkinPass with a limited and an unlimited item, Festival with one
        // seasonal item. The tests rely on this order for tabs and cells.
        shop->items = {Item(101, "SkinPass", StageRewardType::SkinPassToken, 20, 3),
                       Item(102, "SkinPass", StageRewardType::SkinPassToken, 40, 0),
                       Item(201, "Festival", StageRewardType::ArkCore, 30, 5, EventShopCycleType::Seasonal)};
        // The two currencies hold different amounts, so the balance text shows which event the
        // panel took its currency from.
        shop->balances[StageRewardType::SkinPassToken] = 25;
        shop->balances[StageRewardType::ArkCore] = 70;

        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = Engine::SceneObject::Create("Host", canvas);
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1440, 1800});
        auto instance = catalog->InstantiateAsync("shop/event/EventShopPanel", host);
        // The template is instantiated asynchronously, so the loop has to run before the result is
        // read on the next line.
        loop.RunFrames(2);
        panel = instance.Result()->GetComponent<EventShopPanel>();
    }
    ~EventShopPanelTest() override
    {
        // The panel is cleaned up while its objects still exist; the canvas it hangs under goes
        // afterwards.
        panel->Cleanup();
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    // Kept out of the constructor so a test can change items, counts and bindings first. The
    // frames afterwards let the panel finish building before anything is checked.
    void Start()
    {
        panel->Initialize();
        panel->Refresh();
        loop.RunFrames(40);
    }

    // Finds the first label under the cell whose object has the given id. A miss returns a text
    // with the id in it, so a failed comparison names the label that was not found.
    static std::string TextOf(const Handle<EventShopItemCellView>& cell, const char* id)
    {
        for (const auto& label : cell->Owner().GetComponentsInChildren<Engine::Ui::Label>(true))
            if (label->Owner().Id() == id)
                return label->Text();
        return "<none " + std::string(id) + ">";
    }
    static Handle<Engine::SceneObject> Part(const Handle<EventShopItemCellView>& cell, const char* name)
    {
        return cell->Owner().FindChild(name);
    }
    // Searches the whole panel and returns the first match, so it suits ids that appear once, such
    // as the title or the countdown.
    std::string PanelText(const char* id) const
    {
        for (const auto& label : panel->Owner().GetComponentsInChildren<Engine::Ui::Label>(true))
            if (label->Owner().Id() == id)
                return label->Text();
        return "<none>";
    }

    // Shared with the installer, so what a test changes here is what the panel reads. The
    // initializer runs before the constructor body, which already binds and fills the shop.
    std::shared_ptr<ScriptedEventShop> shop = std::make_shared<ScriptedEventShop>();
    Handle<Engine::SceneObject> canvas;
    Handle<EventShopPanel> panel;
};

TEST_F(EventShopPanelTest, EachEventHasATabTheFirstIsShownAndItsOwnTabChangesNothing)
{
    Start();
    // An assertion and not an expectation: the lines below index the tabs and must not run if
    // there are fewer than two.
    ASSERT_EQ(panel->TabButtons().size(), 2u);
    EXPECT_EQ(panel->TabButtons()[0]->EventType(), "SkinPass");
    EXPECT_EQ(panel->TabButtons()[1]->EventType(), "Festival");
    EXPECT_EQ(panel->SelectedEventType(), "SkinPass");
    ASSERT_EQ(panel->Cells().size(), 2u);
    EXPECT_EQ(panel->Cells()[0]->Owner().Id(), "eventShopItem101");
    EXPECT_EQ(PanelText("passTitleText"), "Skin Pass Shop");
    EXPECT_EQ(PanelText("currencyAmountText"), "25");

    // Keeps the handle itself, because a rebuilt cell for the same item would show the same texts
    // but be a different object.
    const auto first = panel->Cells()[0];
    panel->TabButtons()[0]->Owner().FindChild("Face")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(panel->Cells()[0], first) << "the shown tab rebuilds nothing";

    panel->TabButtons()[1]->Owner().FindChild("Face")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(40);
    EXPECT_EQ(panel->SelectedEventType(), "Festival");
    // Festival has the single item 201, so the two SkinPass cells must be gone and not just joined
    // by a third.
    ASSERT_EQ(panel->Cells().size(), 1u);
    EXPECT_EQ(panel->Cells()[0]->ItemId(), 201);
    EXPECT_EQ(PanelText("passTitleText"), "Festival") << "an event without a text key is named by its type";
    EXPECT_EQ(PanelText("currencyAmountText"), "70");
}

TEST_F(EventShopPanelTest, ACellShowsItsCostAndPurchasesLeftAndASoldOutOneLiesUnderItsVeil)
{
    // Item 102 costs 40 and has no limit; the flag must win over the cost, so its cell is expected
    // to read FREE.
    shop->items[1].IsFree = true;
    shop->bought[101] = 1;
    Start();
    const auto paid = panel->Cells()[0];
    const auto free = panel->Cells()[1];
    EXPECT_EQ(TextOf(paid, "costText"), "20");
    // The text is purchases left over the limit: 3 allowed and 1 bought gives 2/3.
    EXPECT_EQ(TextOf(paid, "limitText"), "Limit 2/3");
    EXPECT_EQ(TextOf(free, "costText"), "FREE");
    EXPECT_EQ(TextOf(free, "limitText"), "No limit");
    // The Buy part holds two buttons, and a free item swaps the paid one for the free one.
    EXPECT_FALSE(free->Owner().FindChild("Buy")->FindChild("Purchase")->IsActiveSelf());
    EXPECT_TRUE(free->Owner().FindChild("Buy")->FindChild("Free")->IsActiveSelf());

    // Written straight into the counts, which tells nobody, so the update has to be raised by hand
    // on the next line.
    shop->bought[101] = 3;
    shop->updated.Invoke();
    loop.RunFrames(2);
    // Fetched again because the update rebuilds the cells; the handle taken earlier may belong to
    // a replaced one.
    const auto soldOut = panel->Cells()[0];
    EXPECT_EQ(TextOf(soldOut, "limitText"), "Limit 0/3");
    EXPECT_TRUE(Part(soldOut, "SoldOut")->IsActiveSelf());
    // The veil alone is not enough: the button beneath it must refuse clicks as well.
    EXPECT_FALSE(
        soldOut->Owner().FindChild("Buy")->FindChild("Purchase")->GetComponent<Engine::Ui::Button>()->IsInteractable());
}

// Where the host lets it, a name of two lines keeps the rows' type size in a row taller by its second
// line, and a name of one line leaves its row at the template's height; elsewhere every row keeps it.
TEST_F(EventShopPanelTest, ALongNameTakesTwoLinesAtTheRowsSizeInATallerRowWhereTheHostLetsIt)
{
    // Gives the second item a name too long for one line, while the first keeps its short one for
    // comparison.
    shop->items[1].ItemNameKey = "currency.research_reset.name";
    const auto rowHeight = [](const Handle<EventShopItemCellView>& cell) {
        return cell->Owner().GetComponent<Engine::Ui::RectTransform>()->Size().Y;
    };
    const auto name = [](const Handle<EventShopItemCellView>& cell) {
        return cell->Owner().FindChild("Name")->GetComponent<Engine::Ui::Label>();
    };
    Start();
    ASSERT_EQ(TextOf(panel->Cells()[1], "itemNameText"), "Research Reset Ticket");
    // Until the host allows taller rows, the long name has to fit the template's height of 220.
    EXPECT_FLOAT_EQ(rowHeight(panel->Cells()[1]), 220);

    panel->SetTallRowsForLongNames(true);
    // Raised after the switch so that the cells are built with the new setting before they are
    // measured.
    shop->updated.Invoke();
    loop.RunFrames(2);
    const auto shortName = panel->Cells()[0];
    const auto longName = panel->Cells()[1];
    EXPECT_FLOAT_EQ(rowHeight(shortName), 220);
    EXPECT_GT(rowHeight(longName), 220);
    // Growth has a ceiling, so a long name cannot stretch its row without bound.
    EXPECT_LE(rowHeight(longName), 220 + EventShopItemCellView::MaxNameGrowth);
    const auto& layout = name(longName)->Layout();
    EXPECT_EQ(layout.Lines.size(), 2u);
    // Two lines alone would not prove a fit; the text must also stay inside its box.
    EXPECT_FALSE(layout.Overflowing);
    // Auto-sizing may shrink the text a little, and up to 5 percent below the maximum is accepted.
    // The next check then holds the long name to within 1 percent of the short one.
    EXPECT_GE(layout.FontSize, 0.95f * name(longName)->AutoSizeMax());
    EXPECT_GE(layout.FontSize, name(shortName)->Layout().FontSize * 0.99f) << "both names in one size";
}

TEST_F(EventShopPanelTest, ADailyEventCountsDownInHoursASeasonalOneInDaysAndNoCostTypeShowsNoCurrency)
{
    Start();
    // Hours are not carried over into days for a daily event: 27 hours stay 27h and do not become
    // 1d 3h.
    EXPECT_EQ(PanelText("countdownText"), "27h 5m");
    panel->TabButtons()[1]->Owner().FindChild("Face")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(PanelText("countdownText"), "4d 3h 5m");

    // Rows of both events are changed, so it makes no difference that the Festival tab is the one
    // open.
    for (auto& row : shop->items)
        row.CostType = StageRewardType::None;
    panel->Refresh();
    loop.RunFrames(2);
    EXPECT_EQ(PanelText("currencyAmountText"), "");
    EXPECT_EQ(PanelText("currencyNameText"), "");
    // Asked of the function directly, since both scripted reset times are positive and would never
    // reach this case.
    EXPECT_EQ(EventShopPanel::CountdownKeyOf(Engine::TimeSpan(-5), true), 1) << "a past reset counts as none left";
}

TEST_F(EventShopPanelTest, APurchaseShowsWhatTheItemGaveAndARefusedOneShowsNothing)
{
    Start();
    shop->refuse = true;
    panel->Cells()[0]->Owner().FindChild("Buy")->FindChild("Purchase")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(4);
    // The attempt is on record, so the missing popup comes from the refusal and not from a click
    // that went nowhere.
    EXPECT_EQ(shop->tries, std::vector<std::int32_t>{101});
    EXPECT_FALSE(service->IsVisible(Tavrik::Services::TypeKey::Of<Quellmark::RewardPopupPresenter>()));

    shop->refuse = false;
    panel->Cells()[0]->Owner().FindChild("Buy")->FindChild("Purchase")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(4);
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->Data().Rewards.size(), 1u);
    EXPECT_EQ(reward->Data().Rewards[0].Type, StageRewardType::Gem);
    // The scripted shop fills in no results, so these 100 gems must come from the item's own row.
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 100);
    // Two attempts were made but one succeeded, so one purchase is taken off the limit of 3.
    EXPECT_EQ(TextOf(panel->Cells()[0], "limitText"), "Limit 2/3") << "the cells were rebuilt by the update";
}

// A skin selection box asks for its skin before anything is bought; the pick shows on the cell, and
// the purchase then gives that skin, which the shard made owned: the reward is the skin, not a stone.
TEST_F(EventShopPanelTest, ASkinBoxAsksForItsSkinFirstAndThenGivesThePickedSkin)
{
    // Kept as concrete types beside the bindings, so the test can read picks and grant shards
    // directly.
    auto boxes = std::make_shared<ScriptedSkinBoxes>();
    auto shards = std::make_shared<ScriptedSkinShards>();
    MainInstaller::Bind<Quellmark::Contracts::ISkinSelectionBoxService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinSelectionBoxService>(boxes));
    MainInstaller::Bind<Quellmark::Contracts::ISkinCatalogService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinCatalogService>(std::make_shared<ScriptedSkinCatalog>()));
    MainInstaller::Bind<Quellmark::Contracts::ISkinShardService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinShardService>(shards));
    auto box = Item(301, "Ark", StageRewardType::ArkCore, 30, 1);
    // The row names no plain reward; what it gives is box 1, the one the scripted boxes know.
    box.RewardType = StageRewardType::None;
    box.RewardAmount = 1;
    box.RewardBoxId = 1;
    shop->items = {box};
    // Captures locals of this test by reference, so it must not run once the test body has ended.
    shop->onPurchase = [&](std::int32_t itemId) {
        // The pick is read and its shard granted before GrantSelected erases it. In the other
        // order there would be no skin left to grant.
        if (auto pick = boxes->TryGetSelection(itemId))
            shards->AddShards(*pick, 1);
        boxes->GrantSelected(itemId);
    };
    Start();
    // Looks the cell up on each call, because picking a skin can replace the cell that was clicked
    // before.
    const auto buy = [&] {
        panel->Cells()[0]->Owner().FindChild("Buy")->FindChild("Purchase")->GetComponent<Engine::Ui::Button>()->Click();
        loop.RunFrames(4);
    };
    EXPECT_TRUE(Part(panel->Cells()[0], "Reward")->FindChild("Plus")->IsActiveSelf()) << "no skin picked yet";

    buy();
    EXPECT_TRUE(shop->tries.empty()) << "nothing is bought before a skin is picked";
    auto selection = service->GetUi<Quellmark::Ui::SkinSelectionPopupPresenter>();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->Data().BoxId, 1);
    // Calls the popup's callback in place of a click on a candidate. Skin 111 is the second one,
    // so a panel that simply took the first would fail below.
    selection->Data().OnSelected(111);
    service->CloseUi<Quellmark::Ui::SkinSelectionPopupPresenter>();
    loop.RunFrames(3);
    // The pick is stored under the shop item id 301, not under the box id 1.
    EXPECT_EQ(boxes->TryGetSelection(301), 111);
    EXPECT_FALSE(Part(panel->Cells()[0], "Reward")->FindChild("Plus")->IsActiveSelf()) << "the pick shows on the cell";

    buy();
    // Two clicks but a single attempt: the first one only opened the selection.
    EXPECT_EQ(shop->tries, std::vector<std::int32_t>{301});
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->Data().Rewards.size(), 1u);
    // By the time the purchase returns, the pick has been erased and skin 111 is owned, so the
    // panel must have settled on this reward beforehand.
    EXPECT_EQ(reward->Data().Rewards[0].SkinId, 111);
    EXPECT_EQ(reward->Data().Rewards[0].Type, StageRewardType::None);
}

// Start is not called here: the popup brings its own panel, while the fixture's stays
// uninitialized and is still cleaned up in the destructor.
TEST_F(EventShopPanelTest, ThePopupShowsOnlyItsEventWithoutTabsAndClosesANamelessOpeningOnTheNextFrame)
{
    auto open = service->OpenUiAsync<PassEventShopPopupPresenter>(PassEventShopPopupData{"Festival"});
    loop.RunFrames(40);
    auto popup = open.Result();
    ASSERT_TRUE(popup);
    auto hosted = popup->Owner().GetComponentInChildren<EventShopPanel>();
    ASSERT_TRUE(hosted);
    // The shop still holds two events, so the missing tabs come from the popup naming one event
    // and not from a lack of others.
    EXPECT_TRUE(hosted->TabButtons().empty());
    ASSERT_EQ(hosted->Cells().size(), 1u);
    EXPECT_EQ(hosted->Cells()[0]->ItemId(), 201);
    service->CloseUi<PassEventShopPopupPresenter>();
    loop.RunFrames(3);
    // Read through the handle taken before the close, which shows that closing the popup also
    // shuts down the panel inside it.
    EXPECT_FALSE(hosted->IsInitialized());

    auto nameless = service->OpenUiAsync<PassEventShopPopupPresenter>(PassEventShopPopupData{});
    // The opening must complete first, so that the caller gets a popup back; only later frames may
    // close it.
    loop.RunFrames(1);
    ASSERT_TRUE(nameless.Result());
    loop.RunFrames(3);
    EXPECT_FALSE(nameless.Result()->IsOpen());
}

} // namespace

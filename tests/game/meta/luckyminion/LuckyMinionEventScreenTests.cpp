#include "engine/device/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/lobby/ISkinDetailPopup.h"
#include "game/contracts/shop/IRandomBoxDetailPopup.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardSlotView.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardView.h"
#include "game/meta/luckyminion/ui/LuckyMinionCurrencyBarView.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventView.h"
#include "game/meta/luckyminion/ui/LuckyMinionGuaranteedCycleView.h"
#include "game/meta/luckyminion/ui/LuckyMinionProbabilityPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardItemView.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardListView.h"
#include "game/meta/luckyminion/ui/LuckyMinionRecordPopupPresenter.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/currency/CurrencyCounterView.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// Records the boxes whose detail a tap opened.
class RecordingBoxDetail final : public Contracts::IRandomBoxDetailPopup
{
public:
    // Writes each opening as one string, for example "box 5 x-1", with " open" added when opening
    // is allowed. An expected string without that ending therefore also checks that the box could
    // only be looked at.
    void Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen) override
    {
        opened.push_back("box " + std::to_string(boxId) + " x" + std::to_string(displayAmount) +
                         (allowOpen ? " open" : ""));
    }

    std::vector<std::string> opened;
};

// A box of two bunker skins without pictures, one the catalogue knows, and a gem pack.
class SkinBox final : public Testing::OpenOnlyBoxes
{
public:
    // Builds the entries from pairs of kind and skin, where skin 0 marks the currency entry: that
    // one becomes a gem reward and the two skins keep the reward type None.
    SkinBox()
    {
        for (const auto& [kind, skin] :
             {std::pair{RandomBoxRewardKind::SkinShard, 42}, std::pair{RandomBoxRewardKind::SkinShard, 43},
              std::pair{RandomBoxRewardKind::Currency, 0}})
        {
            RandomBoxEntryConfig entry;
            // Taken before the entry is added, so the ids run 1, 2, 3.
            entry.Id = static_cast<std::int32_t>(entries.size()) + 1;
            entry.BoxId = 9;
            entry.Kind = kind;
            entry.SkinId = skin;
            entry.RewardType = skin == 0 ? StageRewardType::Gem : StageRewardType::None;
            entry.Amount = 1;
            entries.push_back(entry);
        }
    }
    const std::vector<RandomBoxEntryConfig>& GetEntries(std::int32_t boxId) const override
    {
        // Only box 9 has contents. Both lists are members because the result is a reference.
        return boxId == 9 ? entries : none;
    }
    // Only the gem entry has a picture. The address is read from the member on each call, so a
    // test can swap it before the screen opens.
    std::string ResolveEntryIconAddress(const RandomBoxEntryConfig& entry) const override
    {
        return entry.RewardType == StageRewardType::Gem ? gemIcon : "";
    }
    bool Open(std::int32_t, std::int32_t, std::vector<RandomBoxOpenResult>&) override { return false; }

    std::vector<RandomBoxEntryConfig> entries;
    std::vector<RandomBoxEntryConfig> none;
    std::string gemIcon = "reward_gem";
};

// Knows the body skin 42 alone, and records the skin details opened.
class OneBodySkin final : public Contracts::ISkinCatalogService, public Contracts::ISkinDetailPopup
{
public:
    // Skin 43 of the box gets null here, which leaves 42 as the one skin of the box that can be
    // shown.
    Contracts::SkinDefinitionRef GetBody(std::int32_t id) const override { return id == 42 ? body : nullptr; }
    Contracts::SkinDefinitionRef GetWeapon(std::int32_t) const override { return nullptr; }
    const std::vector<Contracts::SkinDefinitionRef>& GetAll(Data::Skins::SkinSlotType) const override { return all; }
    const std::vector<Contracts::SkinDefinitionRef>& GetGroupHeads(Data::Skins::SkinSlotType) const override
    {
        return all;
    }
    Contracts::SkinDefinitionRef TryGetByGroupRank(Data::Skins::SkinSlotType, std::string_view,
                                                   std::int32_t) const override
    {
        return nullptr;
    }
    std::int32_t GetMaxRank(Data::Skins::SkinSlotType, std::string_view) const override { return 0; }
    // Keeps the skin id alone; the second argument is dropped.
    void Show(std::int32_t skinId, std::int32_t) override { shown.push_back(skinId); }

    static Contracts::SkinDefinitionRef Body()
    {
        SkinConfig row;
        row.Id = 42;
        row.Slot = Data::Skins::SkinSlotType::Body;
        return std::make_shared<Contracts::SkinDefinition>(row);
    }

    // Built once, so each lookup of 42 hands out the same definition.
    Contracts::SkinDefinitionRef body = Body();
    std::vector<Contracts::SkinDefinitionRef> all;
    std::vector<std::int32_t> shown;
};

// Presses the button on the icon's "Tap" child. The assertions here return from this helper alone,
// so after a failed one the calling test still runs on.
void TapIcon(const Engine::Handle<CurrencyIconView>& icon)
{
    ASSERT_TRUE(icon);
    auto tap = icon->Owner().FindChild("Tap");
    ASSERT_TRUE(tap);
    tap->GetComponent<Engine::Ui::Button>()->Click();
}

class LuckyMinionEventScreenTest : public Testing::KitScreenTest
{
protected:
    LuckyMinionEventScreenTest()
    {
        UseRewardIcons();
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "luckyminion"});
        // The binding is cleaned first to make room for the one with the real English texts of the
        // two named tables.
        Testing::MainInstaller::Clean<ILocalizationService>();
        Testing::MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(localization));
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        // The tutorial counts as seen and three tickets are in hand before a screen opens. The
        // spin test counts down from these three.
        lucky.Record().TutorialSeenSeason = 1;
        event->AddTickets(3);
        Testing::MainInstaller::Bind<ILuckyMinionEventService>(
            std::static_pointer_cast<ILuckyMinionEventService>(event));
    }

    // The event goes before the player's profile that it observes.
    ~LuckyMinionEventScreenTest() override { Testing::MainInstaller::Clean<ILuckyMinionEventService>(); }

    // The opening is asynchronous and its result is ignored; ten frames are run for it to finish.
    // Callers assert on the returned handle before they use it.
    Engine::Handle<Ui::LuckyMinionEventPresenter> Open()
    {
        (void)service->OpenUiAsync<Ui::LuckyMinionEventPresenter>();
        loop.RunFrames(10);
        return service->GetUi<Ui::LuckyMinionEventPresenter>();
    }

    // The board and the milestones are read as the event starts.
    void RestartEvent()
    {
        // Call it after changing the slots or milestones and before opening the screen. Both the
        // member and the binding are replaced, so that the test and the screen work with the same
        // new event.
        event = lucky.StartEvent();
        Testing::MainInstaller::Clean<ILuckyMinionEventService>();
        Testing::MainInstaller::Bind<ILuckyMinionEventService>(
            std::static_pointer_cast<ILuckyMinionEventService>(event));
    }

    // Gives an empty handle when the screen has no board, so a test can assert on the result.
    static Engine::Handle<Engine::Ui::Button> SpinButton(const Engine::Handle<Ui::LuckyMinionEventPresenter>& screen)
    {
        auto board = screen->Owner().GetComponentInChildren<Ui::LuckyMinionBoardView>();
        return board ? board->SpinButton() : Engine::Handle<Engine::Ui::Button>();
    }

    Testing::LuckyMinionFixture lucky;
    // Declared after the fixture it is started from, since members are initialised in this order
    // and destroyed in the reverse one.
    std::shared_ptr<LuckyMinionService> event = lucky.StartEvent();
};

TEST_F(LuckyMinionEventScreenTest, AScreenClosedMidSpinKeepsTheRewardsAndFreesItsButtons)
{
    auto screen = Open();
    ASSERT_TRUE(screen);
    auto spin = SpinButton(screen);
    ASSERT_TRUE(spin);
    spin->Click();
    // Long enough for the spin to have started and too short for it to end, as the next assertion
    // confirms.
    loop.RunFrames(30);
    ASSERT_TRUE(screen->IsSpinning());
    EXPECT_EQ(event->Tickets(), 2) << "the ticket goes as the spin starts";
    EXPECT_FALSE(spin->IsInteractable());

    service->CloseUi<Ui::LuckyMinionEventPresenter>();
    loop.RunFrames(20);
    // The handles from before the close are still used here, so the test also relies on a closed
    // screen and its button staying alive.
    EXPECT_FALSE(screen->IsSpinning());
    EXPECT_TRUE(spin->IsInteractable());
    EXPECT_FALSE(service->IsVisible<RewardPopupPresenter>()) << "no popup for a closed screen";
    // The reward is granted apart from the animation: one bundle is there although the spin was
    // cut short and no popup came.
    EXPECT_EQ(lucky.granter.Bundles.size(), 1u) << "the spin's reward stays granted";

    screen = Open();
    ASSERT_TRUE(screen);
    // The button is fetched again from the newly opened screen. This spin takes the second of the
    // three tickets, which leaves one.
    SpinButton(screen)->Click();
    loop.RunFrames(5);
    EXPECT_TRUE(screen->IsSpinning()) << "the next opening spins again";
    EXPECT_EQ(event->Tickets(), 1);
}

// The balances are the kit's counters: the tickets as the event holds them, the gems as the wallet
// holds them and follows it, in the language's groups; a tap on either names its currency.
TEST_F(LuckyMinionEventScreenTest, TheBalancesShowTheTicketsAndFollowTheGemsAndATapNamesItsCurrency)
{
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    WalletModel wallet{store};
    wallet.Gem().SetValue(1234567);
    // The wallet lives on the stack, so the pointer is made with an empty owner and deletes
    // nothing. The binding must then be cleaned before the wallet goes out of scope.
    Testing::MainInstaller::Bind<IWalletModel>(std::shared_ptr<IWalletModel>(std::shared_ptr<void>(), &wallet));
    auto screen = Open();
    ASSERT_TRUE(screen);
    auto bar = screen->Owner().GetComponentInChildren<Ui::LuckyMinionCurrencyBarView>();
    ASSERT_TRUE(bar);
    // Finds a counter by its currency, not by its place in the bar, and gives an empty handle if
    // there is none.
    const auto counter = [&](StageRewardType currency) {
        for (const auto& each : bar->Owner().GetComponentsInChildren<CurrencyCounterView>())
            if (each->Currency() == currency)
                return each;
        return Engine::Handle<CurrencyCounterView>();
    };
    const auto amount = [&](StageRewardType currency) {
        return counter(currency)->Owner().FindChild("Amount")->GetComponent<Engine::Ui::Label>()->Text();
    };
    // Checked before the amounts are read, because the amount helper uses the counter without
    // looking whether it exists.
    ASSERT_TRUE(counter(StageRewardType::LuckyMinionTicket) && counter(StageRewardType::Gem));
    EXPECT_EQ(amount(StageRewardType::LuckyMinionTicket), std::to_string(event->Tickets()));
    EXPECT_EQ(amount(StageRewardType::Gem), "1,234,567");
    // No frame is run between the change and the check, so the counter has to follow the wallet at
    // once.
    wallet.Gem().SetValue(42);
    EXPECT_EQ(amount(StageRewardType::Gem), "42");

    std::vector<StageRewardType> tapped;
    // The listener writes into a local list, in the order of the taps below.
    bar->Clicked().Add({Engine::OwnerRef(), [&](StageRewardType currency) { tapped.push_back(currency); }});
    for (const auto currency : {StageRewardType::LuckyMinionTicket, StageRewardType::Gem})
        counter(currency)->Owner().FindChild("Hit")->GetComponent<Engine::Ui::Button>()->Click();
    EXPECT_EQ(tapped, (std::vector<StageRewardType>{StageRewardType::LuckyMinionTicket, StageRewardType::Gem}));

    bar->Unbind();
    // The label keeps the 42 it showed last; 7 would mean that the bar still listens to the
    // wallet.
    wallet.Gem().SetValue(7);
    EXPECT_EQ(amount(StageRewardType::Gem), "42") << "an unbound bar follows the wallet no more";
    // The screen is closed and given frames to finish before its wallet is unbound and destroyed.
    service->CloseUi<Ui::LuckyMinionEventPresenter>();
    loop.RunFrames(20);
    Testing::MainInstaller::Clean<IWalletModel>();
}

TEST_F(LuckyMinionEventScreenTest, ABoxOnTheBoardOrAMilestoneOpensTheBoxDetail)
{
    auto boxes = std::make_shared<RecordingBoxDetail>();
    Testing::MainInstaller::Bind<Contracts::IRandomBoxDetailPopup>(
        std::static_pointer_cast<Contracts::IRandomBoxDetailPopup>(boxes));
    // The last two numbers of a slot are its weight and its box: slot 2 has weight 99 and holds
    // box 5, while slot 1 pays 3000 gems and has no box.
    lucky.SetSlots({Testing::LuckyMinionFixture::Slot(1, 0, StageRewardType::Gem, 3000, 1),
                    Testing::LuckyMinionFixture::Slot(2, 1, StageRewardType::None, 1, 99, 5)});
    lucky.SetMilestones(
        {{.Id = 1, .RequiredSpins = 10, .RewardType = StageRewardType::None, .RewardAmount = 2, .RandomBoxId = 6}});
    // Without this the screen would show the event started with the fixture's own slots and
    // milestones.
    RestartEvent();
    auto screen = Open();
    ASSERT_TRUE(screen);
    auto board = screen->Owner().GetComponentInChildren<Ui::LuckyMinionBoardView>();
    ASSERT_TRUE(board);
    // The box slot is tapped before the gem slot, so an opening caused by the gem would stand
    // between the two expected entries.
    TapIcon(board->Slots()[1]->Icon());
    TapIcon(board->Slots()[0]->Icon());
    auto milestones = screen->Owner().GetComponentInChildren<Ui::LuckyMinionProgressRewardListView>();
    ASSERT_TRUE(milestones);
    ASSERT_EQ(milestones->Items().size(), 1u);
    TapIcon(milestones->Items()[0]->Icon());
    // The detail gets -1 as its amount, not the slot's 1 or the milestone's 2, and opening is not
    // allowed in either case.
    EXPECT_EQ(boxes->opened, (std::vector<std::string>{"box 5 x-1", "box 6 x-1"})) << "the gem slot opens no box";
    Testing::MainInstaller::Clean<Contracts::IRandomBoxDetailPopup>();
}

TEST_F(LuckyMinionEventScreenTest, TheGuaranteedBoxCyclesItsSkinsAsFiguresAndATapOpensTheSkinShown)
{
    auto boxes = std::make_shared<SkinBox>();
    // One object serves as both the catalogue and the skin detail popup, so it is bound twice
    // below and its list shows which skin a tap opened.
    auto skins = std::make_shared<OneBodySkin>();
    Testing::MainInstaller::Bind<IRandomBoxService>(std::static_pointer_cast<IRandomBoxService>(boxes));
    Testing::MainInstaller::Bind<Contracts::ISkinCatalogService>(
        std::static_pointer_cast<Contracts::ISkinCatalogService>(skins));
    Testing::MainInstaller::Bind<Contracts::ISkinDetailPopup>(
        std::static_pointer_cast<Contracts::ISkinDetailPopup>(skins));
    // The slot with box 9 has weight 1 beside gold with 99, which makes it the rare one on this
    // board.
    lucky.SetSlots({Testing::LuckyMinionFixture::Slot(1, 0, StageRewardType::None, 1, 1, 9),
                    Testing::LuckyMinionFixture::Slot(2, 1, StageRewardType::Gold, 500, 99)});
    RestartEvent();
    auto screen = Open();
    ASSERT_TRUE(screen);
    // More frames for the cycle, which starts playing only once its pictures are loaded.
    loop.RunFrames(10);
    auto view = screen->Owner().GetComponent<Ui::LuckyMinionEventView>();
    ASSERT_TRUE(view);
    const auto& cycle = view->GuaranteedCycle();
    ASSERT_TRUE(cycle);
    ASSERT_TRUE(cycle->IsPlaying()) << "a skin without a picture is kept";
    // Of the three entries only 42 can be shown: 43 is unknown to the catalogue and the third is a
    // gem pack.
    EXPECT_EQ(cycle->CurrentSkinId(), 42);
    auto figure = cycle->Owner().GetComponentInChildren<Ui::SkinPreviewView>();
    ASSERT_TRUE(figure) << "the skin shows as its figure";
    ASSERT_TRUE(view->SelectedMinionBoxButton());
    // No frame has run since the current skin was read, so the cycle cannot have moved on and the
    // tap must open 42.
    view->SelectedMinionBoxButton()->Click();
    EXPECT_EQ(skins->shown, std::vector<std::int32_t>{42});
    Testing::MainInstaller::Clean<Contracts::ISkinDetailPopup>();
    Testing::MainInstaller::Clean<Contracts::ISkinCatalogService>();
    Testing::MainInstaller::Clean<IRandomBoxService>();
}

TEST_F(LuckyMinionEventScreenTest, AScreenReopenedWhileItsCycleLoadsStartsItsOwnLoadAndTheOldOneStops)
{
    auto boxes = std::make_shared<SkinBox>();
    // A picture that nothing else on the screen holds, so that its load takes frames.
    boxes->gemIcon = "icon_gas";
    auto skins = std::make_shared<OneBodySkin>();
    Testing::MainInstaller::Bind<IRandomBoxService>(std::static_pointer_cast<IRandomBoxService>(boxes));
    Testing::MainInstaller::Bind<Contracts::ISkinCatalogService>(
        std::static_pointer_cast<Contracts::ISkinCatalogService>(skins));
    lucky.SetSlots({Testing::LuckyMinionFixture::Slot(1, 0, StageRewardType::None, 1, 1, 9),
                    Testing::LuckyMinionFixture::Slot(2, 1, StageRewardType::Gold, 500, 99)});
    RestartEvent();
    // Accepts an empty screen and a missing view and gives an empty handle for both, because the
    // loop below asks before the screen is there.
    const auto cycleOf = [](const Engine::Handle<Ui::LuckyMinionEventPresenter>& screen) {
        auto view = screen ? screen->Owner().GetComponent<Ui::LuckyMinionEventView>() : nullptr;
        return view ? view->GuaranteedCycle() : Engine::Handle<Ui::LuckyMinionGuaranteedCycleView>();
    };

    // The gem's picture loads over frames: the screen closes as soon as it shows, before the load ends.
    (void)service->OpenUiAsync<Ui::LuckyMinionEventPresenter>();
    Engine::Handle<Ui::LuckyMinionEventPresenter> screen;
    // One frame at a time, at most ten, and it stops as soon as the cycle exists. Running the ten
    // frames of Open at once could let the load finish and miss the moment under test.
    for (int frame = 0; frame < 10 && !cycleOf(screen); ++frame)
    {
        loop.RunFrames(1);
        // The screen is fetched only once it is visible; until then the handle stays empty and the
        // loop goes on.
        if (service->IsVisible<Ui::LuckyMinionEventPresenter>())
            screen = service->GetUi<Ui::LuckyMinionEventPresenter>();
    }
    ASSERT_TRUE(cycleOf(screen));
    ASSERT_FALSE(cycleOf(screen)->IsPlaying()) << "the load is still on its way";
    // No frame is run between this close and the next opening, so the first load is still pending
    // when the second one starts.
    service->CloseUi<Ui::LuckyMinionEventPresenter>();

    screen = Open();
    ASSERT_TRUE(screen);
    loop.RunFrames(10);
    // Asked for again, so that the checks hold for the cycle of the screen as it is now open.
    const auto cycle = cycleOf(screen);
    ASSERT_TRUE(cycle);
    EXPECT_TRUE(cycle->IsPlaying()) << "the new opening's load is not refused";
    EXPECT_EQ(cycle->CurrentSkinId(), 42);

    service->CloseUi<Ui::LuckyMinionEventPresenter>();
    // These frames give a leftover load the chance to finish; if it started the cycle again, the
    // next check would catch it.
    loop.RunFrames(5);
    EXPECT_FALSE(cycle->IsPlaying()) << "nothing of the first load plays on a closed screen";
    Testing::MainInstaller::Clean<Contracts::ISkinCatalogService>();
    Testing::MainInstaller::Clean<IRandomBoxService>();
}

// The board's odds are the kit's probability rows, the rarest first, each with its slot's reward on its
// icon and the board's own way of writing a chance too small to show.
TEST_F(LuckyMinionEventScreenTest, TheOddsAreTheKitsRowsEachWithItsSlotsRewardOnItsIcon)
{
    // The weights 2999, 1 and 9000 add up to 12000. That gives 24.99% for the gold, 75.00% for the
    // box and about 0.0083% for the gems, which is below the smallest chance the board writes out.
    lucky.SetSlots({Testing::LuckyMinionFixture::Slot(1, 0, StageRewardType::Gold, 500, 2999),
                    Testing::LuckyMinionFixture::Slot(2, 1, StageRewardType::Gem, 3000, 1),
                    Testing::LuckyMinionFixture::Slot(3, 2, StageRewardType::None, 0, 9000, 5)});
    RestartEvent();
    (void)service->OpenUiAsync<Ui::LuckyMinionProbabilityPopupPresenter>();
    loop.RunFrames(10);
    auto popup = service->GetUi<Ui::LuckyMinionProbabilityPopupPresenter>();
    ASSERT_TRUE(popup);
    std::vector<Engine::Handle<GachaProbabilitySlot>> rows;
    // Inactive rows are skipped, so the count below is that of the rows a player sees.
    for (const auto& row : popup->Owner().GetComponentsInChildren<GachaProbabilitySlot>())
        if (row->Owner().IsActiveSelf())
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> chances;
    for (const auto& row : rows)
        chances.push_back(row->ProbabilityText()->Text());
    // The order is by weight and not by slot: 1, 2999, 9000, which is slot 2, slot 1, slot 3.
    EXPECT_EQ(chances, (std::vector<std::string>{"<0.01%", "24.99%", "75.00%"}));
    ASSERT_TRUE(rows[0]->RewardIcon() && rows[2]->RewardIcon());
    // The icon has to move with its row: the rarest row carries the 3000 gems of slot 2, and the
    // last one box 5 of slot 3.
    EXPECT_EQ(rows[0]->RewardIcon()->CurrentType(), StageRewardType::Gem);
    EXPECT_EQ(rows[0]->RewardIcon()->CurrentAmount(), 3000);
    EXPECT_EQ(rows[2]->RewardIcon()->CurrentRandomBoxId(), 5);
}

// A win of the record list is the kit's ranking row without a rank: the name as the winner wrote it and
// the winner's picture, beside the level, the premium badge and the reward of its own.
TEST_F(LuckyMinionEventScreenTest, ARecordIsTheKitsRowWithTheWinnersNameAsWrittenBesideItsOwnParts)
{
    Server::LuckyminionRecordData win;
    // A name with markup in it, to show that the row neither strips the tags nor applies them.
    win.NickName = "<b>Clover</b>";
    win.Level = 5;
    win.SelectCount = 200;
    win.AppliedPassType = 1;
    // The server names the reward by text. The row has to turn "Gem" into the reward type that its
    // icon is checked for below.
    win.RewardItem = Server::ServerRewardItem{.ItemId = "Gem", .ItemCount = 3000};
    auto list = Engine::JsonValue::MakeArray();
    list.AsArray().push_back(Engine::ToJson(win));
    // The scripted answer is a list with this single win. It must be in place before the popup
    // opens and asks for the records.
    lucky.server.Answers[std::string(Server::ServerEndpoints::LuckyminionGetRank)] =
        ::Testing::ScriptedServer::Success(std::move(list));
    (void)service->OpenUiAsync<Ui::LuckyMinionRecordPopupPresenter>();
    loop.RunFrames(10);
    auto popup = service->GetUi<Ui::LuckyMinionRecordPopupPresenter>();
    ASSERT_TRUE(popup);
    Engine::Handle<Ui::LuckyMinionRecordCellView> row;
    // The cell is picked by its id, the first record's, so other cells under the popup do not
    // matter.
    for (const auto& cell : popup->Owner().GetComponentsInChildren<Ui::LuckyMinionRecordCellView>())
        if (cell->Owner().Id() == "record0")
            row = cell;
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->NameText());
    EXPECT_EQ(row->NameText()->Text(), "<b>Clover</b>");
    EXPECT_FALSE(row->NameText()->RichText()) << "another player's markup shows as text";
    EXPECT_EQ(row->Owner().FindChild("Level")->GetComponent<Engine::Ui::Label>()->Text(), "5");
    auto picture = row->Owner().FindChild("Portrait/Icon")->GetComponent<Engine::Ui::Image>();
    // The picture has to be both set and enabled, since a sprite on a disabled image would not be
    // seen.
    EXPECT_TRUE(picture->Sprite() && picture->IsEnabled());
    // The badge shows because the win was made with pass type 1.
    EXPECT_TRUE(row->Owner().FindChild("Premium")->IsActiveSelf());
    ASSERT_TRUE(row->RewardIcon() && row->RewardIcon()->Owner().IsActiveSelf());
    EXPECT_EQ(row->RewardIcon()->CurrentType(), StageRewardType::Gem);
    EXPECT_EQ(row->RewardIcon()->CurrentAmount(), 3000);
}

} // namespace

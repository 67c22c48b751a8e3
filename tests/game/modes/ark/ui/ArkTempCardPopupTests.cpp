/*
 * Plays the card offer popup through the HUD on a loop that the test steps itself. The fake
 * service holds an offer and publishes a message, the HUD brings up the popup, and a tap or the
 * countdown ends in SelectCandidate. The fake then either announces the next queued offer, which
 * the same popup shows, or has nothing left and the popup closes. The held time lists the pauses
 * in force, so the tests can see the battle stop and go on. Waits are counted in frames and depend
 * on how long the reveal, the countdown and the flight of a picked card take.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/TickService.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/HudFakes.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/battle/IArkTempCardService.h"
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"
#include "game/modes/ark/ui/battle/ArkTempCardPopupPresenter.h"
#include "game/modes/ark/ui/battle/ArkTempCardPopupView.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Engine::Handle;
using Tavrik::Services::MainInstaller;
using Ui::ArkGachaSlotView;
using Ui::ArkTempCardPopupPresenter;

// Offers queued by the test, one pending at a time; a pick takes the next and says so as the service does.
class QueuedOffers final : public Modes::IArkTempCardService
{
public:
    explicit QueuedOffers(Tavrik::Services::IMessageBrokerService& broker)
        : _broker(broker)
    {}
    const std::vector<std::int32_t>& AcquiredCardIds() const override { return acquired; }
    const std::vector<std::int32_t>& PendingCandidateCardIds() const override { return pending; }
    void StartSession() override {}
    void EndSession() override {}
    void EnqueueSelection(std::int32_t) override {}
    bool SelectCandidate(std::int32_t index) override
    {
        // Noted before the pick can be refused, so picks counts attempts, while acquired counts
        // the cards really taken.
        picks.push_back(index);
        if (refuse || index >= static_cast<std::int32_t>(pending.size()))
            return false;
        // The card is read out of the pending list, so this must come before the list is cleared.
        acquired.push_back(pending[static_cast<std::size_t>(index)]);
        pending.clear();
        if (!queue.empty())
        {
            // The new offer is in place before the message goes out, because the message is sent
            // empty and a listener has to read the cards from the service.
            pending = queue.front();
            queue.pop_front();
            _broker.PublishSafe(ArkTempCardSelectionRequestedMessage{});
        }
        return true;
    }
    // With nothing pending the cards become the current offer and are announced at once. Otherwise
    // they wait without a message until a successful pick brings them forward.
    void Offer(std::vector<std::int32_t> cards)
    {
        if (pending.empty())
        {
            pending = std::move(cards);
            _broker.PublishSafe(ArkTempCardSelectionRequestedMessage{});
        }
        else
            queue.push_back(std::move(cards));
    }

    std::vector<std::int32_t> acquired;
    std::vector<std::int32_t> pending;
    std::deque<std::vector<std::int32_t>> queue;
    std::vector<std::int32_t> picks;
    // Makes SelectCandidate fail and leave the pending offer and the queue as they are.
    bool refuse = false;

private:
    Tavrik::Services::IMessageBrokerService& _broker;
};

// Answers with fixed values except for the auto progress flag, which the tests set before they
// open the HUD.
class AutoProgress final : public Contracts::IArkProgressService
{
public:
    std::int32_t MaxClearedStage() const override { return 0; }
    std::int32_t CurrentStageId() const override { return 6001; }
    bool IsAutoProgressEnabled() const override { return enabled; }
    void SetIsAutoProgressEnabled(bool value) override { enabled = value; }
    bool TryStartStage() override { return false; }
    void CommitClear(std::int32_t) override {}
    bool enabled = false;
};

ArkCardConfig Card(std::int32_t id, ArkCardType type, std::int32_t unit, std::string icon = {})
{
    ArkCardConfig card;
    card.Id = id;
    // All cards borrow the popup's own title and description keys, which have text in the loaded
    // content. That is why the name on a cell reads "Choose a Card" in the tests below.
    card.NameKey = LocalizationKeys::UiArkTempCardTitle;
    card.DescriptionKey = LocalizationKeys::UiArkTempCardDesc;
    card.CardType = type;
    card.TargetUnitId = unit;
    card.CardRank = 2;
    card.IconAddressable = std::move(icon);
    return card;
}

class ArkTempCardPopupTest : public Testing::KitScreenTest
{
protected:
    // Binds every service before a test opens the HUD. Rows exist for the cards 11 to 14, so any
    // other id, such as 99, stands for a card without its row.
    ArkTempCardPopupTest()
    {
        BunkerTemplates::Register();
        localization = std::make_shared<Testing::ContentLocalization>(
            "en", std::vector<std::string>{"common", "ui", "combatlog", "settings", "toast"});
        // The earlier binding is cleared first so that the localization with the real English
        // texts takes its place. The tests compare those texts word for word.
        MainInstaller::Clean<ILocalizationService>();
        MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
        ::Testing::PutArkRows<ArkCardConfig>(*configs,
                                             {Card(11, ArkCardType::Common, 3), Card(12, ArkCardType::Promotion, 0),
                                              Card(13, ArkCardType::Chain, -1), Card(14, ArkCardType::Common, 5)},
                                             [](const ArkCardConfig& row) { return row.Id; });
        // Each cast gives Bind a pointer of the interface type it is asked for, while the fixture
        // keeps the concrete object to steer and inspect it.
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
        MainInstaller::Bind<Tavrik::Services::ITickService>(
            std::static_pointer_cast<Tavrik::Services::ITickService>(tick));
        MainInstaller::Bind<IGameSessionModel>(std::static_pointer_cast<IGameSessionModel>(session));
        MainInstaller::Bind<IGameTimeService>(std::static_pointer_cast<IGameTimeService>(time));
        MainInstaller::Bind<Contracts::IEnemyLookup>(std::static_pointer_cast<Contracts::IEnemyLookup>(board));
        MainInstaller::Bind<Modes::IArkTempCardService>(std::static_pointer_cast<Modes::IArkTempCardService>(offers));
        MainInstaller::Bind<Contracts::IArkProgressService>(
            std::static_pointer_cast<Contracts::IArkProgressService>(progress));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<IAssetCatalogAccess>(
            std::static_pointer_cast<IAssetCatalogAccess>(std::make_shared<AssetCatalogAccess>(catalog)));
    }

    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so 1.1
    // seconds are 66 frames even if the product falls a hair short.
    void Seconds(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Steps the loop until the HUD has opened, but for ten frames at most, so an opening that
    // never completes cannot hang the test.
    void OpenHud()
    {
        auto open = service->OpenUiAsync<Ui::ArkHudPresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        loop.RunFrames(2);
    }

    Handle<ArkTempCardPopupPresenter> Popup() const { return service->GetUi<ArkTempCardPopupPresenter>(); }
    bool PopupOpen() const { return service->IsVisible<ArkTempCardPopupPresenter>(); }
    // Reached through the popup's own object, so View and Cell may be used only once the popup has
    // been opened.
    Handle<Ui::ArkTempCardPopupView> View() const { return Popup()->Owner().GetComponent<Ui::ArkTempCardPopupView>(); }
    Handle<ArkGachaSlotView> Cell(std::int32_t index) const { return View()->GetSlot(index); }
    // The parent's name is checked as well, so that a label named Description elsewhere in the
    // popup is not taken for the one in the panel. Without a match the text is empty.
    std::string Description() const
    {
        for (const auto& label : Popup()->Owner().GetComponentsInChildren<Engine::Ui::Label>(true))
            if (label->Owner().Name() == "Description" && label->Owner().Parent()->Name() == "Panel")
                return label->Text();
        return {};
    }

    // Must stay declared above offers, which takes a reference to it while the members are built
    // in order. Members are destroyed in reverse, so the fixture also lets go of offers first.
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<Tavrik::Services::TickService> tick = std::make_shared<Tavrik::Services::TickService>(loop);
    std::shared_ptr<GameSessionModel> session = std::make_shared<GameSessionModel>(PlayerConfig{.MaxHp = 100});
    std::shared_ptr<Testing::HeldTime> time = std::make_shared<Testing::HeldTime>();
    std::shared_ptr<Testing::BoardOfBosses> board = std::make_shared<Testing::BoardOfBosses>();
    std::shared_ptr<QueuedOffers> offers = std::make_shared<QueuedOffers>(*broker);
    std::shared_ptr<AutoProgress> progress = std::make_shared<AutoProgress>();
};

TEST_F(ArkTempCardPopupTest, AnOfferPausesTheBattleRevealsItsCardsAndAPickLeadsToTheNextQueuedOffer)
{
    OpenHud();
    EXPECT_FALSE(PopupOpen());
    offers->Offer({11, 12, 13});
    // The first offer is still pending, so this one goes into the queue without a message.
    offers->Offer({14, 11, 12, 13});
    loop.RunFrames(3);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(time->pauses.size(), 1u);
    EXPECT_EQ(Popup()->ActiveSlotCount(), 3);
    EXPECT_FALSE(Cell(3)->Owner().IsActiveSelf());
    EXPECT_FALSE(Cell(0)->IsFaceUp());
    EXPECT_FALSE(Cell(0)->IsInteractable());
    EXPECT_EQ(Cell(0)->NameText()->Text(), "Choose a Card");
    EXPECT_EQ(Cell(0)->Owner().GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().X, -380.0f)
        << "three cells stand at the places of three";

    // About 63 frames, enough for the reveal to end, since the cells cannot be tapped before that.
    Seconds(0.35 + 0.2 + 0.4 + 0.1);
    for (std::int32_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Cell(i)->IsFaceUp()) << i;
        EXPECT_TRUE(Cell(i)->IsInteractable()) << i;
    }
    Screenshot("ark-temp-card");

    // Both taps come with no frame between them, so the first has to block the second at once and
    // not on a later update.
    Cell(1)->PickButton()->Click();
    Cell(2)->PickButton()->Click();
    EXPECT_TRUE(View()->IsSelectionOverlayVisible());
    Seconds(0.5);
    EXPECT_EQ(offers->picks, std::vector<std::int32_t>{1}) << "a tap while a pick flies is ignored";
    ASSERT_TRUE(PopupOpen()) << "the queued offer shows in the same popup";
    EXPECT_EQ(Popup()->ActiveSlotCount(), 4);
    EXPECT_TRUE(Cell(3)->Owner().IsActiveSelf());
    // The places depend on the number of cells: the first one stands at -380 among three and at
    // -510 among four, so a reused popup must lay them out anew.
    EXPECT_EQ(Cell(0)->Owner().GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().X, -510.0f);
    EXPECT_FALSE(Cell(0)->IsFaceUp()) << "face down again";
    EXPECT_FALSE(View()->IsSelectionOverlayVisible());

    Seconds(1.5);
    Cell(3)->PickButton()->Click();
    Seconds(0.5);
    // Index 1 of the first offer is card 12, and index 3 of the second is card 13. The index
    // counts within the offer on show.
    EXPECT_EQ(offers->acquired, (std::vector<std::int32_t>{12, 13}));
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(time->pauses.empty());
}

TEST_F(ArkTempCardPopupTest, WithAutoProgressItCountsThreeTwoOneAndPicksUnlessATapComesFirst)
{
    // Set before the HUD opens, so the first offer already runs with the countdown.
    progress->enabled = true;
    OpenHud();
    offers->Offer({11, 12, 14});
    offers->Offer({11, 12, 13});
    // Just past the reveal, so the count has begun and stands at 3. Each further second lands a
    // little after a change of the number and not on its edge.
    Seconds(1.1);
    EXPECT_EQ(Description(), "Auto-pick in 3s");
    Seconds(1.0);
    EXPECT_EQ(Description(), "Auto-pick in 2s");
    Seconds(1.0);
    EXPECT_EQ(Description(), "Auto-pick in 1s");
    EXPECT_TRUE(offers->picks.empty());
    Seconds(1.0);
    EXPECT_TRUE(View()->IsSelectionOverlayVisible()) << "three seconds after the cells could be tapped, one flies";
    Seconds(0.4);
    // Just the number of picks is checked, as the test does not fix which card the countdown
    // takes.
    ASSERT_EQ(offers->picks.size(), 1u);
    EXPECT_EQ(Description(), "Pick one card. It lasts until this battle ends.");

    Seconds(1.5);
    EXPECT_EQ(Description(), "Auto-pick in 3s") << "the next offer counts again";
    Cell(0)->PickButton()->Click();
    EXPECT_EQ(Description(), "Pick one card. It lasts until this battle ends.") << "a tap stops the count at once";
    // Longer than the whole countdown, so a count that had survived the tap would have run out and
    // could show up as a third pick.
    Seconds(4);
    EXPECT_EQ(offers->picks.size(), 2u);
    EXPECT_EQ(offers->picks.back(), 0);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(ArkTempCardPopupTest, ClosingTheHudClosesThePopupAndItsPauseAndLeavesItsSequencesIdle)
{
    progress->enabled = true;
    OpenHud();
    offers->Offer({11, 12, 13});
    // Still within the reveal, so the HUD closes while a sequence is running.
    Seconds(0.2);
    ASSERT_TRUE(PopupOpen());
    service->CloseUi<Ui::ArkHudPresenter>();
    loop.RunFrames(3);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(time->pauses.empty());
    // The reveal, the countdown and the flight together take less than 5 seconds, so a sequence
    // left alive would have made its pick by now.
    Seconds(5);
    EXPECT_TRUE(offers->picks.empty()) << "neither the reveal nor a countdown goes on";
    // Set by hand because the first offer was never picked. Offer would find it pending and queue
    // the new cards without any message, and the check would prove nothing.
    offers->pending = {11, 12, 13};
    broker->PublishSafe(ArkTempCardSelectionRequestedMessage{});
    loop.RunFrames(3);
    EXPECT_FALSE(PopupOpen()) << "without the HUD no offer opens it";
}

TEST_F(ArkTempCardPopupTest, AnOfferMadeBeforeTheHudOpensShowsAtOnceAndARefusedPickClosesIt)
{
    // Put in place with no message, so the popup can appear only if the pending list is looked at
    // when the HUD opens. The list holds five cards for four cells, one of them without a row.
    offers->pending = {11, 99, 12, 14, 13};
    OpenHud();
    loop.RunFrames(3);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->ActiveSlotCount(), 4) << "no more cells than the popup has";
    EXPECT_EQ(Cell(1)->NameText()->Text(), "#99") << "a card without its row";
    // Waits out the reveal, so that the buttons take taps.
    Seconds(1.2);
    Cell(0)->InfoButton()->Click();
    loop.RunFrames(10);
    auto detail = service->GetUi<Ui::ArkCardDetailPopupPresenter>();
    ASSERT_TRUE(detail && detail->IsOpen()) << "the info button opens the card's detail";
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(offers->picks.empty()) << "without picking the card";
    service->CloseUi<Ui::ArkCardDetailPopupPresenter>();
    loop.RunFrames(10);
    // After a refusal the fake keeps its offer and sends no message, so the popup must close and
    // end its pause on its own, without waiting for an answer.
    offers->refuse = true;
    Cell(2)->PickButton()->Click();
    Seconds(0.5);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(time->pauses.empty());
}

TEST(ArkTempCardIconTest, ACardShowsItsOwnIconElseItsUnitsAndNoneForNoUnit)
{
    EXPECT_EQ(ArkTempCardPopupPresenter::ResolveCardIconAddress(Card(1, ArkCardType::Common, 3, "Sprites/X")),
              "Sprites/X");
    EXPECT_EQ(ArkTempCardPopupPresenter::ResolveCardIconAddress(Card(1, ArkCardType::Common, 3)), "Sprites/Units/3");
    // Zero is a target with a picture of its own, while -1 gives no address. A test for a missing
    // unit must therefore not treat zero as none.
    EXPECT_EQ(ArkTempCardPopupPresenter::ResolveCardIconAddress(Card(1, ArkCardType::Common, 0)), "Sprites/Units/0");
    EXPECT_EQ(ArkTempCardPopupPresenter::ResolveCardIconAddress(Card(1, ArkCardType::Common, -1)), "");
}

} // namespace

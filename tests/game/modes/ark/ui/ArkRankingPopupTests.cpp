/*
 * Opens the Ark ranking popup over a server gateway whose answers the tests queue, each with its
 * own delay. A test fills the queue, opens the popup, lets the frame loop run past the delay and
 * then reads the board or the reward rows. Each board request uses up one queued answer, so the
 * answers must be in place before the popup opens, while a rewards-only opening needs none. The
 * reward ranges are set up in the fixture's constructor and shared by the tests.
 */
#include "game/ui/kit/KitScreenTest.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/server/IArkServerGateway.h"
#include "game/modes/ark/ui/ranking/ArkRankingPopupPresenter.h"
#include "game/modes/ark/ui/ranking/ArkRankingPopupView.h"
#include "game/modes/ark/ui/ranking/ArkRankingRewardRowView.h"
#include "game/ui/kit/ranking/RankingBoardView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardRowView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;
using Ui::ArkRankingPopupData;
using Ui::ArkRankingPopupPresenter;

// Boards that arrive after the delay the test gives each request.
class SlowBoards final : public Modes::IArkServerGateway
{
public:
    using Rank = Server::ServerResponse<Server::ArkRankingResponse>;
    using Plain = Server::ServerResponse<Engine::JsonValue>;

    // One reply: the wait in seconds, and the ranks it lists. Each rank becomes one row.
    struct Answer
    {
        double Delay = 0;
        std::vector<std::int32_t> Ranks;
    };
    // Used from the front in the order of the requests. The queue must hold an entry for each
    // request, since reading the front of an empty deque is undefined.
    std::deque<Answer> answers;
    // Raised when a request starts, before its wait, so a request whose popup closes early is
    // counted as well.
    int calls = 0;

    Engine::Task<Server::ServerResponse<Server::ArkEnterResponse>> EnterAsync(Engine::CancellationToken) override
    {
        co_return Server::ServerResponse<Server::ArkEnterResponse>::Failure(Server::ServerErrorKind::Network, 0, "");
    }
    Engine::Task<Plain> ClearAsync(Server::ArkClearRequest, Engine::CancellationToken) override { co_return Plain{}; }
    Engine::Task<Plain> ResetLastSeasonDataAsync(Server::ArkResetLastSeasonDataRequest,
                                                 Engine::CancellationToken) override
    {
        co_return Plain{};
    }
    Engine::Task<Rank> GetRankAsync(Engine::CancellationToken token) override
    {
        ++calls;
        // Copied, because the entry is removed from the queue at once while its ranks are still
        // needed after the wait. Taking it before the wait also lets two overlapping requests each
        // keep their own reply.
        auto answer = answers.front();
        answers.pop_front();
        // The wait takes the caller's token, so a cancelled request need not sit out its delay.
        co_await Engine::RealDelay(answer.Delay, token);
        Rank response;
        response.Data.emplace();
        auto& rows = response.Data->RankingResult.emplace();
        for (const auto rank : answer.Ranks)
        {
            Server::ArkRankingItem item;
            item.Rank = rank;
            // The figures are derived from the rank so that a test can tell whose row it reads:
            // rank 2 is P2 with stage 6002, attack 1002 and 42 cards.
            item.NickName = "P" + std::to_string(rank);
            item.StageId = 6000 + rank;
            item.Atk = 1000 + rank;
            item.CardCount = 40 + rank;
            rows.push_back(item);
        }
        // The total equals the rows sent, so a board with two rows reports two ranked players; the
        // test with the range from 101 depends on this small total.
        response.Data->TotalCount = static_cast<std::int32_t>(rows.size());
        co_return response;
    }
};

class ArkRankingPopupTest : public Testing::KitScreenTest
{
protected:
    ArkRankingPopupTest()
    {
        localization = std::make_shared<Testing::ContentLocalization>(
            "en", std::vector<std::string>{"common", "ui", "ranking", "toast"});
        // The base fixture's localization is removed first, so that labels come from the English
        // content and the tests can look for captions such as "Cards 42".
        MainInstaller::Clean<ILocalizationService>();
        MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
        Quellmark::ArkRankingRewardConfig top;
        top.Id = 1;
        top.StartRanking = 1;
        top.EndRanking = 1;
        top.RewardType1 = StageRewardType::Gold;
        top.RewardAmount1 = 500;
        // Copied from the first range, so both give the same 500 gold and only the id and ranks
        // differ. The end of 0 makes it cover rank 2 and all after.
        Quellmark::ArkRankingRewardConfig rest = top;
        rest.Id = 2;
        rest.StartRanking = 2;
        rest.EndRanking = 0;
        ::Testing::PutArkRows<Quellmark::ArkRankingRewardConfig>(
            *configs, {top, rest}, [](const Quellmark::ArkRankingRewardConfig& row) { return row.Id; });
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Modes::IArkServerGateway>(std::static_pointer_cast<Modes::IArkServerGateway>(boards));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<IAssetCatalogAccess>(
            std::static_pointer_cast<IAssetCatalogAccess>(std::make_shared<AssetCatalogAccess>(catalog)));
    }

    // Waits at most ten frames for the popup to open, then two more for it to settle. It does not
    // wait for the board's answer; call Seconds for that.
    void Open(ArkRankingPopupData data)
    {
        auto open = service->OpenUiAsync<ArkRankingPopupPresenter>(data);
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        loop.RunFrames(2);
    }
    // Looks the popup up on each call, so a test that reopens it reads the current one. It needs
    // an open popup.
    Engine::Handle<Ui::ArkRankingPopupView> View() const
    {
        return service->GetUi<ArkRankingPopupPresenter>()->Owner().GetComponent<Ui::ArkRankingPopupView>();
    }
    // The loop runs 60 frames to a second. Adding a half rounds to the nearest frame, so a product
    // just below a whole number does not lose one.
    void Seconds(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::shared_ptr<SlowBoards> boards = std::make_shared<SlowBoards>();
};

TEST_F(ArkRankingPopupTest, AReopeningDuringARequestShowsOnlyItsOwnAnswer)
{
    // The first answer is due 2 seconds after the first opening. The second popup opens after
    // about 0.4 seconds and has its answer half a second later, so the older answer would arrive
    // last.
    boards->answers = {{.Delay = 2.0, .Ranks = {1, 2, 3}}, {.Delay = 0.5, .Ranks = {7}}};
    Open({});
    Seconds(0.3);
    service->CloseUi<ArkRankingPopupPresenter>();
    loop.RunFrames(5);
    Open({});
    // Long enough for both delays to pass. If the stale answer were accepted, its three rows would
    // show up in the count by now.
    Seconds(3);
    EXPECT_EQ(boards->calls, 2);
    EXPECT_EQ(View()->Board()->RowCount(), 1u) << "the earlier opening's answer is dropped, not added";
    Screenshot("ark-ranking");
}

// A row's attack and cards read under their captions, the attack grouped, the own row's from the game's own
// figures; an open range that starts past the count of ranked players reads from its start.
TEST_F(ArkRankingPopupTest, ARowsAttackAndCardsShowWithTheirCaptions)
{
    Quellmark::ArkRankingGroupConfig top;
    top.Id = 1;
    top.StartRanking = 1;
    top.EndRanking = 100;
    // The second group starts at 101 and has no end, while only two players are ranked, so its
    // start lies past the total.
    Quellmark::ArkRankingGroupConfig open = top;
    open.Id = 2;
    open.StartRanking = 101;
    open.EndRanking = 0;
    ::Testing::PutArkRows<Quellmark::ArkRankingGroupConfig>(
        *configs, {top, open}, [](const Quellmark::ArkRankingGroupConfig& row) { return row.Id; });
    boards->answers = {{.Delay = 0, .Ranks = {1, 2}}};
    Open({});
    Seconds(1);
    // Gathers the text of all labels in a row, so the checks ask whether a caption is shown and
    // not which label holds it.
    const auto texts = [](const Engine::SceneObject& row) {
        std::vector<std::string> shown;
        for (const auto& label : row.GetComponentsInChildren<Engine::Ui::Label>(true))
            shown.push_back(label->Text());
        return shown;
    };
    // Two group headers and two players. The second player stands at index 2 and the header of the
    // open group at index 3, after the first group's players.
    ASSERT_EQ(View()->Board()->RowCount(), 4u);
    const auto header = texts(View()->Board()->ShownRow(3)->Owner());
    EXPECT_NE(std::ranges::find(header, "Rank 101+"), header.end()) << "not Rank 101-2";
    const auto second = texts(View()->Board()->ShownRow(2)->Owner());
    EXPECT_NE(std::ranges::find(second, "ATK 1,002"), second.end());
    EXPECT_NE(std::ranges::find(second, "Cards 42"), second.end());
    const auto mine = texts(View()->Board()->MyRankRow()->Owner());
    EXPECT_NE(std::ranges::find(mine, "ATK 0"), mine.end()) << "no stat service here";
    EXPECT_NE(std::ranges::find(mine, "Cards 0"), mine.end());
}

TEST_F(ArkRankingPopupTest, TheRewardsAloneAskForNoBoardAndTagNoRange)
{
    // No answer is queued, so a board request here would have nothing to take; the count of zero
    // calls confirms that none is made.
    Open({.UsePreviousSeason = false, .RewardOnly = true});
    Seconds(1);
    EXPECT_EQ(boards->calls, 0);
    EXPECT_EQ(View()->ShownRewardRowCount(), 2);
    // Without a board the player's own rank is unknown, so no range may be marked as theirs, not
    // even the open one that would hold any rank from 2.
    for (std::int32_t i = 0; i < View()->ShownRewardRowCount(); ++i)
        EXPECT_FALSE(View()->RewardRow(i)->MyRankTag()->IsActiveSelf()) << i;
    EXPECT_FALSE(View()->BoardTabButton()->Owner().IsActiveInHierarchy()) << "no tab bar";
}

// A range's reward icons open the detail of a currency, a random box or a skin when tapped.
TEST_F(ArkRankingPopupTest, ARangesRewardIconsOpenTheDetailOfABoxOrASkin)
{
    Open({.UsePreviousSeason = false, .RewardOnly = true});
    Seconds(1);
    ASSERT_GT(View()->ShownRewardRowCount(), 0);
    const auto icons = View()->RewardRow(0)->RewardIcons()->Owner().GetComponentsInChildren<CurrencyIconView>(true);
    ASSERT_FALSE(icons.empty());
    for (const auto& icon : icons)
    {
        // Counts the listeners instead of tapping, so the test needs no box or skin reward.
        // Exactly one matters: none would leave the tap dead, and two would answer it twice.
        EXPECT_EQ(icon->RandomBoxClicked.Count(), 1u) << "a random box tap opens the box's detail";
        EXPECT_EQ(icon->SkinClicked.Count(), 1u) << "a skin tap opens the skin detail";
    }
}

} // namespace

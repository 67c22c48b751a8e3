/*
 * Checks what happens around an Ark stage: starting it, committing its clear to the record and the
 * server, and paying its rewards. The services are wired together over a faked store, wallet and
 * gateway, so a test changes the record or the scripted answers and then reads what was saved,
 * sent, granted or shown. Stages go by number or by id, number 12 being id 6012. The gacha and the
 * statechart are bound in MainInstaller, a shared registry that the fixture has to empty again.
 * Config rows are put in place first, then Make builds the services.
 */
#include "framework/services/MainInstaller.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/modes/ark/ArkLobbyFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/deck/ArkCardService.h"
#include "game/modes/ark/modules/ArkModuleService.h"
#include "game/modes/ark/progress/ArkProgressService.h"
#include "game/modes/ark/progress/ArkRewardSubstitutor.h"
#include "game/modes/ark/progress/ArkStageClearRewardService.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/slots/ArkUnitSlotService.h"
#include "game/modes/ark/stats/ArkStatService.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

// The game's flow as far as a stage start reaches it: the events it was offered.
class RecordingStatechart final : public Contracts::IGameStatechart
{
public:
    int Starts = 0;

    void Run() override {}
    void Pause() override {}
    void Reset() override {}
    void Trigger(const Tavrik::StatechartMachine::IStatechartEvent&) override { ++Starts; }
    void TriggerDefeat() override {}
    void TriggerStageClear() override {}
};

// The gachas as far as the substitutor asks them: how many items are left.
class CountedGacha final : public Contracts::IArkGachaService
{
public:
    std::int32_t Available = 0;

    bool HasPending() const override { return false; }
    ArkGachaDrawResult DrawFree(std::int32_t) override { return ArkGachaDrawResult::Fail(); }
    std::int32_t CountAvailableGachaItems() const override { return Available; }
    void RefreshRedDots() override {}
};

ArkModuleConfig Module(std::int32_t id, ArkModuleEffectType type, std::string values)
{
    ArkModuleConfig row;
    row.Id = id;
    row.EffectType = type;
    row.EffectValues = std::move(values);
    return row;
}

ArkStageConfig Stage(std::int32_t id, StageRewardType type1, std::int32_t amount1,
                     StageRewardType type2 = StageRewardType::None, std::int32_t amount2 = 0)
{
    ArkStageConfig stage;
    stage.Id = id;
    stage.RewardType1 = type1;
    stage.RewardAmount1 = amount1;
    stage.RewardType2 = type2;
    stage.RewardAmount2 = amount2;
    return stage;
}

class ArkProgressTest : public ::testing::Test, protected ::Testing::ArkLobbyGround
{
protected:
    // The gaps matter: 6002 has no row, so a start can fail for missing data, and 6014 has an
    // amount of 5 but the type None, so it must pay nothing. A surplus rare key is worth 100 gold
    // and a surplus epic key 10 gems.
    ArkProgressTest()
    {
        ::Testing::PutArkRows(Configs, std::vector<ArkStageConfig>{
                                           Stage(6001, StageRewardType::ArkGold, 25),
                                           Stage(6012, StageRewardType::ArkGold, 25, StageRewardType::ArkGem, 30),
                                           Stage(6013, StageRewardType::ArkRareKey, 3, StageRewardType::ArkEpicKey, 2),
                                           Stage(6014, StageRewardType::None, 5),
                                       });
        ::Testing::PutArkRows(Configs, std::vector<ArkOptionConfig>{
                                           {.Id = 1, .RareKeyExchangeAmount = 100, .EpicKeyExchangeAmount = 10}});
        ::Testing::PutArkRows(Configs, std::vector<ArkCardConfig>{[] {
                                  ArkCardConfig card;
                                  card.Id = 100111;
                                  card.CardType = ArkCardType::Common;
                                  card.CardRank = 1;
                                  card.MaxCount = -1;
                                  return card;
                              }()});
        // The fixture owns the gacha as a member, so the shared_ptr gets a deleter that does
        // nothing; the default one would delete an object that was not made with new.
        MainInstaller::Bind<Contracts::IArkGachaService>(
            std::shared_ptr<Contracts::IArkGachaService>(&gacha, [](Contracts::IArkGachaService*) {}));
    }
    // The body runs before the members are destroyed, so the registry lets go of gacha first and
    // no binding reaches the next test. A statechart local to a test is already gone by now, which
    // is fine because its deleter does nothing.
    ~ArkProgressTest() override { MainInstaller::Clean(); }

    // Each service takes raw pointers to earlier ones, so the order is fixed: slots before cards,
    // modules and cards before stats, and the substitutor before the rewards. A get() called too
    // early would hand over null.
    void Make()
    {
        modules = std::make_unique<ArkModuleService>(&Configs, &Store, &ArkWalletCommands);
        slots = std::make_unique<ArkUnitSlotService>(ArkUnitSlotServiceDependencies{
            .ConfigsProvider = &Configs,
            .DataService = &Store,
            .WalletCommandService = &ArkWalletCommands,
            .ArkWallet = &ArkWallet,
            .ToastService = &Toasts,
            .LocalizationService = &Localization,
            .BanService = &bans,
            .MessageBroker = &Log,
            .RedDotService = &RedDots,
        });
        cards = std::make_unique<ArkCardService>(&Configs, &Store, &Toasts, &Localization, slots.get(), &RedDots);
        stats = std::make_unique<ArkStatService>(&Configs, &Store, modules.get(), cards.get());
        progress = std::make_shared<ArkProgressService>(ArkProgressServiceDependencies{
            .ConfigsProvider = &Configs,
            .DataService = &Store,
            .SessionState = &session,
            .CardService = cards.get(),
            .SlotService = slots.get(),
            .StatService = stats.get(),
            .ServerGateway = &gateway,
            .ToastService = &Toasts,
            .LocalizationService = &Localization,
            .MessageBroker = &Log,
        });
        substitutor = std::make_unique<ArkRewardSubstitutor>(&Configs, &ArkWallet);
        rewards = std::make_unique<ArkStageClearRewardService>(&Configs, modules.get(), substitutor.get(), &Granter);
    }

    CountedGacha gacha;
    ::Testing::ScriptedArkGateway gateway;
    ArkSessionState session;
    ArkBanService bans{&Configs};
    // Members are destroyed from last to first, so the rewards and the progress go before the
    // services, session and fakes they point to. A new service belongs below whatever it uses.
    std::unique_ptr<ArkModuleService> modules;
    std::unique_ptr<ArkUnitSlotService> slots;
    std::unique_ptr<ArkCardService> cards;
    std::unique_ptr<ArkStatService> stats;
    std::shared_ptr<ArkProgressService> progress;
    std::unique_ptr<ArkRewardSubstitutor> substitutor;
    std::unique_ptr<ArkStageClearRewardService> rewards;
};

TEST_F(ArkProgressTest, AClearCountsByNumberOrIdAndIsReportedAndAnnouncedEveryTime)
{
    Make();
    const auto& cleared = Log.Record<ArkStageClearedMessage>();
    // The four copies granted here are what the report's CardCount of 4 counts.
    cards->GrantCard(100111, 4);
    progress->CommitClear(6012);
    // The same stage by its number. The repeat does not raise the season's best, but it is still
    // reported, and under the full id.
    progress->CommitClear(12);
    EXPECT_EQ(progress->MaxClearedStage(), 12);
    EXPECT_EQ(progress->CurrentStageId(), 6013);
    ASSERT_EQ(gateway.Clears.size(), 2u);
    EXPECT_EQ(gateway.Clears[0].StageId, 6012);
    EXPECT_EQ(gateway.Clears[1].StageId, 6012);
    EXPECT_EQ(gateway.Clears[0].Atk, 10);
    EXPECT_EQ(gateway.Clears[0].CardCount, 4);
    EXPECT_EQ(gateway.Clears[0].AppliedPassType, 0);

    // Stage 5 again below the season's 12: announced and reported, nothing saved.
    Store.Saved.clear();
    progress->CommitClear(5);
    EXPECT_TRUE(Store.Saved.empty());
    EXPECT_EQ(gateway.Clears.back().StageId, 6005);
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(cleared.back().ClearedStage, 5);
    EXPECT_EQ(cleared.back().MaxClearedStage, 12);
    EXPECT_FALSE(cleared.back().IsNewRecord);
    EXPECT_TRUE(cleared.front().IsNewRecord);

    // Above the season's best but below the all-time best: a new record, the all-time best stays.
    Record().HighestClearedStage = 40;
    Record().MaxClearedStage = 0;
    progress->CommitClear(6003);
    EXPECT_TRUE(cleared.back().IsNewRecord);
    EXPECT_EQ(Record().HighestClearedStage, 40);
    progress->CommitClear(0);
    EXPECT_EQ(cleared.size(), 4u) << "a stage below 1 is ignored";
    EXPECT_EQ(gateway.Clears.size(), 4u);
}

// A season's best clear is kept in its own write, under an id, until the server has answered it: the next
// entry of the same season sends a clear whose answer was lost again under that id, and a clear of a
// season that has since changed is dropped unsent. A clear below the season's best is reported once.
TEST_F(ArkProgressTest, ASeasonsBestClearIsSentAgainUnderItsIdUntilTheServerAnswersIt)
{
    Make();
    // This date ties a kept clear to its season; changing it at the end of the test makes the kept
    // one stale.
    Record().LastSeasonStartDate = "2026-12-25T00:00:00.0000000Z";
    // Answers are used in order, one for each clear sent: the commit of 12 times out and its first
    // resend fails with code 500. Later sends, with the list used up, count as answered.
    gateway.ClearAnswers = {
        ::Testing::ScriptedArkGateway::Plain::Failure(Server::ServerErrorKind::Timeout, 0, "lost"),
        ::Testing::ScriptedArkGateway::Plain::Failure(Server::ServerErrorKind::Server, 200, "handler failed")};
    // The failure kind is the same here and in the refusal further down, so the code decides: 500
    // keeps the clear for another try, 400 drops it.
    gateway.ClearAnswers.back().Code = 500;
    progress->CommitClear(12);
    // A copy, so the id can still be compared after the record has changed.
    const auto kept = Record().PendingClear;
    EXPECT_EQ(kept.StageId, 6012);
    EXPECT_EQ(kept.OpId.size(), 32u);
    EXPECT_EQ(Store.Saved.back(), "ArkProgressData") << "kept in the clear's own write";
    progress->ResendPendingClear();
    EXPECT_EQ(Record().PendingClear.OpId, kept.OpId);
    // This clear goes out between the resends without replacing the kept one: sends 0, 1 and 3 are
    // stage 12, and send 2 is stage 5.
    progress->CommitClear(5);
    EXPECT_TRUE(gateway.Clears.back().OpId.empty()) << "below the season's best";
    progress->ResendPendingClear();
    ASSERT_EQ(gateway.Clears.size(), 4u);
    for (std::size_t i : {0u, 1u, 3u})
    {
        EXPECT_EQ(gateway.Clears[i].StageId, 6012);
        EXPECT_EQ(gateway.Clears[i].OpId, kept.OpId);
    }
    EXPECT_EQ(Record().PendingClear.StageId, 0) << "answered";
    progress->ResendPendingClear();
    EXPECT_EQ(gateway.Clears.size(), 4u);

    // A refusal of the clear itself drops it; a clear of a season the device has left goes nowhere.
    gateway.ClearAnswers = {
        ::Testing::ScriptedArkGateway::Plain::Failure(Server::ServerErrorKind::Server, 200, "out of range")};
    gateway.ClearAnswers.back().Code = 400;
    progress->CommitClear(13);
    EXPECT_EQ(Record().PendingClear.StageId, 0);
    gateway.ClearAnswers = {::Testing::ScriptedArkGateway::Plain::Failure(Server::ServerErrorKind::Network, 0, "down")};
    progress->CommitClear(14);
    EXPECT_EQ(Record().PendingClear.StageId, 6014);
    Record().LastSeasonStartDate = "2027-01-01T00:00:00.0000000Z";
    progress->ResendPendingClear();
    // Four sends from before plus the commits of 13 and 14; the resend adds none, because the
    // season date no longer matches.
    EXPECT_EQ(gateway.Clears.size(), 6u);
    EXPECT_EQ(Record().PendingClear.StageId, 0);
}

TEST_F(ArkProgressTest, AStageStartsOnlyWithItsRowACompleteDeckAndTheGamesFlow)
{
    Make();
    progress->SetIsAutoProgressEnabled(true);
    EXPECT_TRUE(Record().IsAutoProgressEnabled);

    {
        ::Testing::ExpectLogError unresolved("[Ark] IGameStatechart");
        // No statechart is bound yet. The refusal logs one error, shows one toast and must leave
        // the session inactive, or the game would hold a run that never started.
        EXPECT_FALSE(progress->TryStartStage());
        EXPECT_EQ(unresolved.Count(), 1);
    }
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"[MISSING:toast.ark.stage.start_failed]"}));
    EXPECT_FALSE(session.IsActive());
    RecordingStatechart statechart;
    MainInstaller::Bind<Contracts::IGameStatechart>(
        std::shared_ptr<Contracts::IGameStatechart>(&statechart, [](Contracts::IGameStatechart*) {}));

    // A card in row 2 alone leaves the bunker's deck incomplete.
    auto& grid = Record().UnitConfigurations.emplace_back();
    // The grid with unit id 0 is the bunker's. The reference into UnitConfigurations holds only
    // while nothing more is added to that vector.
    grid.UnitId = 0;
    grid.CardSlots.push_back({.Rank = 2, .SlotIndex = 0, .CardId = 100111});
    EXPECT_FALSE(progress->TryStartStage());
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"[MISSING:toast.ark.deck.incomplete]"}));
    // An empty deck is no obstacle: with the lone card removed the start goes through. What was
    // refused is row 2 filled while row 1 is empty.
    grid.CardSlots.clear();

    ASSERT_TRUE(progress->TryStartStage());
    EXPECT_EQ(statechart.Starts, 1);
    EXPECT_TRUE(session.IsActive());
    EXPECT_EQ(session.CurrentStage(), 6001);
    EXPECT_TRUE(session.TryConsumeReturnToArkLobby());

    // The stage to start follows the season's best, so this moves it from 6001 to 6002.
    Record().MaxClearedStage = 1;
    EXPECT_FALSE(progress->TryStartStage()) << "stage 2 has no row";
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"[MISSING:toast.ark.stage.no_data]"}));
}

TEST_F(ArkProgressTest, ClearRewardsRiseWithTheBonusModulesRoundedHalfToEven)
{
    ::Testing::PutArkRows(Configs, std::vector<ArkModuleConfig>{
                                       Module(1, ArkModuleEffectType::ArkGoldRewardBonus, "10"),
                                       Module(2, ArkModuleEffectType::ArkGoldRewardBonus, "20"),
                                       Module(3, ArkModuleEffectType::ArkGemRewardBonus, "-5"),
                                   });
    Make();
    // Rates of one type add up, and only the bonus is rounded, with a tie going to the even
    // number: 10 percent of 25 is 2.5 and becomes 2, while 10 + 20 percent is 7.5 and becomes 8.
    modules->GrantModule(1);
    auto result = rewards->GrantForStage(12);
    EXPECT_EQ(result.GrantedRewards,
              (std::vector<ArkGrantedReward>{{StageRewardType::ArkGold, 27}, {StageRewardType::ArkGem, 30}}))
        << "25 + round(2.5) is 27; a gem rate of 0 leaves 30";
    modules->GrantModule(2);
    // Only the first entry, gold, is read below, so the gem module has no part in the expected 33.
    modules->GrantModule(3);
    EXPECT_EQ(rewards->GrantForStage(6012).GrantedRewards.front().Amount, 33) << "25 + round(7.5)";
    // The two grants paid 27 and 33, and each reached the granter as one batch. The empty results
    // below add no batch.
    EXPECT_EQ(ArkWallet.ArkGold().Value(), 60);
    EXPECT_EQ(Granter.Batches, 2);
    EXPECT_TRUE(rewards->GrantForStage(14).GrantedRewards.empty()) << "a None slot grants nothing";
    EXPECT_TRUE(rewards->GrantForStage(99).GrantedRewards.empty()) << "nor does a stage without a row";
    EXPECT_EQ(Granter.Batches, 2);
}

TEST_F(ArkProgressTest, KeysBeyondWhatTheGachasCanStillGiveTurnIntoGoldAndGems)
{
    Make();
    // Both kinds of key share the room for two, and the rare keys take it first: of 3 rare keys 2
    // stay and 1 becomes 100 gold, and both epic keys become 2 * 10 = 20 gems.
    gacha.Available = 2;
    auto result = rewards->GrantForStage(13);
    EXPECT_EQ(result.GrantedRewards,
              (std::vector<ArkGrantedReward>{
                  {StageRewardType::ArkRareKey, 2}, {StageRewardType::ArkGold, 100}, {StageRewardType::ArkGem, 20}}));
    EXPECT_TRUE(result.WasExchanged);
    EXPECT_EQ(ArkWallet.ArkRareKey().Value(), 2);

    // Held keys count against what is left; a grant that fits is merged and passed as it is.
    gacha.Available = 10;
    // Starts as true, so the check below shows that Substitute writes false and does not merely
    // leave the flag alone.
    bool exchanged = true;
    // The 2 rare keys held from above leave room for 8, so 3 epic keys fit. Equal types merge at
    // the place of the first, and the entry of 0 gold is dropped.
    EXPECT_EQ(substitutor->Substitute({{StageRewardType::ArkEpicKey, 1},
                                       {StageRewardType::Gold, 0},
                                       {StageRewardType::ArkEpicKey, 2},
                                       {StageRewardType::Gem, 4}},
                                      &exchanged),
              (std::vector<ArkGrantedReward>{{StageRewardType::ArkEpicKey, 3}, {StageRewardType::Gem, 4}}));
    EXPECT_FALSE(exchanged);
    EXPECT_TRUE(substitutor->Substitute({}, &exchanged).empty());
    EXPECT_EQ(ArkRewardSubstitutor::ToRewardType(ArkCurrencyType::ArkEpicKey), StageRewardType::ArkEpicKey);
    // A value outside the known currencies maps to None, which pays nothing as a reward.
    EXPECT_EQ(ArkRewardSubstitutor::ToRewardType(static_cast<ArkCurrencyType>(9)), StageRewardType::None);
}

TEST_F(ArkProgressTest, WithoutExchangeRatesTheSurplusStaysKeys)
{
    ::Testing::PutArkRows(Configs, std::vector<ArkOptionConfig>{});
    Make();
    // Only one of the five keys fits, but without a rate there is nothing to turn the other four
    // into, so the grant passes unchanged and the player loses none.
    gacha.Available = 1;
    bool exchanged = true;
    EXPECT_EQ(substitutor->Substitute({{StageRewardType::ArkRareKey, 3}, {StageRewardType::ArkEpicKey, 2}}, &exchanged),
              (std::vector<ArkGrantedReward>{{StageRewardType::ArkRareKey, 3}, {StageRewardType::ArkEpicKey, 2}}));
    EXPECT_FALSE(exchanged);
}

} // namespace
} // namespace Quellmark::Modes

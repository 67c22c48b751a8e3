/*
 * Puts config rows in place for the horde tests and gives them doubles for the server gateway,
 * passes, cosmetics and skins. A test fills the gateway's queues first, lets the code under test
 * call, then reads what was recorded. A clear with nothing queued, or a claim while HoldClaims is
 * set, suspends on a completion source that the test finishes later. Enter and rank calls don't
 * wait: with an empty queue they return a network failure.
 */
#pragma once

#include "engine/async/CompletionSource.h"
#include "framework/data/ConfigTable.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/data/support/NeutralPasses.h"
#include "game/modes/horde/IHordeServerGateway.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Puts a table in place of the one the row type had, rows keyed by position from 1 unless keyed.
template <typename Row>
void PutRows(Tavrik::DataExtensions::IConfigsAdder& configs, std::vector<Row> rows,
             std::function<std::int32_t(const Row&)> key = {})
{
    auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
    // An empty std::function tests false, so without a key function three rows get the keys 1, 2
    // and 3. Any other numbering, such as the 0 in PutSingle, must be passed in.
    for (std::size_t i = 0; i < rows.size(); ++i)
        table->Add(key ? key(rows[i]) : static_cast<std::int32_t>(i + 1), rows[i]);
    // The map carries just this one table under its row type's key, and the table is filled before
    // it is handed over.
    Tavrik::DataExtensions::ConfigsMap map;
    map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
    configs.AddAllConfigs(map);
}

// Puts the single row of a settings table.
template <typename Row>
void PutSingle(Tavrik::DataExtensions::IConfigsAdder& configs, Row row)
{
    // Row is spelled out because a lambda converts to the std::function parameter only when the
    // template argument isn't deduced from it.
    PutRows<Row>(configs, {row}, [](const Row&) { return 0; });
}

// A Horde gateway whose answers the test scripts: each call takes the next scripted answer of its kind,
// or waits on a completion the test holds when it scripted none. It keeps every score sent.
class ScriptedHordeGateway final : public Quellmark::Modes::IHordeServerGateway
{
public:
    using Enter = Quellmark::Server::ServerResponse<Quellmark::Server::InfinityRankingEnterResponse>;
    using Rank = Quellmark::Server::ServerResponse<Quellmark::Server::InfinityRankingGetRankResponse>;
    using Plain = Quellmark::Server::ServerResponse<Engine::JsonValue>;

    // Answers leave from the front, so a test pushes them in the order of the calls it expects.
    std::deque<Enter> EnterAnswers;
    std::deque<Rank> RankAnswers;
    // Read only while HoldClaims is false; held claims leave this queue untouched.
    std::deque<Plain> ClaimAnswers;
    // Empty means wait here, not fail: the clear then parks itself in PendingClears.
    std::deque<Plain> ClearAnswers;
    // SentScores and SentOps grow together, so the same index in both belongs to the same clear.
    std::vector<std::int64_t> SentScores;
    std::vector<std::string> SentOps;
    // Pairs by index with ClaimOps, in the same way as the scores and their ops.
    std::vector<std::string> ClaimedWeeks;
    std::vector<std::string> ClaimOps;
    std::vector<Engine::CompletionSource<Plain>> PendingClears;
    // Claims wait for the test to answer them, in HeldClaims.
    bool HoldClaims = false;
    std::deque<Engine::CompletionSource<Plain>> HeldClaims;
    int RankCalls = 0;

    static Plain Accepted() { return {}; }
    // The failure is of kind Server with status 200, so it differs from the Network failure with
    // status 0 that Take returns when a queue is empty. The code is set afterwards because Failure
    // isn't given one.
    static Plain Refused(std::int32_t code = 500)
    {
        auto answer = Plain::Failure(Quellmark::Server::ServerErrorKind::Server, 200, "refused");
        answer.Code = code;
        return answer;
    }

    // The offline members are inert: whatever a caller sets, the stub reads as off and without a
    // scenario.
    bool OfflineStubEnabled() const override { return false; }
    void SetOfflineStubEnabled(bool) override {}
    void SetStubScenario(std::optional<Quellmark::Modes::HordeStubScenario>) override {}
    std::optional<Quellmark::Modes::HordeStubScenario> GetStubScenario() const override { return std::nullopt; }

    Engine::Task<Enter> EnterAsync(bool, Engine::CancellationToken) override { co_return Take(EnterAnswers); }
    Engine::Task<Rank> GetRankAsync(Engine::CancellationToken) override
    {
        ++RankCalls;
        co_return Take(RankAnswers);
    }
    Engine::Task<Plain> ClaimSeasonRewardAsync(Quellmark::Server::InfinityRankingClaimSeasonRewardRequest request,
                                               Engine::CancellationToken) override
    {
        // Recorded before the hold check, so a test can inspect a claim that is still waiting for
        // its answer.
        ClaimedWeeks.push_back(std::move(request.PrevSeasonStartTime));
        ClaimOps.push_back(std::move(request.OpId));
        // Checked once for each call. Clearing the flag later doesn't release a claim already
        // held; its own completion source has to be finished.
        if (!HoldClaims)
            co_return Take(ClaimAnswers);
        auto& held = HeldClaims.emplace_back();
        co_return co_await held.Task();
    }
    Engine::Task<Plain> SubmitClearAsync(Quellmark::Server::InfinityStageClearRequest request,
                                         Engine::CancellationToken) override
    {
        SentScores.push_back(request.Score);
        SentOps.push_back(request.OpId);
        if (!ClearAnswers.empty())
            co_return Take(ClearAnswers);
        // The reference is used only to fetch the task before the wait starts, so later clears may
        // grow the vector while this one is suspended.
        auto& pending = PendingClears.emplace_back();
        co_return co_await pending.Task();
    }

private:
    // Hands out the oldest answer once, moving it out before the pop destroys its slot.
    template <typename T>
    static T Take(std::deque<T>& answers)
    {
        if (answers.empty())
            return T::Failure(Quellmark::Server::ServerErrorKind::Network, 0, "no answer");
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

// A pass board without passes that keeps the progress added to each pass and counts its dot refreshes.
class RecordingPasses final : public ::Testing::NeutralPasses
{
public:
    std::map<std::int32_t, std::int32_t> Added;
    int DotRefreshes = 0;

    // A pass seen for the first time starts at zero, so adding 5 and then 3 leaves 8. Even an
    // amount of 0 creates an entry.
    void AddSeasonProgress(std::int32_t passId, std::int32_t amount) override { Added[passId] += amount; }
    void RefreshRedDot(std::int32_t) override { ++DotRefreshes; }
};

// A profile with frame 3 and icon 7 on, and nothing else.
class WornCosmetics final : public Quellmark::Contracts::IProfileCosmeticService
{
public:
    const std::vector<Quellmark::ProfileIconConfig>& GetIcons() const override { return _icons; }
    const std::vector<Quellmark::ProfileFrameConfig>& GetFrames() const override { return _frames; }
    bool IsOwned(bool, std::int32_t) const override { return true; }
    // What is worn shows only through these two ids; the icon and frame lists are empty and the
    // TryGet lookups find no config.
    std::int32_t EquippedIconId() const override { return 7; }
    std::int32_t EquippedFrameId() const override { return 3; }
    std::optional<Quellmark::ProfileIconConfig> TryGetEquippedIcon() const override { return std::nullopt; }
    std::optional<Quellmark::ProfileFrameConfig> TryGetEquippedFrame() const override { return std::nullopt; }
    bool Equip(bool, std::int32_t) override { return false; }
    bool GrantOwnership(bool, std::int32_t) override { return false; }
    bool GrantFrameEffect(std::int32_t, Engine::DateTime) override { return false; }
    std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t) const override { return std::nullopt; }
    void SweepExpiredFrameEffects() override {}
    void MarkViewed(bool, std::int32_t) override {}

private:
    std::vector<Quellmark::ProfileIconConfig> _icons;
    std::vector<Quellmark::ProfileFrameConfig> _frames;
};

// Body skin 11 and weapon skin 12 on.
class WornSkins final : public Quellmark::Contracts::ISkinEquipService
{
public:
    bool IsOwned(std::int32_t) const override { return true; }
    bool Grant(std::int32_t) override { return false; }
    bool Revoke(std::int32_t) override { return false; }
    std::int32_t GetEquipped(Quellmark::Data::Skins::SkinSlotType slot) const override
    {
        // Any slot other than Body answers 12. IsEquipped says false for every id, so worn skins
        // have to be read by slot.
        return slot == Quellmark::Data::Skins::SkinSlotType::Body ? 11 : 12;
    }
    bool IsEquipped(std::int32_t) const override { return false; }
    bool Equip(Quellmark::Data::Skins::SkinSlotType, std::int32_t) override { return false; }
    void Unequip(Quellmark::Data::Skins::SkinSlotType) override {}
    std::optional<std::int32_t> TryRankUp(std::int32_t) override { return std::nullopt; }
    bool IsNewUnseen(std::int32_t) const override { return false; }
    void MarkViewed(std::int32_t) override {}
};

} // namespace Testing

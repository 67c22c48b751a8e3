#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/core/DateTime.h"
#include "framework/data/ConfigTable.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/ark/server/IArkServerGateway.h"
#include "game/platform/FakeLocalization.h"

#include <deque>
#include <functional>
#include <vector>

namespace Testing {

// Puts a table in place of the one the row type had, each row keyed by its id unless `key` says otherwise.
template <typename Row>
void PutArkRows(
    Tavrik::DataExtensions::IConfigsAdder& configs, std::vector<Row> rows,
    std::function<std::int32_t(const Row&)> key = [](const Row& row) { return row.Id; })
{
    auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
    for (const auto& row : rows)
        table->Add(key(row), row);
    Tavrik::DataExtensions::ConfigsMap map;
    map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
    configs.AddAllConfigs(map);
}

// An Ark gateway whose answers the test scripts: each call takes the next scripted answer of its kind,
// a network failure when there is none. It keeps every clear sent and counts the calls.
class ScriptedArkGateway final : public Quellmark::Modes::IArkServerGateway
{
public:
    using Enter = Quellmark::Server::ServerResponse<Quellmark::Server::ArkEnterResponse>;
    using Rank = Quellmark::Server::ServerResponse<Quellmark::Server::ArkRankingResponse>;
    using Plain = Quellmark::Server::ServerResponse<Engine::JsonValue>;

    std::deque<Enter> EnterAnswers;
    std::deque<Rank> RankAnswers;
    std::deque<Plain> ResetAnswers;
    // Answers of the clears, taken in turn; accepted when none is left.
    std::deque<Plain> ClearAnswers;
    std::vector<Quellmark::Server::ArkClearRequest> Clears;
    std::vector<Quellmark::Server::ArkResetLastSeasonDataRequest> Resets;
    int ResetCalls = 0;
    // While set, a season reset waits for it to complete before it answers.
    std::optional<Engine::CompletionSource<>> HoldReset;

    static Plain Accepted() { return {}; }
    static Plain Cut() { return Plain::Failure(Quellmark::Server::ServerErrorKind::Network, 0, "cut"); }

    Engine::Task<Enter> EnterAsync(Engine::CancellationToken) override { co_return Take(EnterAnswers); }
    Engine::Task<Plain> ClearAsync(Quellmark::Server::ArkClearRequest request, Engine::CancellationToken) override
    {
        Clears.push_back(request);
        if (ClearAnswers.empty())
            co_return Accepted();
        auto answer = std::move(ClearAnswers.front());
        ClearAnswers.pop_front();
        co_return answer;
    }
    Engine::Task<Rank> GetRankAsync(Engine::CancellationToken) override { co_return Take(RankAnswers); }
    // Like the server client, a call whose token is cancelled while it waits throws instead of answering,
    // though the server has taken it.
    Engine::Task<Plain> ResetLastSeasonDataAsync(Quellmark::Server::ArkResetLastSeasonDataRequest request,
                                                 Engine::CancellationToken cancellation) override
    {
        ++ResetCalls;
        Resets.push_back(std::move(request));
        if (HoldReset)
            co_await HoldReset->Task();
        auto answer = Take(ResetAnswers);
        cancellation.ThrowIfCancellationRequested();
        co_return answer;
    }

private:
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

// Keeps every grant in order and pays the Ark currencies into the Ark wallet through its commands.
class RecordingArkGranter final : public Quellmark::IRewardGranter
{
public:
    explicit RecordingArkGranter(Tavrik::Services::Commands::ICommandService<Quellmark::ArkWalletModel>& arkCommands)
        : _arkCommands(arkCommands)
    {}

    std::vector<std::pair<Quellmark::StageRewardType, std::int32_t>> Granted;
    int Batches = 0;
    // Where each grant is noted as the write "grant", when set.
    BatchLog* Writes = nullptr;

    void Grant(Quellmark::StageRewardType type, std::int32_t amount) override
    {
        Granted.emplace_back(type, amount);
        if (Writes)
            Writes->Note("grant");
        const auto value = static_cast<std::int32_t>(type);
        const auto first = static_cast<std::int32_t>(Quellmark::StageRewardType::ArkGold);
        if (value >= first && value <= static_cast<std::int32_t>(Quellmark::StageRewardType::ArkEpicKey))
            _arkCommands.ExecuteCommand(Quellmark::AddArkCurrencyCommand{
                .Type = static_cast<Quellmark::ArkCurrencyType>(value - first), .Amount = amount});
    }
    void GrantAll(const Quellmark::RewardAmounts& rewards) override
    {
        ++Batches;
        for (const auto& [type, amount] : rewards)
            Grant(type, amount);
    }

private:
    Tavrik::Services::Commands::ICommandService<Quellmark::ArkWalletModel>& _arkCommands;
};

// What every Ark lobby service stands on: the save, a Friday clock, the tables, both wallets' commands,
// the broker, red dots, toasts and texts.
struct ArkLobbyGround
{
    Engine::MemoryPreferences Preferences;
    RecordStore Store{Preferences};
    MessageLog Log;
    // Friday 2026-12-25 10:00 UTC, inside a season.
    FixedClock Clock{Engine::DateTime::FromParts(2026, 12, 25, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider Configs;
    Quellmark::ArkWalletModel ArkWallet{Store};
    Tavrik::Services::CommandService<Quellmark::ArkWalletModel> ArkWalletCommands{ArkWallet, Log};
    RecordingArkGranter Granter{ArkWalletCommands};
    RecordingRedDots RedDots;
    RecordingToasts Toasts;
    FakeLocalization Localization;

    Quellmark::Data::Ark::ArkProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::Data::Ark::ArkProgressData>(Store);
    }
    std::vector<std::string> TakeToasts() { return std::exchange(Toasts.Shown, {}); }
};

} // namespace Testing

#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/core/DateTime.h"
#include "engine/device/Preferences.h"
#include "framework/data/ConfigTable.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// Puts a table in place of the one the row type had, rows keyed by position from 1.
template <typename Row>
void PutArkRows(Tavrik::DataExtensions::IConfigsAdder& configs, std::vector<Row> rows)
{
    auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        table->Add(static_cast<std::int32_t>(i + 1), rows[i]);
    Tavrik::DataExtensions::ConfigsMap map;
    map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
    configs.AddAllConfigs(map);
}

// An ad whose end the test decides.
class HeldArkAds final : public Quellmark::Contracts::IAdService
{
public:
    std::vector<std::string> Placements;
    Engine::CompletionSource<bool> Pending;

    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override
    {
        Placements.push_back(std::move(placement));
        return Pending.Task();
    }
};

// A store that knows the prices it was given and answers every purchase with the status the test set,
// running the fulfilment first when the purchase succeeds, as the purchase pipeline does.
class FulfillingStore final : public Quellmark::Contracts::IIapService
{
public:
    bool Initialized = true;
    std::map<std::string, std::string> Prices;
    Quellmark::Contracts::IapPurchaseStatus Status = Quellmark::Contracts::IapPurchaseStatus::Success;
    std::function<void(const std::string&)> Fulfil;
    std::vector<std::string> Bought;

    bool IsInitialized() const override { return Initialized; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    Engine::Task<Quellmark::Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        Bought.push_back(productId);
        if (Status == Quellmark::Contracts::IapPurchaseStatus::Success && Fulfil)
            Fulfil(productId);
        co_return Quellmark::Contracts::IapPurchaseResult{Status, productId, {}};
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string& productId) const override
    {
        auto found = Prices.find(productId);
        return Initialized && found != Prices.end() ? found->second : std::string();
    }
};

// Keeps at most `EpicKeyRoom` epic keys of a grant and turns the rest into gems, one line per kind.
class CappingSubstitutor final : public Quellmark::Contracts::IArkRewardSubstitutor
{
public:
    std::int32_t EpicKeyRoom = 1000;

    std::vector<Quellmark::Contracts::ArkGrantedReward>
    Substitute(std::vector<Quellmark::Contracts::ArkGrantedReward> rewards, bool* wasExchanged) override
    {
        bool exchanged = false;
        std::vector<Quellmark::Contracts::ArkGrantedReward> lines;
        const auto add = [&lines](Quellmark::StageRewardType type, std::int32_t amount) {
            if (amount <= 0)
                return;
            for (auto& line : lines)
                if (line.Type == type)
                {
                    line.Amount += amount;
                    return;
                }
            lines.push_back({type, amount});
        };
        for (const auto& reward : rewards)
        {
            if (reward.Type == Quellmark::StageRewardType::ArkEpicKey && reward.Amount > EpicKeyRoom)
            {
                add(reward.Type, EpicKeyRoom);
                add(Quellmark::StageRewardType::ArkGem, (reward.Amount - EpicKeyRoom) * 10);
                exchanged = true;
            }
            else
                add(reward.Type, reward.Amount);
        }
        if (wasExchanged)
            *wasExchanged = exchanged;
        return lines;
    }
};

// The rewards granted, each bundle as it came.
class ArkRecordingGranter final : public Quellmark::IRewardGranter
{
public:
    std::vector<Quellmark::RewardAmounts> Bundles;

    void Grant(Quellmark::StageRewardType type, std::int32_t amount) override { Bundles.push_back({{type, amount}}); }
    void GrantAll(const Quellmark::RewardAmounts& rewards) override { Bundles.push_back(rewards); }
};

// The record store, clock, tables, toasts and texts that every Ark shop-side service stands on. "Now"
// is Saturday 2027-01-02 13:25 UTC, in the season that started on Friday at 00:00.
class ArkShopSideFixture
{
public:
    static constexpr const char* SeasonStart = "2027-01-01T00:00:00Z";

    ArkShopSideFixture() { Record().LastSeasonStartDate = SeasonStart; }

    Quellmark::Data::Ark::ArkProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::Data::Ark::ArkProgressData>(store);
    }

    // The text the fake localization shows for a key without a text.
    static std::string Missing(std::string_view key) { return "[MISSING:" + std::string(key) + "]"; }

    Engine::MemoryPreferences preferences;
    RecordStore store{preferences};
    FixedClock clock{Engine::DateTime::FromParts(2027, 1, 2, 13, 25, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    RecordingToasts toasts;
    FakeLocalization localization;
};

} // namespace Testing

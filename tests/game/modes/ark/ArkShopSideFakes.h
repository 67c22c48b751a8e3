/*
 * Provides the in-memory surroundings for tests of Ark shop-side services: config tables, ads,
 * store, rewards, modules, schedule, bans and cards. Rows enter through `PutArkRows`, the services
 * under test read them and write to the fixture's record store, and the fakes either record the
 * calls they get or answer from public fields that a test sets. `ArkShopSideFixture` ties the
 * shared state together, so the record, both wallets and their command services stand on one
 * store. The fakes for ads, purchases, grants, bans and cards are left for each test to declare.
 */
#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/core/DateTime.h"
#include "engine/device/Preferences.h"
#include "framework/data/ConfigTable.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/platform/FakeLocalization.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Puts a table in place of the one the row type had, rows keyed by position from 1.
template <typename Row>
void PutArkRows(Tavrik::DataExtensions::IConfigsAdder& configs, std::vector<Row> rows)
{
    // The key is the position plus one and has nothing to do with the row's own `Id`: a shop row
    // with id 3 given first is found under key 1. Code that looks rows up by id through the key
    // needs them passed in id order from 1.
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
    // One entry per ad asked for, in call order, noted before the outcome is known; a failed ad is
    // listed too.
    std::vector<std::string> Placements;
    // Calls share this source until the test replaces it, so two ads opened in a row get the same
    // answer, and an ad opened after the answer is complete at once. Answer first, then assign a
    // new source: the other way round, the waiting purchase could no longer be answered.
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
    // Turns prices off as well, but `PurchaseAsync` does not look at it: a service has to check
    // for itself before it buys.
    bool Initialized = true;
    std::map<std::string, std::string> Prices;
    Quellmark::Contracts::IapPurchaseStatus Status = Quellmark::Contracts::IapPurchaseStatus::Success;
    // May be left empty; a successful purchase then grants nothing.
    std::function<void(const std::string&)> Fulfil;
    std::vector<std::string> Bought;

    bool IsInitialized() const override { return Initialized; }
    // The callback is dropped, so a test that changes `Prices` or `Initialized` must make the
    // service read again itself.
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    Engine::Task<Quellmark::Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        // Noted before the status is looked at, so failed attempts count. A purchase refused by
        // the service leaves no trace here.
        Bought.push_back(productId);
        // Runs before the result is returned, so by the time the buyer resumes the reward is
        // granted and whatever the fulfilment stored can be picked up.
        if (Status == Quellmark::Contracts::IapPurchaseStatus::Success && Fulfil)
            Fulfil(productId);
        co_return Quellmark::Contracts::IapPurchaseResult{Status, productId, {}};
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string& productId) const override
    {
        auto found = Prices.find(productId);
        // An uninitialized store and an unknown product give the same empty price.
        return Initialized && found != Prices.end() ? found->second : std::string();
    }
};

// Keeps at most `EpicKeyRoom` epic keys of a grant and turns the rest into gems, one line per kind.
class CappingSubstitutor final : public Quellmark::Contracts::IArkRewardSubstitutor
{
public:
    // A fixed limit compared with each incoming line; `Substitute` does not lower it as keys are
    // granted.
    std::int32_t EpicKeyRoom = 1000;

    std::vector<Quellmark::ArkGrantedReward> Substitute(std::vector<Quellmark::ArkGrantedReward> rewards,
                                                        bool* wasExchanged) override
    {
        bool exchanged = false;
        std::vector<Quellmark::ArkGrantedReward> lines;
        // Merges amounts of one kind into the line that first named it, so the order of first
        // appearance is kept. Amounts of 0 or less leave no line: with a room of 0, 5 epic keys
        // come out as 50 gems and no empty key line.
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
                // Ten gems for each key over the room: 5 keys with room for 2 give 2 keys and (5 -
                // 2) * 10 = 30 gems. They join a gem line that is already there.
                add(Quellmark::StageRewardType::ArkGem, (reward.Amount - EpicKeyRoom) * 10);
                exchanged = true;
            }
            else
                add(reward.Type, reward.Amount);
        }
        // The flag is optional; a caller that does not need it may pass null. Otherwise it is
        // written on each call, false included.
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

    // A single grant is kept as a bundle of one, so the size of `Bundles` counts grant calls of
    // both kinds, not rewards.
    void Grant(Quellmark::StageRewardType type, std::int32_t amount) override { Bundles.push_back({{type, amount}}); }
    void GrantAll(const Quellmark::RewardAmounts& rewards) override { Bundles.push_back(rewards); }
};

// Modules owned and active as the test lists them, with the summed effect values it sets.
class SetModules final : public Quellmark::Contracts::IArkModuleService
{
public:
    // Also serves as the active list: an owned module is an active one, and there is no way to own
    // one that is inactive.
    std::vector<std::int32_t> Owned;
    // Keyed by effect and value index, and not tied to `Owned`: a value set here applies even when
    // no module is owned.
    std::map<std::pair<Quellmark::ArkModuleEffectType, std::int32_t>, float> Values;

    void SetValue(Quellmark::ArkModuleEffectType type, std::int32_t index, float value)
    {
        Values[{type, index}] = value;
    }

    const std::vector<std::int32_t>& OwnedModules() const override { return Owned; }
    const std::vector<std::int32_t>& ActiveModules() const override { return Owned; }
    bool IsOwned(std::int32_t moduleId) const override { return std::ranges::find(Owned, moduleId) != Owned.end(); }
    bool IsActive(std::int32_t moduleId) const override { return IsOwned(moduleId); }
    void GrantModule(std::int32_t moduleId) override
    {
        // Keeps ids unique, so granting twice does not raise the active count.
        if (!IsOwned(moduleId))
            Owned.push_back(moduleId);
    }
    void MarkModuleSeen(std::int32_t) override {}
    // Reports success for an owned module but changes nothing; it stays active even when asked to
    // be switched off.
    bool SetActive(std::int32_t moduleId, bool) override { return IsOwned(moduleId); }
    std::optional<float> TryGetActiveModuleEffectValue(Quellmark::ArkModuleEffectType type,
                                                       std::int32_t valueIndex) const override
    {
        auto found = Values.find({type, valueIndex});
        // An effect that was not set gives no value, which differs from one set to 0.
        return found == Values.end() ? std::nullopt : std::optional<float>(found->second);
    }
    std::int32_t GetActiveModuleCount() const override { return static_cast<std::int32_t>(Owned.size()); }
};

// A season that runs or not as the test says, ending `Remaining` from now.
class RunningSchedule final : public Quellmark::Contracts::IArkScheduleService
{
public:
    // The one switch behind the activity, weekly window, remaining time and ended answers. A
    // schedule is reported as present either way, but without start or end dates.
    bool Active = true;
    Engine::TimeSpan Remaining = Engine::TimeSpan::FromDays(2);

    bool HasSchedule() const override { return true; }
    bool IsActive() const override { return Active; }
    std::optional<bool> DevActiveOverride() const override { return std::nullopt; }
    void SetDevActiveOverride(std::optional<bool>) override {}
    std::optional<Engine::DateTime> SeasonStartUtc() const override { return std::nullopt; }
    std::optional<Engine::DateTime> SeasonEndUtc() const override { return std::nullopt; }
    std::optional<Engine::DateTime> DevSeasonStartOverrideUtc() const override { return std::nullopt; }
    void SetDevSeasonStartOverrideUtc(std::optional<Engine::DateTime>) override {}
    Engine::TimeSpan GetTimeUntilStart() const override { return Engine::TimeSpan::Zero(); }
    Engine::TimeSpan GetTimeRemaining() const override { return Active ? Remaining : Engine::TimeSpan::Zero(); }
    // The time passed in is ignored, so moving the clock does not end the season; the test has to
    // clear `Active`.
    bool HasSeasonEnded(Engine::DateTime) const override { return !Active; }
    bool IsWithinWeeklyWindow() const override { return Active; }
    void SetSchedule(const Quellmark::Server::ArkSeasonData*) override {}
    void ClearSchedule() override {}
};

// Units and modules banned as the test lists them.
class ListedBans final : public Quellmark::Modes::IArkBanService
{
public:
    // Read directly by the queries. `SetBans` and `Clear` leave both lists alone, so what the test
    // lists stays banned.
    std::vector<std::int32_t> Units;
    std::vector<std::int32_t> Modules;

    bool DevReleaseUnitBans() const override { return false; }
    void SetDevReleaseUnitBans(bool) override {}
    const std::vector<std::int32_t>& BannedUnitIds() const override { return Units; }
    const std::vector<std::int32_t>& BannedModuleIds() const override { return Modules; }
    bool IsUnitBanned(std::int32_t unitId) const override { return std::ranges::find(Units, unitId) != Units.end(); }
    bool IsModuleBanned(std::int32_t moduleId) const override
    {
        return std::ranges::find(Modules, moduleId) != Modules.end();
    }
    void SetBans(const Quellmark::Server::ArkSeasonData&) override {}
    void Clear() override {}
};

// Card copies owned, counted as granted; a card's parents are owned unless the test lists it.
class CountedCards final : public Quellmark::Modes::IArkCardService
{
public:
    std::map<std::int32_t, std::int32_t> Owned;
    std::vector<std::int32_t> MissingParents;

    std::int32_t GetOwnedCount(std::int32_t cardId) const override
    {
        auto found = Owned.find(cardId);
        return found == Owned.end() ? 0 : found->second;
    }
    // Stays empty whatever is granted, because `Owned` does not feed it; read copies through
    // `GetOwnedCount`.
    const std::vector<Quellmark::Data::Ark::ArkCardOwnedEntry>& OwnedCards() const override { return _entries; }
    bool AreParentCardsOwned(std::int32_t cardId) const override
    {
        return std::ranges::find(MissingParents, cardId) == MissingParents.end();
    }
    // A card not seen before starts at 0, so grants of 2 and then 3 give 5. No upper limit
    // applies.
    void GrantCard(std::int32_t cardId, std::int32_t count) override { Owned[cardId] += count; }
    std::int32_t GetPlacedCardId(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
    const std::vector<Quellmark::Data::Ark::ArkCardSlotEntry>& GetCardSlots(std::int32_t) const override
    {
        return _slots;
    }
    // Placing and removing are refused and the slots stay empty, so a test of decks needs another
    // fake.
    bool PlaceCard(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return false; }
    bool TryPlaceCardAuto(std::int32_t, std::int32_t) override { return false; }
    bool RemoveCard(std::int32_t, std::int32_t, std::int32_t) override { return false; }
    void MarkNewCardsSeen(std::int32_t) override {}
    std::vector<Quellmark::ArkActiveCardEffect> CollectBattleCardEffects() const override { return {}; }
    std::vector<Quellmark::ArkActiveCardEffect>
    CollectBattleCardEffects(const std::vector<std::int32_t>&) const override
    {
        return {};
    }

private:
    std::vector<Quellmark::Data::Ark::ArkCardOwnedEntry> _entries;
    std::vector<Quellmark::Data::Ark::ArkCardSlotEntry> _slots;
};

// The record store, clock, tables, toasts and texts that every Ark shop-side service stands on. "Now"
// is Saturday 2027-01-02 13:25 UTC, in the season that started on Friday at 00:00.
class ArkShopSideFixture
{
public:
    static constexpr const char* SeasonStart = "2027-01-01T00:00:00Z";

    ArkShopSideFixture()
    {
        // Set before a service is built, so that each one finds a season start to count refills
        // and limits from.
        Record().LastSeasonStartDate = SeasonStart;
        namespace Paths = Quellmark::Contracts::RedDotPaths;
        for (auto path :
             {Paths::Lobby_Ark_Patrol, Paths::Lobby_Ark_Shop_Package, Paths::Lobby_Ark_Shop_NormalGold,
              Paths::Lobby_Ark_Shop_NormalKey, Paths::Lobby_Ark_Shop_SpecialGem, Paths::Lobby_Ark_Shop_SpecialKey})
            redDots.RegisterNode(std::string(path));
    }

    // Gives the stored record itself: a change made here is what a service on the same store works
    // with next, which is how the tests prepare purchases and reset seasons.
    Quellmark::Data::Ark::ArkProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::Data::Ark::ArkProgressData>(store);
    }

    // The text the fake localization shows for a key without a text.
    static std::string Missing(std::string_view key) { return "[MISSING:" + std::string(key) + "]"; }

    // The order of these members matters, since they are built from top to bottom: the store takes
    // the preferences, the wallets take the store, and the command services take a wallet and the
    // log. Moving one above what it is given would hand over an object not yet built.
    Engine::MemoryPreferences preferences;
    RecordStore store{preferences};
    // 37 hours 25 minutes into the season, so on a 4-hour grid the latest step is 12:00, 36 hours
    // in. Tests move it by assigning `clock.Now`.
    FixedClock clock{Engine::DateTime::FromParts(2027, 1, 2, 13, 25, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    RecordingToasts toasts;
    FakeLocalization localization;
    RecordingRedDots redDots;
    MessageLog log;
    Quellmark::WalletModel wallet{store};
    Tavrik::Services::CommandService<Quellmark::WalletModel> walletCommands{wallet, log};
    Quellmark::ArkWalletModel arkWallet{store};
    Tavrik::Services::CommandService<Quellmark::ArkWalletModel> arkWalletCommands{arkWallet, log};
    SetModules modules;
    RunningSchedule schedule;
};

} // namespace Testing

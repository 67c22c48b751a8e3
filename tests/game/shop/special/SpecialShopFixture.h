/*
 * Builds a special shop service on a purchase chain, with scripted stages, units, skills, gacha
 * and weapons around it, so that tests can set the game's state and follow a purchase to its
 * rewards. The row helpers make the configs; the fixture derives store products and listings from
 * them, fills the chain, then starts the wallet, the shop and the two reward handlers. Tests
 * change the public fakes directly and read results from the progress data, the fakes and the
 * recorded notices. The shop holds raw pointers to nearly all of this, so build and teardown order
 * matter, above all in a relaunch.
 */
#pragma once

#include "game/battle/support/FixedRng.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/contracts/IStageService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/SpecialShopProgressData.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/SpecialShopIapRewardHandlers.h"
#include "game/shop/special/SpecialShopService.h"
#include "game/shop/support/PurchaseChain.h"
#include "support/CollectionFakes.h"

#include <array>
#include <map>
#include <set>

namespace Testing {

// Stages 1 to 3 with the best waves the test sets.
class ScriptedStages final : public Quellmark::Contracts::IStageService
{
public:
    // Best wave by stage id. A stage without an entry reads as wave 0, while an entry of 0 still
    // makes HasAnyStageRecord true.
    std::map<std::int32_t, std::int32_t> Best;

    std::int32_t SelectedStageId() const override { return 1; }
    std::int32_t GetHighestWaveForStage(std::int32_t stageId) const override
    {
        auto found = Best.find(stageId);
        return found == Best.end() ? 0 : found->second;
    }
    // Stage 1 has to match SelectedStageId above.
    std::int32_t GetHighestWaveForSelected() const override { return GetHighestWaveForStage(1); }
    Quellmark::Contracts::StageButtonState GetState(std::int32_t) const override { return {}; }
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return _ids; }
    std::optional<Quellmark::StageConfig> TryGetStageConfig(std::int32_t stageId) const override
    {
        // The range repeats the ids in _ids; a change to one needs the other, or the catalog would
        // list a stage without a config.
        if (stageId < 1 || stageId > 3)
            return std::nullopt;
        Quellmark::StageConfig row;
        row.Id = stageId;
        return row;
    }
    void HandleStageButtonClicked(std::int32_t) override {}
    bool TrySelect(std::int32_t) override { return false; }
    bool TryUnlockNextStage(std::int32_t) override { return false; }
    std::int32_t GetUnlockNextStageWave(std::int32_t) const override { return 0; }
    bool TryUnlockNextStageByWave(std::int32_t, std::int32_t) override { return false; }
    const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const override { return _none; }
    void MarkNewlyUnlockedStagesSeen() override {}
    void MarkNewlyUnlockedStageSeen(std::int32_t) override {}
    void RecordWaveReached(std::int32_t, std::int32_t) override {}
    void MarkStageCleared(std::int32_t) override {}
    bool HasClearedStage(std::int32_t) const override { return false; }
    bool HasAnyStageRecord() const override { return !Best.empty(); }

private:
    // Kept as a member because the catalog getter returns a reference, which must outlive the
    // call.
    std::vector<std::int32_t> _ids{1, 2, 3};
    std::vector<std::int32_t> _none;
};

// Owns the units the test names and writes down every unit reward.
class ScriptedUnits final : public NeutralUnitCollection
{
public:
    std::set<std::int32_t> Owned;
    std::int32_t TotalLevel = 0;
    // Holds each claim in call order, repeats included, whereas Owned keeps an id once.
    std::vector<std::int32_t> Claimed;

    bool IsUnitUnlocked(std::int32_t id) const override { return Owned.contains(id); }
    std::int32_t GetUnlockedUnitCount() const override { return static_cast<std::int32_t>(Owned.size()); }
    std::int32_t GetTotalUnitLevel() const override { return TotalLevel; }
    // The claim changes Owned, so it affects later calls. With 5 not yet owned, the first claim of
    // 5 gives {true, 0} and unlocks it; a second gives {false, 30}, and Claimed then holds 5
    // twice.
    Quellmark::UnitRewardClaimResult ClaimUnitReward(std::int32_t id) override
    {
        Claimed.push_back(id);
        // insert reports whether the id was absent, so the ownership test and the unlock are one
        // step.
        const bool isNew = Owned.insert(id).second;
        return {isNew, isNew ? 0 : 30};
    }
};

// Only the total level can be set; the rest comes from the neutral base.
class ScriptedSkills final : public NeutralSkillCollection
{
public:
    std::int32_t TotalLevel = 0;
    std::int32_t GetTotalSkillLevel() const override { return TotalLevel; }
};

// Gives fixed costs of 1 and 9 for the two pulls, but no pull succeeds: both return an empty
// result, and the config lists stay empty.
class OnePullGacha final : public Quellmark::Contracts::ISkillGachaService
{
public:
    std::int32_t SinglePullCost() const override { return 1; }
    std::int32_t TenPullCost() const override { return 9; }
    std::optional<Quellmark::Contracts::SkillGachaPullResult> TryPullSingle() override { return std::nullopt; }
    std::optional<Quellmark::Contracts::SkillGachaPullResult> TryPullTen() override { return std::nullopt; }
    const std::vector<Quellmark::SkillGachaGradeCountConfig>& GetGradeCountConfigs() const override { return _grades; }
    const std::vector<Quellmark::SkillGachaItemConfig>& GetItemConfigs() const override { return _items; }

private:
    std::vector<Quellmark::SkillGachaGradeCountConfig> _grades;
    std::vector<Quellmark::SkillGachaItemConfig> _items;
};

// Slots and the system's lock as the test sets them; everything else answers nothing.
class ScriptedWeapons final : public Quellmark::Contracts::IAncientWeaponService
{
public:
    using SlotState = Quellmark::Contracts::AncientWeaponSlotState;
    // Independent of Slots: setting one does not change the other, so a test that needs an open
    // system with an open slot sets both.
    bool Unlocked = false;
    std::array<SlotState, 3> Slots{SlotState::Locked, SlotState::Locked, SlotState::Locked};

    bool IsSystemUnlocked() const override { return Unlocked; }
    SlotState GetSlotState(std::int32_t slot) const override
    {
        // The range is checked before the cast, as a negative slot would turn into a huge index.
        // Slots -1 and 3 both read as Locked.
        return slot >= 0 && slot < 3 ? Slots[static_cast<std::size_t>(slot)] : SlotState::Locked;
    }
    bool IsVisible(std::int32_t) const override { return false; }
    bool IsOwned(std::int32_t) const override { return false; }
    std::vector<Quellmark::AncientWeaponListConfig> GetWeapons() const override { return {}; }
    std::int32_t GetPurchaseCost() const override { return -1; }
    bool TryPurchase(std::int32_t) override { return false; }
    std::int32_t GetSlotWeaponId(std::int32_t) const override { return -1; }
    std::int32_t GetSlotUnlockCost(std::int32_t) const override { return -1; }
    bool TryUnlockSlot(std::int32_t) override { return false; }
    bool TryEquip(std::int32_t) override { return false; }
    bool TryUnequip(std::int32_t) override { return false; }
    std::int32_t GetEquippedSlotIndex(std::int32_t) const override { return -1; }
    std::int32_t GetParamLevel(std::int32_t, std::int32_t) const override { return 0; }
    std::int32_t GetParamMaxLevel(std::int32_t, std::int32_t) const override { return 0; }
    float GetParamCurrentValue(std::int32_t, std::int32_t) const override { return 0; }
    float GetParamNextValue(std::int32_t, std::int32_t) const override { return 0; }
    std::int32_t GetParamUpgradeCost(std::int32_t, std::int32_t) const override { return -1; }
    bool CanAffordParamUpgrade(std::int32_t, std::int32_t) const override { return false; }
    bool TryUpgradeParam(std::int32_t, std::int32_t) override { return false; }
    std::optional<Quellmark::AncientWeaponUpgradeParamConfig> TryGetParamConfig(std::int32_t,
                                                                                std::int32_t) const override
    {
        return std::nullopt;
    }
    std::int32_t GetTechPower() const override { return 1; }
    // Hands back the caller's fallback, so no weapon effect alters a value computed with it.
    float GetEffectValue(std::int32_t, std::string_view, float fallback) const override { return fallback; }
    float GetWeaponBaseDamage(std::int32_t) const override { return 0; }
    float GetDamageUpgradeRatio(std::int32_t) const override { return 0; }
    float GetWeaponDamage(std::int32_t) const override { return 0; }
    void MarkSubTabEntered() override {}
    bool CanUnlockSlot(std::int32_t) const override { return false; }
    bool CanPurchase(std::int32_t) const override { return false; }
    bool CanUpgradeParamNow(std::int32_t, std::int32_t) const override { return false; }
    bool CanEquipNow(std::int32_t) const override { return false; }
};

// A product row with only the id, store id and kind set; the other fields keep their defaults.
inline Quellmark::IapProductConfig Product(std::int32_t id, std::string productId, Quellmark::IapProductKind kind)
{
    Quellmark::IapProductConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.Kind = kind;
    return row;
}

// Timed hours default to 0, so a test names them only for a timed offer. The unlock stage and wave
// stay at their defaults; Reach sets those.
inline Quellmark::SpecialShopPackageConfig Package(std::int32_t id, std::string productId, std::int32_t order,
                                                   std::int32_t timedHours = 0)
{
    Quellmark::SpecialShopPackageConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.UnlockOrder = order;
    row.CellPrefabAddressable = "shop/special/banners/GoldBanner";
    row.TimedOfferHours = timedHours;
    return row;
}

// A package tied to a stage and wave. The id doubles as the unlock order, so Reach(12, "p", 2, 30)
// gives order 12, stage 2 and wave 30, and such packages are ordered by id.
inline Quellmark::SpecialShopPackageConfig Reach(std::int32_t id, std::string productId, std::int32_t stage,
                                                 std::int32_t wave)
{
    auto row = Package(id, std::move(productId), id);
    row.UnlockStageId = stage;
    row.UnlockWave = wave;
    return row;
}

// The purchase chain of the start-up with the special shop and its two handlers over it, on the
// packages and weekly and monthly products that a test gives.
class SpecialShopFixture
{
public:
    // The chain gets its products and listings in the initialiser list, before the body runs. The
    // body then adds configs, red dot nodes, texts and the subscription, and starts the shop last,
    // so that Initialize finds them in place and a notice published during it is recorded too.
    SpecialShopFixture(std::vector<Quellmark::SpecialShopPackageConfig> packages,
                       std::vector<Quellmark::SpecialShopPackageRewardConfig> rewards = {},
                       std::vector<Quellmark::SpecialShopPeriodicConfig> periodics = {},
                       std::vector<Quellmark::SpecialShopPeriodicRewardConfig> periodicRewards = {})
        : chain(Products(packages, periodics), Listings(packages, periodics))
    {
        auto& configs = chain.configs;
        configs.AddConfigs<Quellmark::SpecialShopPackageConfig>([](const auto& row) { return row.Id; }, packages);
        // Keyed by the row's own id and not by the package, so one package can have several reward
        // rows.
        configs.AddConfigs<Quellmark::SpecialShopPackageRewardConfig>([](const auto& row) { return row.RowId; },
                                                                      rewards);
        configs.AddConfigs<Quellmark::SpecialShopPeriodicConfig>([](const auto& row) { return row.Id; }, periodics);
        configs.AddConfigs<Quellmark::SpecialShopPeriodicRewardConfig>([](const auto& row) { return row.Id; },
                                                                       periodicRewards);
        for (auto path : {"Root/Lobby/MainTab/SpecialShop/Package", "Root/Lobby/MainTab/SpecialShop/Weekly",
                          "Root/Lobby/MainTab/SpecialShop/Monthly"})
            chain.redDots.RegisterNode(path);
        // Each toast gets a different text, so a test can tell from the text alone which one was
        // shown.
        chain.localization.Texts[Quellmark::LocalizationKeys::ToastShopAlreadyPurchased] = "already bought";
        chain.localization.Texts[Quellmark::LocalizationKeys::ToastShopStoreNotReady] = "store not ready";
        chain.localization.Texts[Quellmark::LocalizationKeys::ToastShopFreeItemClaimed] = "claimed already";
        // The handler writes to this fixture, so the subscription is tied to the fixture's own
        // lifetime token. Reason and publishing state are pushed together, which keeps the two
        // lists at the same length and index.
        chain.broker.Subscribe<Quellmark::LobbyForcedPopupPendingMessage>(
            {_lifetime, [this](const Quellmark::LobbyForcedPopupPendingMessage& m) {
                 Pending.push_back(m.Reason);
                 PendingWhilePublishing.push_back(chain.broker.IsPublishing());
             }});
        StartShop();
    }

    // Lets go of the shop while the members it points to, and the lists the notice handler fills,
    // still exist. Left to member destruction, those lists would go before the shop.
    ~SpecialShopFixture() { shop.reset(); }

    // A relaunch: the save stays, the session's memory starts again. Without `storeStarts` the
    // store is still starting when the shop is built.
    void Relaunch(bool storeStarts = true)
    {
        // The shop goes first because it points to the wallet, and both go before the chain starts
        // again because they were built on its data. The fakes and the recorded notices are not
        // reset, so a test sees them carry over.
        shop.reset();
        wallet.reset();
        chain.Start(storeStarts);
        StartShop();
    }

    // Looked up at each call, so a change made through the reference lands in the data the chain
    // holds at that time.
    Quellmark::SpecialShopProgressData& Progress()
    {
        return *chain.data->GetData<Quellmark::SpecialShopProgressData>();
    }

    // Runs the asynchronous purchase through the chain, so a test gets its outcome as a plain
    // bool.
    bool Buy(std::int32_t packageId) { return chain.Run(shop->PurchaseAsync(packageId)); }

    // Keeps the order of the shop's active entries, so a comparison with a list also checks that
    // order.
    std::vector<std::string> ActiveProducts()
    {
        std::vector<std::string> products;
        for (const auto& entry : shop->GetActiveTimedEntries())
            products.push_back(shop->TryGetPackageConfig(entry.PackageId)->ProductId);
        return products;
    }

    template <typename T>
    void Publish(T message)
    {
        chain.broker.PublishSafe(std::move(message));
    }

    // Declared first, so it is built before the members that point into it and destroyed after
    // them.
    PurchaseChain chain;
    ScriptedStages stages;
    ScriptedUnits units;
    ScriptedSkills skills;
    OnePullGacha gacha;
    ScriptedWeapons weapons;
    FixedRng rng;
    // Rebuilt with each start, together with the shop, so a pointer to either taken before a
    // relaunch must not be used after it.
    std::unique_ptr<Quellmark::WalletModel> wallet;
    std::shared_ptr<Quellmark::Shop::SpecialShopService> shop;
    // The reason of each notice in order of arrival; it pairs by index with the list below.
    std::vector<std::string> Pending;
    // Whether each pending notice came as a plain publish, during which no handler may change subscriptions.
    std::vector<bool> PendingWhilePublishing;

private:
    // Serves both the first start and a relaunch, so the chain's pointers are fetched here again
    // and not kept from an earlier run. The wallet comes first because its address goes into the
    // shop's dependencies.
    void StartShop()
    {
        wallet = std::make_unique<Quellmark::WalletModel>(*chain.data);
        shop = std::make_shared<Quellmark::Shop::SpecialShopService>(Quellmark::Shop::SpecialShopService::Dependencies{
            .Configs = &chain.configs,
            .IapService = chain.store.get(),
            .DataService = chain.data.get(),
            .ToastService = &chain.toasts,
            .Localization = &chain.localization,
            .StageService = &stages,
            .RedDotService = &chain.redDots,
            .MessageBroker = &chain.broker,
            .TimeService = &chain.clock,
            .RngService = &rng,
            .SkillCollectionService = &skills,
            .WalletModel = wallet.get(),
            .SkillGachaService = &gacha,
            .UnitCollectionService = &units,
            .AncientWeaponService = &weapons,
            .RewardGranter = &chain.granter,
            .WriteBatchGate = &chain.gate,
        });
        shop->Initialize();
        // Assigning by kind replaces the handler of an earlier start, which still holds a pointer
        // to the previous shop. The handlers are made after the shop because they need its
        // address.
        chain.handlers[Quellmark::IapProductKind::SpecialShopPackage] =
            std::make_shared<Quellmark::Shop::SpecialShopIapRewardHandler>(&chain.configs, &chain.granter, &units,
                                                                           shop.get());
        chain.handlers[Quellmark::IapProductKind::SpecialShopPeriodic] =
            std::make_shared<Quellmark::Shop::SpecialShopPeriodicIapRewardHandler>(&chain.configs, &chain.granter,
                                                                                   shop.get());
    }

    // Static, because the constructor calls it before any member exists. Package ids are shifted
    // by 1000 and periodic ids by 2000, so package 7 becomes 1007 and periodic 7 becomes 2007; the
    // two stay apart while package ids are below 1000.
    static std::vector<Quellmark::IapProductConfig> Products(const std::vector<Quellmark::SpecialShopPackageConfig>& p,
                                                             const std::vector<Quellmark::SpecialShopPeriodicConfig>& q)
    {
        std::vector<Quellmark::IapProductConfig> rows;
        for (const auto& row : p)
            rows.push_back(Product(1000 + row.Id, row.ProductId, Quellmark::IapProductKind::SpecialShopPackage));
        for (const auto& row : q)
            if (!row.ProductId.empty())
                rows.push_back(Product(2000 + row.Id, row.ProductId, Quellmark::IapProductKind::SpecialShopPeriodic));
        return rows;
    }

    // Uses the same filter as Products, so each product has a listing under the same id. The price
    // text and the number must agree: "$4.99" goes with 4.99.
    static std::vector<Quellmark::StoreListingConfig>
    Listings(const std::vector<Quellmark::SpecialShopPackageConfig>& p,
             const std::vector<Quellmark::SpecialShopPeriodicConfig>& q)
    {
        std::vector<Quellmark::StoreListingConfig> rows;
        for (const auto& row : p)
            rows.push_back({row.ProductId, "$4.99", 4.99, "USD", "Package"});
        for (const auto& row : q)
            if (!row.ProductId.empty())
                rows.push_back({row.ProductId, "$1.99", 1.99, "USD", "Product"});
        return rows;
    }

    // Declared last, so it is destroyed before the members that the notice handler uses.
    Engine::LifetimeToken _lifetime;
};

} // namespace Testing

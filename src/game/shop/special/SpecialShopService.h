/*
 * Turns play events and purchases into changes to one shared progress record, and answers the shop
 * screens and the lobby from that record and the catalogue. A timed-offer handler checks its
 * conditions, adds an offer and has its product queued for the lobby; the take methods later hand
 * out one push and remove it from the queue. Helpers that add or remove offers edit the record in
 * memory, so the handler that calls them saves and then raises the products-updated callbacks.
 * Expired offers are purged before a running one is looked up, because the lookup compares product
 * ids only.
 */
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/ISpecialShopService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark {
// Forward declarations are enough because the handlers take messages by reference and the record's
// types appear here only behind pointers and references. A source that reads their fields must
// include the headers that define them.
struct CurrencyChargeGuideConfirmedMessage;
struct DailyShopRefreshedMessage;
struct GoldChangedMessage;
struct PeriodicCycleState;
struct PlayerDiedMessage;
struct ResonanceStoneChangedMessage;
struct RunEndedMessage;
struct SkillCollectionTabOpenedMessage;
struct SkillResearchChangedMessage;
struct SpecialShopProgressData;
struct StageHighestWaveChangedMessage;
struct TimedPackageInstance;
struct TraitRerollChangedMessage;
struct TraitRerollPremiumChangedMessage;
struct UnidentifiedSkillChangedMessage;
struct UnitLevelUpMessage;
struct UnitUnlockedMessage;
namespace Contracts {
class ISkillGachaService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Shop {

// Holds the special shop's catalogue and the player's "specialshop" record, and every rule that
// decides which package is on offer and which offer is pushed at the player: the permanent and reach
// packages, the failure streak, the timed offers that play events create (unit growth, the first unit
// bought with gems, deaths in battle, research, run ends), the six package families with their
// cooldowns and chains, and the weekly and monthly products. It grants nothing itself: the two
// purchase reward handlers grant a bought package or product and report it back here.
class SpecialShopService final : public Contracts::ISpecialShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SpecialShopService> Declared{"Quellmark.Shop",
                                                                                    "SpecialShopService"};
    static constexpr std::string_view TimestampFormat = "O";
    static constexpr std::int32_t FailureStreakThreshold = 2;
    static constexpr std::int32_t FailureStreakWaveMargin = 3;

    // Offered after a death on a boss wave, while the guardian product answers a death by
    // self-destruct. A death with both flags set can create both offers.
    static constexpr std::string_view BerserkerDeathProductId = "kzv.specialshop.unit.berserker";
    static constexpr std::string_view GuardianDeathProductId = "kzv.specialshop.unit.guardian";
    // Tried after a research change while unit 10 is still locked, at the percentage below.
    static constexpr std::string_view RocketmanProductId = "kzv.specialshop.unit.rocketman";
    static constexpr std::int32_t RocketmanUnitConfigId = 10;
    static constexpr std::int32_t RocketmanResearchUnlockPercent = 33;
    // Tried at the end of a run that had a max-grade skill while unit 11 is still locked.
    static constexpr std::string_view KeycatProductId = "kzv.specialshop.unit.keycat";
    static constexpr std::int32_t KeycatUnitConfigId = 11;
    static constexpr std::int32_t KeycatRunEndUnlockPercent = 50;
    // Offered once per progress record: the first gem-bought unit unlock that finds the product
    // unbought and in the catalogue sets a flag, and that flag blocks a second offer even after
    // the first has expired.
    static constexpr std::string_view UnlockTriggerPackageProductId = "kzv.specialshop.unlocktrigger.1";
    // Compared inclusively with the time left: exactly 12 hours brings the reminder, 12 hours and
    // one minute does not.
    static constexpr std::int32_t UnlockTriggerReminderThresholdHours = 12;

    static constexpr std::string_view GoldPackageProductId = "kzv.specialshop.gold.1";
    static constexpr std::string_view GoldPackage2ProductId = "kzv.specialshop.gold.2";
    static constexpr std::string_view GoldPackage3ProductId = "kzv.specialshop.gold.3";
    static constexpr std::string_view GoldPackage4ProductId = "kzv.specialshop.gold.4";
    static constexpr std::string_view GoldPackage5ProductId = "kzv.specialshop.gold.5";
    static constexpr std::int32_t GoldPackageCooldownHours = 24;
    static constexpr std::int32_t GoldPackageSpendTriggerAmount = 50000;
    static constexpr std::int32_t GoldPackageLowBalanceThreshold = 50000;
    static constexpr std::int32_t GoldPackageSpendUnlockPercent = 20;
    static constexpr std::int32_t GoldPackageChargeGuideUnlockPercent = 50;
    static constexpr std::int32_t GoldPackageRefreshUnlockPercent = 33;
    static constexpr std::int32_t ChainLobbyUnlockPercent = 50;
    static constexpr std::int32_t GoldPackage4MinTotalSkillLevel = 50;
    static constexpr std::int32_t GoldPackage4ReplacePercent = 70;
    static constexpr std::int32_t StepUpChainUnlockPercent = 100;

    static constexpr std::string_view ResonanceStonePackageProductId = "kzv.specialshop.resonancestone";
    static constexpr std::string_view ResonanceStonePackage2ProductId = "kzv.specialshop.resonancestone.2";
    static constexpr std::string_view ResonanceStonePackage3ProductId = "kzv.specialshop.resonancestone.3";
    static constexpr std::int32_t ResonanceStonePackageCooldownHours = 72;
    static constexpr std::int32_t ResonanceStoneFirstSpendUnlockPercent = 100;
    static constexpr std::int32_t ResonanceStoneSpendUnlockPercent = 75;
    static constexpr std::int32_t ResonanceStonePackage3ReplacePercent = 70;

    static constexpr std::string_view TraitSsPackageProductId = "kzv.specialshop.traitss.1";
    static constexpr std::string_view TraitSsPackage2ProductId = "kzv.specialshop.traitss.2";
    static constexpr std::string_view TraitSsPackage3ProductId = "kzv.specialshop.traitss.3";
    static constexpr std::string_view TraitSsPackage4ProductId = "kzv.specialshop.traitss.4";
    static constexpr std::string_view TraitSsPackage5ProductId = "kzv.specialshop.traitss.5";
    static constexpr std::int32_t TraitSsPackageCooldownHours = 72;
    static constexpr std::int32_t TraitSsRerollUnlockPercent = 50;

    static constexpr std::string_view SkillKeyPackageProductId = "kzv.specialshop.skillkey.1";
    static constexpr std::int32_t SkillKeyPackageCooldownHours = 24;
    static constexpr std::int32_t SkillKeyGachaCloseUnlockPercent = 33;
    static constexpr std::int32_t SkillKeyWitnessMinGrade = 5;

    static constexpr std::string_view ReinforceStonePackageProductId = "kzv.specialshop.reinforcestone";
    static constexpr std::string_view ReinforceStonePackage2ProductId = "kzv.specialshop.reinforcestone.2";
    static constexpr std::string_view ReinforceStonePackage3ProductId = "kzv.specialshop.reinforcestone.3";
    static constexpr std::string_view ReinforceStonePackage4ProductId = "kzv.specialshop.reinforcestone.4";
    static constexpr std::string_view ReinforceStonePackage5ProductId = "kzv.specialshop.reinforcestone.5";
    static constexpr std::int32_t ReinforceStonePackage4MinTotalUnitLevel = 27;
    static constexpr std::int32_t ReinforceStonePackage4ReplacePercent = 70;
    static constexpr std::int32_t ReinforceStoneSessionRunThreshold = 2;
    static constexpr std::int32_t ReinforceStoneMinOwnedUnits = 2;
    static constexpr std::int32_t ReinforceStoneStagnantWaveGap = 5;
    static constexpr std::int32_t ReinforceStoneRunEndUnlockPercent = 20;
    static constexpr std::int32_t ReinforceStonePackageCooldownHours = 72;

    static constexpr std::string_view RelicPackageProductId = "kzv.specialshop.relic";
    static constexpr std::string_view RelicPackage2ProductId = "kzv.specialshop.relic.2";
    static constexpr std::string_view RelicPackage3ProductId = "kzv.specialshop.relic.3";
    static constexpr std::string_view RelicPackage4ProductId = "kzv.specialshop.relic.4";
    static constexpr std::string_view RelicPackage5ProductId = "kzv.specialshop.relic.5";

    // What the shop works with. Every pointer but the configs and the write-batch gate is required,
    // and a missing one throws an ArgumentNullError naming it.
    struct Dependencies
    {
        // May be null, so the service keeps it as a pointer, while the required services become
        // references.
        const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
        // The service holds references to the required objects and does not own them, so each of
        // them must outlive it.
        Contracts::IIapService* IapService = nullptr;
        Tavrik::Services::IDataService* DataService = nullptr;
        Contracts::IToastService* ToastService = nullptr;
        const ILocalizationService* Localization = nullptr;
        const Contracts::IStageService* StageService = nullptr;
        Contracts::IRedDotService* RedDotService = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        const Tavrik::Services::ITimeService* TimeService = nullptr;
        Tavrik::Services::IRngService* RngService = nullptr;
        const ISkillCollectionService* SkillCollectionService = nullptr;
        IWalletModel* WalletModel = nullptr;
        const Contracts::ISkillGachaService* SkillGachaService = nullptr;
        const IUnitCollectionService* UnitCollectionService = nullptr;
        const Contracts::IAncientWeaponService* AncientWeaponService = nullptr;
        IRewardGranter* RewardGranter = nullptr;
        IDataPersistGate* WriteBatchGate = nullptr;
    };

    explicit SpecialShopService(Dependencies dependencies);
    ~SpecialShopService() override;

    void Initialize();

    std::vector<SpecialShopPackageConfig> GetVisiblePackages() const override;
    // Not const, because reading the list first drops expired offers and saves the record if there
    // were any. Offers whose product has no catalogue row are left out of the result but stay in
    // the record until they expire.
    std::vector<Contracts::SpecialShopTimedEntry> GetActiveTimedEntries() override;
    std::vector<SpecialShopPackageRewardConfig> GetRewards(std::int32_t packageId) const override;
    std::optional<SpecialShopPackageConfig> TryGetPackageConfig(std::int32_t packageId) const override;
    bool IsPurchased(std::int32_t packageId) const override;
    bool IsIapReady() const override;
    std::string GetLocalizedPrice(const std::string& productId) const override;
    Engine::Task<bool> PurchaseAsync(std::int32_t packageId) override;
    void MarkPurchased(const std::string& productId) override;
    void MarkVisited() override;
    // Spends the unit's pending growth mark, so a level-up is answered here or in the lobby, not
    // in both. Without a mark the call returns nothing and changes nothing.
    std::optional<Contracts::SpecialShopTimedEntry> TryTakeUnitGrowthTrigger(std::int32_t unitConfigId) override;

    bool TryCompleteGoldPackagePurchase(const std::string& productId) override;
    bool TryCompleteReinforceStonePackagePurchase(const std::string& productId) override;
    bool TryCompleteResonanceStonePackagePurchase(const std::string& productId) override;
    bool TryCompleteTraitSsPackagePurchase(const std::string& productId) override;
    bool TryCompleteRelicPackagePurchase(const std::string& productId) override;
    std::optional<Contracts::SpecialShopTimedEntry> TryTakeSkillGachaCloseTrigger() override;
    bool TryCompleteSkillKeyPackagePurchase(const std::string& productId) override;

    // Spends one purchase of the offer with this id and removes the offer when none is left. An
    // empty or unknown id changes nothing and raises no callback.
    void ConsumeTimedInstance(const std::string& instanceId) override;
    // Hands out at most one push per call; the products behind it stay queued for the next lobby
    // check. The call also runs the pending unlock checks, so it can create offers as well as
    // report them.
    std::optional<Contracts::SpecialShopTimedEntry> TryTakeLobbyTimedForcedPopup() override;
    std::optional<std::int32_t> TryTakeReachForcedPopup() override;
    std::optional<std::int32_t> TryTakeFailureStreakForcedPopup() override;

    std::int32_t GetPeriodicRemainingPurchases(std::int32_t periodicId) override;
    bool IsPeriodicFreeClaimed(EShopCycle cycle) override;
    bool ClaimPeriodicFree(EShopCycle cycle) override;
    void RefreshPeriodicFreeRedDots() override;
    Engine::TimeSpan GetPeriodicTimeLeft(EShopCycle cycle) const override;
    Engine::Task<bool> PurchasePeriodicAsync(std::int32_t periodicId) override;
    bool MarkPeriodicPurchased(const std::string& productId) override;

    // The callback carries no arguments, so a subscriber must read the shop again to learn what
    // changed. The timed-offer paths save the record before they raise it.
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override;
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override;

    // The reference points into the service and is valid only while the service exists.
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    // The record's instant texts: UTC, seven fraction digits and a trailing Z; an empty or unreadable
    // text is no value.
    static std::string FormatTimestamp(Engine::DateTime utc);
    // For an offer's expiry, no value counts as expired: the purge drops such an offer and
    // ToTimedEntry gives no entry for it.
    static std::optional<Engine::DateTime> TryParseTimestamp(std::string_view text);
    // Monday 00:00 UTC of the week, or the first of the month at 00:00 UTC.
    static Engine::DateTime GetCurrentPeriodStart(EShopCycle cycle, Engine::DateTime utc);
    static Engine::DateTime GetNextPeriodStart(EShopCycle cycle, Engine::DateTime utc);

    // TimedOfferHours is also the offer's length: 24 makes an offer that ends 24 hours after it is
    // added, while 0 means the package is not sold as a timed offer.
    static bool IsTimedOfferPackage(const SpecialShopPackageConfig& row) { return row.TimedOfferHours > 0; }
    // Either field is enough: stage 3 with wave 0 is a reach package, and so is stage 0 with wave
    // 10. Only a row with both at 0 is not.
    static bool IsReachPackage(const SpecialShopPackageConfig& row)
    {
        return row.UnlockStageId != 0 || row.UnlockWave != 0;
    }
    // Describes the rows that OnUnitLevelUp can match: 24 hours with level 5 qualifies, 24 hours
    // with level 0 is a timed offer of another kind. The lobby uses this test to decide whether a
    // push must also clear a unit's growth mark.
    static bool IsUnitGrowthTriggerPackage(const SpecialShopPackageConfig& row)
    {
        return row.TimedOfferHours >= 1 && row.TriggerUnitLevel > 0;
    }
    // The stage decides and the wave only breaks ties: stage 3 wave 5 is higher than stage 2 wave
    // 40, and stage 3 wave 8 is higher than stage 3 wave 5. Equal reaches give false both ways,
    // which a strict ordering needs.
    static bool IsHigherReach(const SpecialShopPackageConfig& a, const SpecialShopPackageConfig& b)
    {
        return a.UnlockStageId > b.UnlockStageId || (a.UnlockStageId == b.UnlockStageId && a.UnlockWave > b.UnlockWave);
    }
    // Whether a product is one of the steps of its family.
    static bool IsGoldPackageProduct(std::string_view productId);
    static bool IsResonanceStonePackageProduct(std::string_view productId);
    static bool IsTraitSsPackageProduct(std::string_view productId);
    static bool IsReinforceStonePackageProduct(std::string_view productId);
    static bool IsRelicPackageProduct(std::string_view productId);

private:
    // Catalogue, reach packages and the failure streak.
    void BuildCatalog();
    const SpecialShopPackageConfig* FindPackage(std::int32_t packageId) const;
    // Null when there is no row for the product. Saved offers and queue entries hold product ids,
    // not rows, so callers must test the result each time.
    const SpecialShopPackageConfig* TryGetPackageByProductId(std::string_view productId) const;
    // A step that the rules may put on offer: a catalogue package sold as a timed offer.
    const SpecialShopPackageConfig* FindTimedPackage(std::string_view productId) const;
    bool IsUnlocked(const SpecialShopPackageConfig& row) const;
    // Keeps the one-time offers from returning once bought. Unit-growth offers are not tested
    // against it, so a later level-up can offer the same package again.
    bool IsProductPurchased(std::string_view productId) const;
    void MigrateLegacyReinforceStonePurchases();
    void RecordNewlyUnlockedReachPackages(std::int32_t stageId, std::int32_t previousWave, std::int32_t wave);
    bool HasUnseenUnlockedReachPackage() const;
    void RefreshRedDot();
    std::optional<std::int32_t> TrySelectFailureStreakPackage();
    // AppendInstance, AddTimedOfferInstance, CreateOrExtendTimedInstance and RemoveInstancesOf do
    // not call this; whoever calls them must, or the change stays in memory.
    void Save();
    void RaiseProductsUpdated();
    void ShowToast(std::string_view key);
    // The research and run-end offers roll before they look at purchases and running offers, so a
    // roll can succeed and still create nothing.
    bool RollPercent(std::int32_t percent);
    // Offers get their expiry from this clock and the purge tests them against the same one, so
    // the two cannot disagree about the time.
    Engine::DateTime Now() const;

    // Timed offers.
    void PurgeExpiredTimedPackages();
    // Points into the record's offer vector, so the pointer holds only until an offer is added or
    // removed. It ignores the expiry; purge first if an expired offer must not be found.
    TimedPackageInstance* FindActiveInstanceByProductId(std::string_view productId);
    // For offers that no particular unit set off: it stores unit id 0 and queues the product for
    // the lobby, which AppendInstance alone does not do.
    Engine::DateTime AddTimedOfferInstance(const SpecialShopPackageConfig& row);
    // Appends a new offer of the package and returns its expiry.
    Engine::DateTime AppendInstance(const SpecialShopPackageConfig& row, std::int32_t triggerUnitConfigId);
    // Keeps a single running offer per growth product: a further level-up renews that offer and
    // adds a purchase to it instead of appending a second one.
    void CreateOrExtendTimedInstance(const SpecialShopPackageConfig& row, std::int32_t unitConfigId);
    std::optional<Contracts::SpecialShopTimedEntry> ToTimedEntry(const TimedPackageInstance& instance) const;
    // Leaves the lobby queue alone. A queued product whose offers are gone is skipped when the
    // lobby reaches it.
    void RemoveInstancesOf(std::string_view productId);
    void TryEnqueueUnlockTriggerLobbyForcedPopup();
    // Serves the research and run-end offers as well as the deaths. True means an offer was added,
    // which tells the caller to save and raise the callbacks.
    bool TryUnlockDeathTriggeredOffer(std::string_view productId);
    void TryUnlockKeycatPackageOnRunEnd(const RunEndedMessage& message);

    // Families and chains.
    bool IsCooldownOver(const std::string& nextTriggerUtc) const;
    bool PassesFamilyGates(std::string_view firstStep, const std::string& nextTriggerUtc);
    bool PassesGoldPackageGates();
    bool PassesResonanceStonePackageGates();
    bool PassesTraitSsPackageGates();
    bool PassesSkillKeyPackageGates();
    // The next-trigger text comes in by non-const reference, so the function can write to the
    // family's own field in the record; IsCooldownOver reads a text of the same kind.
    void UnlockFamilyOffer(std::string_view step, std::string& nextTriggerUtc, std::int32_t cooldownHours);
    void UnlockGoldPackage();
    void UnlockResonanceStonePackage();
    void UnlockTraitSsPackage();
    bool ShouldReplaceWithStep(std::string_view step, bool condition, std::int32_t percent);
    bool ShouldReplaceWithGoldPackage4();
    bool ShouldReplaceWithResonanceStonePackage3();
    bool ShouldReplaceWithReinforceStonePackage4();
    // This check and its gold refresh, resonance stone and skill key counterparts run at the start
    // of the lobby take, before the queue is examined, so an offer they queue can be pushed by
    // that same call.
    void TryUnlockPendingGoldPackageBySpend();
    void TryUnlockPendingGoldPackageByRefresh();
    void TryUnlockPendingResonanceStonePackage();
    void TryUnlockPendingSkillKeyPackage();
    void TryUnlockTraitSsPackageByReroll();
    bool HasGoldReadyMaterialBlockedHighGradeSkill() const;
    Engine::DateTime AddSkillKeyOfferInstance(const SpecialShopPackageConfig& row, bool queueForLobby);
    void TryUnlockReinforceStonePackageOnRunEnd(const RunEndedMessage& message);
    void ArmAndUnlockChain(std::string_view step, std::int32_t percent);
    void TryUnlockChainPackage(std::string_view step, std::int32_t percent);
    void RollPendingChains();
    // The shared start of every purchase completion: drops the product's offers and its push.
    bool BeginCompletion(std::string_view productId, bool isOfFamily);
    void EndCompletion();

    // Weekly and monthly products.
    const SpecialShopPeriodicConfig* TryGetPeriodicConfig(std::int32_t periodicId) const;
    PeriodicCycleState* EnsurePeriodicCycle(EShopCycle cycle);
    bool HasPeriodicFreeProduct(EShopCycle cycle) const;
    void ApplyPeriodicFreeRedDot(EShopCycle cycle);
    void GrantPeriodicFreeRewards(EShopCycle cycle);

    void OnStageHighestWaveChanged(const StageHighestWaveChangedMessage& message);
    // Several catalogue rows may share a trigger level; all of them are served before the one
    // closing save and callback.
    void OnUnitLevelUp(const UnitLevelUpMessage& message);
    void OnRunEnded(const RunEndedMessage& message);
    void OnPlayerDied(const PlayerDiedMessage& message);
    void OnGoldChanged(const GoldChangedMessage& message);
    void OnResonanceStoneChanged(const ResonanceStoneChangedMessage& message);
    void OnTraitRerollChanged(const TraitRerollChangedMessage& message);
    void OnTraitRerollPremiumChanged(const TraitRerollPremiumChangedMessage& message);
    void OnCurrencyChargeGuideConfirmed(const CurrencyChargeGuideConfirmedMessage& message);
    void OnDailyShopRefreshed(const DailyShopRefreshedMessage& message);
    void OnUnidentifiedSkillChanged(const UnidentifiedSkillChangedMessage& message);
    void OnSkillCollectionTabOpened(const SkillCollectionTabOpenedMessage& message);
    void OnUnitUnlocked(const UnitUnlockedMessage& message);
    void OnSkillResearchChanged(const SkillResearchChangedMessage& message);
    void OnIapProductsUpdated();
    // Called after the save and the products-updated callbacks, so the new offer is already in the
    // record when listeners hear of it.
    void PublishLobbyForcedPopupPending(std::string reason);

    // Declared first, so it is constructed before every other member and destroyed after them.
    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider* _configs;
    Contracts::IIapService& _iapService;
    Tavrik::Services::IDataService& _dataService;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localization;
    const Contracts::IStageService& _stageService;
    Contracts::IRedDotService& _redDotService;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const Tavrik::Services::ITimeService& _timeService;
    Tavrik::Services::IRngService& _rngService;
    const ISkillCollectionService& _skillCollectionService;
    IWalletModel& _walletModel;
    const Contracts::ISkillGachaService& _skillGachaService;
    const IUnitCollectionService& _unitCollectionService;
    const Contracts::IAncientWeaponService& _ancientWeaponService;
    IRewardGranter& _rewardGranter;
    // May be null, so test it before use.
    IDataPersistGate* _writeBatchGate;

    // OnUnitLevelUp walks this vector by reference while it creates offers, so nothing called from
    // that loop may add or remove rows.
    std::vector<SpecialShopPackageConfig> _packages;
    std::unordered_map<std::int32_t, std::vector<SpecialShopPackageRewardConfig>> _rewardsByPackage;
    std::vector<SpecialShopPeriodicConfig> _periodics;
    std::vector<SpecialShopPeriodicRewardConfig> _periodicRewards;
    // May be null. The timed-offer entry points test it and then do nothing or return an empty
    // result; AppendInstance and AddTimedOfferInstance do not test it, so their callers must.
    std::shared_ptr<SpecialShopProgressData> _progress;
    bool _skillGachaExecutedThisSession = false;
    std::int32_t _sessionRunEndCount = 0;
    std::int32_t _previousSessionRunWave = 0;
    // Set when the gem-unlock offer is made and cleared at the next lobby check. It is not part of
    // the record, so after a restart only the reminder can still push that offer.
    bool _unlockTriggerSessionForcedPending = false;
    Engine::CallbackList<void()> _productsUpdated;
};

} // namespace Quellmark::Shop

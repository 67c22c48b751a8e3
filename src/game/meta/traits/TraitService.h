/*
 * Declares the service that owns the trait slots, together with the parts it puts to work: a
 * weight table, a draw pipeline that reads it, and a cost resolver. Public calls and private
 * message handlers act on the same saved data, and the buffers are reused between calls, so the
 * class has no locking and expects its calls one at a time. The order of the data members is part
 * of the design, because the constructor builds later ones from earlier ones.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ITraitService.h"
#include "game/meta/traits/TraitCostResolver.h"
#include "game/meta/traits/TraitDrawPipeline.h"
#include "game/meta/traits/TraitGradeWeightTable.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Quellmark {

class WalletModel;
struct TraitData;
struct UnitLevelUpMessage;
struct UnitUnlockedMessage;

// Keeps the trait slots in the "trait" save table. A missing trait, slot or cost table leaves the
// system shut until the next start: the slots still read, but nothing opens, rerolls or locks.
class TraitService final : public ITraitService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TraitService> Declared{"Quellmark.Traits", "TraitService"};

    // The generator is the service's own, so that rerolls do not shift the battle's seeded draws.
    TraitService(const Tavrik::DataExtensions::IConfigsProvider& configs, Tavrik::Services::IDataService& data,
                 Tavrik::Services::IMessageBrokerService& broker, const IUnitCollectionService& unitCollection,
                 IUserProfileModel& userProfile, IWalletModel& wallet,
                 Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                 Contracts::IToastService& toasts, const ILocalizationService& localization,
                 Contracts::IRedDotService& redDots, std::shared_ptr<Tavrik::Services::IRngService> rng);
    ~TraitService() override;

    std::int32_t TotalSlotCount() const override;
    std::int32_t UnlockedSlotCount() const override;
    std::int32_t LockedCount() const override;
    std::int32_t MaxLockCount() const override;
    bool IsSystemUnlocked() const override;
    std::int32_t SystemUnlockLevel() const override;
    const TraitGradeWeightTable& GradeWeightTable() const override { return _gradeWeightTable; }
    const std::vector<TraitSlotSnapshot>& GetSlots() override;
    std::int32_t GetSlotUnlockRequirement(std::int32_t slotIndex) const override;
    std::int32_t GetNormalRerollCost() const override;
    std::int32_t GetPremiumRerollCost() const override;
    bool EvaluateUnlocks() override;
    bool TryNormalReroll() override;
    std::optional<std::int32_t> TryPremiumReroll() override;
    bool TryToggleLock(std::int32_t slotIndex) override;
    void OnTraitScreenEntered() override;

    // The wallet and profile observers depend on this token; the destructor ends it so that they
    // are passed over from then on.
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    // Defined in the source file, which keeps the table loading out of this header.
    struct Tables;
    // Target of the public constructor, with the tables already loaded.
    TraitService(Tables tables, const Tavrik::DataExtensions::IConfigsProvider& configs,
                 Tavrik::Services::IDataService& data, Tavrik::Services::IMessageBrokerService& broker,
                 const IUnitCollectionService& unitCollection, IUserProfileModel& userProfile, IWalletModel& wallet,
                 Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                 Contracts::IToastService& toasts, const ILocalizationService& localization,
                 Contracts::IRedDotService& redDots, std::shared_ptr<Tavrik::Services::IRngService> rng);

    // Reports success, or the refusal through a toast; the premium slot index comes back on success.
    std::optional<std::int32_t> TryReroll(bool premium);
    // Called once, from the constructor, after the trait map is filled.
    void NormalizeData();
    void EnforceLockLimit();
    // Leaves the slot unchanged for an index outside the list or when no trait can be drawn.
    void DrawIntoSlot(std::int32_t slotIndex, bool usePremiumTable);
    std::int32_t UnlockedRangeEnd() const;
    void SaveAndAnnounce();
    void RefreshRerollRedDots();
    void RefreshRedDotGate();
    void OnUnitLevelUp(const UnitLevelUpMessage& message);
    void OnUnitUnlocked(const UnitUnlockedMessage& message);
    void OnTicketsChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnAccountLevelChanged(const std::int32_t& previous, const std::int32_t& current);
    void ShowToast(std::string_view key);
    void ShowToast(std::string_view key, std::int32_t argument);

    Engine::LifetimeToken _lifetime;
    // Kept after construction because SystemUnlockLevel reads the tables on each call.
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _dataService;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const IUnitCollectionService& _unitCollectionService;
    IUserProfileModel& _userProfileModel;
    IWalletModel& _walletModel;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommandService;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localizationService;
    Contracts::IRedDotService& _redDotService;
    // Rolls which target of a premium reroll gets the premium weights; the pipeline holds the same
    // generator for its draws.
    std::shared_ptr<Tavrik::Services::IRngService> _rng;
    // The saved slots and the opened count; set in the constructor and dereferenced without a null
    // check.
    std::shared_ptr<TraitData> _data;
    // Sorted by id in the constructor, as the unlock count stops at the first row not met. Its
    // size is the total slot count.
    std::vector<TraitSlotUnlockConfig> _slotUnlockConfigs;
    // Used to clamp saved values and to find the effect and target behind a slot's trait id.
    std::unordered_map<std::int32_t, TraitConfig> _traitById;
    // Backs the reference returned by GetSlots.
    std::vector<TraitSlotSnapshot> _snapshotBuffer;
    std::unordered_set<std::uint64_t> _exclusionBuffer;
    // Apart from _exclusionBuffer, which DrawIntoSlot clears while a reroll is still going through
    // this list.
    std::vector<std::int32_t> _rerollTargetBuffer;
    // Must stay declared above _drawPipeline, which is given its address during construction.
    TraitGradeWeightTable _gradeWeightTable;
    TraitDrawPipeline _drawPipeline;
    TraitCostResolver _costResolver;
    // Stays false when the trait, slot or cost table is missing or the slot table has no rows.
    bool _configsLoaded = false;
    // Set while a reroll runs, to refuse one started from a handler.
    bool _isProcessing = false;
};

} // namespace Quellmark

#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quellmark {

class IAncientWeaponProgressModel;
class WalletModel;
struct AncientWeaponChangedMessage;
enum class AncientWeaponChangeKind : std::int32_t;
struct StageHighestWaveChangedMessage;

// The ancient weapons' rules over the saved progress: the system opens at wave 10 of stage 2, weapons
// and slots are bought with resonance stones, owned weapons go into open slots, and each parameter is
// raised a level at a time. It also keeps the red dots of what can be done now and the player has not
// been shown since it became possible.
class AncientWeaponService final : public Contracts::IAncientWeaponService
{
public:
    // The red dots, the stage service and the skill collection may be absent: no red dots are set, the
    // system opens only from the saved flag, and the tech power counts as DefaultTechPower.
    AncientWeaponService(const Tavrik::DataExtensions::IConfigsProvider* configs, IAncientWeaponProgressModel& progress,
                         Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands, WalletModel& wallet,
                         Tavrik::Services::IMessageBrokerService& broker, Contracts::IToastService& toasts,
                         const ILocalizationService& localization, Contracts::IRedDotService* redDots,
                         const Contracts::IStageService* stages, const ISkillCollectionService* skills,
                         IDataPersistGate* persistGate = nullptr);
    ~AncientWeaponService() override;

    static constexpr std::int32_t DefaultTechPower = 18;
    // The refusals the service explains, each shown for a second.
    static constexpr std::string_view ToastSystemLockedKey = LocalizationKeys::ToastAncientWeaponLocked;
    static constexpr std::string_view ToastResonanceInsufficientKey = LocalizationKeys::ToastResonanceStoneInsufficient;
    static constexpr std::string_view ToastNoEquipSlotKey = LocalizationKeys::ToastAncientWeaponNoSlot;
    static constexpr std::string_view ToastAlreadyMaxKey = LocalizationKeys::ToastAncientWeaponMaxLevel;
    static constexpr std::string_view ToastUpgradeAfterOwnKey = LocalizationKeys::ToastAncientWeaponUpgradeAfterOwn;

    bool IsSystemUnlocked() const override;
    bool IsVisible(std::int32_t weaponId) const override;
    bool IsOwned(std::int32_t weaponId) const override;
    std::vector<AncientWeaponListConfig> GetWeapons() const override;
    std::int32_t GetPurchaseCost() const override;
    bool TryPurchase(std::int32_t weaponId) override;
    Contracts::AncientWeaponSlotState GetSlotState(std::int32_t slotIndex) const override;
    std::int32_t GetSlotWeaponId(std::int32_t slotIndex) const override;
    std::int32_t GetSlotUnlockCost(std::int32_t slotIndex) const override;
    bool TryUnlockSlot(std::int32_t slotIndex) override;
    bool TryEquip(std::int32_t weaponId) override;
    bool TryUnequip(std::int32_t weaponId) override;
    std::int32_t GetEquippedSlotIndex(std::int32_t weaponId) const override;
    std::int32_t GetParamLevel(std::int32_t weaponId, std::int32_t paramOrder) const override;
    std::int32_t GetParamMaxLevel(std::int32_t weaponId, std::int32_t paramOrder) const override;
    float GetParamCurrentValue(std::int32_t weaponId, std::int32_t paramOrder) const override;
    float GetParamNextValue(std::int32_t weaponId, std::int32_t paramOrder) const override;
    std::int32_t GetParamUpgradeCost(std::int32_t weaponId, std::int32_t paramOrder) const override;
    bool CanAffordParamUpgrade(std::int32_t weaponId, std::int32_t paramOrder) const override;
    bool TryUpgradeParam(std::int32_t weaponId, std::int32_t paramOrder) override;
    std::optional<AncientWeaponUpgradeParamConfig> TryGetParamConfig(std::int32_t weaponId,
                                                                     std::int32_t paramOrder) const override;
    std::int32_t GetTechPower() const override;
    float GetEffectValue(std::int32_t weaponId, std::string_view effectKey, float fallback) const override;
    float GetWeaponBaseDamage(std::int32_t weaponId) const override;
    float GetDamageUpgradeRatio(std::int32_t weaponId) const override;
    float GetWeaponDamage(std::int32_t weaponId) const override;
    void MarkSubTabEntered() override;
    bool CanUnlockSlot(std::int32_t slotIndex) const override;
    bool CanPurchase(std::int32_t weaponId) const override;
    bool CanUpgradeParamNow(std::int32_t weaponId, std::int32_t paramOrder) const override;
    bool CanEquipNow(std::int32_t weaponId) const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    std::optional<AncientWeaponListConfig> FindListRow(std::int32_t weaponId) const;
    const AncientWeaponEffectConfig* FindEffect(std::int32_t weaponId, std::string_view effectKey) const;
    void BuildEffectLookup();
    bool HasOpenEmptySlot() const;
    std::int32_t Stones() const;
    // Spends `cost` stones inside a write batch that lasts as long as the scope it hands back, so that
    // what they buy is saved with them; nothing, and a toast, when the stones do not cover it.
    std::optional<BatchScope> Spend(std::int32_t cost);
    // CostBase + level × CostPerLevel, held within 32 bits.
    static std::int32_t ParamCost(const AncientWeaponUpgradeParamConfig& row, std::int32_t level);
    void Publish(std::int32_t weaponId, AncientWeaponChangeKind kind);
    void OnStageHighestWaveChanged(const StageHighestWaveChangedMessage& message);
    void OnAncientWeaponChanged(const AncientWeaponChangedMessage& message);
    void OnResonanceStoneChanged(const std::int32_t& previous, const std::int32_t& current);
    // Calls `visit` with every action key and whether its action can be taken now.
    template <typename Visit>
    void ForEachActionKey(Visit&& visit) const;
    bool MarkSatisfiedItemsSeen();
    void RefreshRedDot();
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider* _configs;
    IAncientWeaponProgressModel& _progress;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    WalletModel& _wallet;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService* _redDots;
    const Contracts::IStageService* _stages;
    const ISkillCollectionService* _skills;
    // Without it a spend and what it buys are written one by one.
    IDataPersistGate* _persistGate;
    // "weapon id:effect key" to its row; a later row of the same weapon and key wins.
    std::unordered_map<std::string, AncientWeaponEffectConfig> _effects;
};

} // namespace Quellmark

/*
 * Declares the deck service together with the constants its rules rest on and the services it is
 * built from. Gold is read through the wallet model but changed through the wallet's command
 * service, and progress goes through the store. Because reading the record can also repair it,
 * even plain getters such as UnlockedSlots() are non-const.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <array>

namespace Quellmark {
class ArkWalletModel;
class IArkWalletModel;
struct ArkCurrencyChangedMessage;
struct ArkSeasonStateChangedMessage;
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkBanService;

// Plain pointers that pass no ownership: the service keeps references to most of these, so they
// must outlive it.
struct ArkUnitSlotServiceDependencies
{
    // Read only during construction; the options and unit ids taken from it are kept as copies.
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* WalletCommandService = nullptr;
    IArkWalletModel* ArkWallet = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    const IArkBanService* BanService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
};

// The deck's five positions, the bunker fixed at 2 and the four unit positions bought in a fixed order,
// the unit in each, and every card target's rank; every price is in Ark gold, from option row 1 or the
// built-in one. Every read puts the bunker's position back into a new season's record first.
class ArkUnitSlotService final : public IArkUnitSlotService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkUnitSlotService> Declared{"Quellmark.Ark",
                                                                                    "ArkUnitSlotService"};

    static constexpr std::int32_t DefaultSlotIndex = 2;
    // The bunker's id in rank lookups. In EquippedUnits() a unit id of 0 means an empty position
    // instead, so the two meanings must not be mixed.
    static constexpr std::int32_t BunkerTarget = 0;
    static constexpr std::int32_t MinUnitRank = 1;
    // TryGetRankUnlockCost() has a case for each rank below this one; a higher top rank needs its
    // own cost and case there too.
    static constexpr std::int32_t MaxUnitRank = 3;
    // Left out of the selectable units and refused by EquipUnit() without a toast.
    static constexpr std::int32_t ExcludedUnitId = 3;
    static constexpr std::int32_t OptionRowId = 1;
    // Element i is sold for the option row's slot cost i + 1, so position 0, third here, takes
    // SlotUnlockCost3. The lookup runs over this array's size, so a longer order needs as many
    // costs.
    static constexpr std::array<std::int32_t, 4> SlotUnlockOrder = {1, 3, 0, 4};

    explicit ArkUnitSlotService(const ArkUnitSlotServiceDependencies& dependencies);
    ~ArkUnitSlotService() override;

    // The costs without an option row: slots 100, 500, 1,000 and 1,500, ranks 500 and 1,000.
    static ArkOptionConfig BuiltInOptions();

    std::int32_t BunkerSlotIndex() const override { return DefaultSlotIndex; }
    std::int32_t BunkerTargetId() const override { return BunkerTarget; }
    const std::vector<std::int32_t>& UnlockedSlots() override;
    bool IsSlotUnlocked(std::int32_t slotIndex) override;
    std::optional<ArkSlotUnlock> TryGetNextSlotUnlock() override;
    bool UnlockNextSlot() override;
    void RefreshSlotUnlockRedDot() override;
    const std::vector<Data::Ark::ArkUnitSlotEntry>& EquippedUnits() override;
    std::int32_t GetEquippedUnit(std::int32_t slotIndex) override;
    bool EquipUnit(std::int32_t slotIndex, std::int32_t unitId) override;
    std::vector<std::int32_t> GetSelectableUnitIds() override;
    bool UnequipUnit(std::int32_t slotIndex) override;
    std::int32_t GetUnitRank(std::int32_t unitId) override;
    std::optional<std::int32_t> TryGetRankUnlockCost(std::int32_t unitId) override;
    bool UnlockNextRank(std::int32_t unitId) override;
    std::vector<std::int32_t> GetBattleUnitIds() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Data::Ark::ArkProgressData& Record();
    bool Spend(std::int32_t price);
    void OnCurrencyChanged(const ArkCurrencyChangedMessage& message);
    void OnSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    ArkProgressStore _store;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _walletCommands;
    IArkWalletModel& _wallet;
    const IArkBanService& _bans;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IRedDotService& _redDots;
    ArkOptionConfig _options;
    // Ascending and without duplicates; GetSelectableUnitIds() filters it in place order, which is
    // what makes its result ascending.
    std::vector<std::int32_t> _unitIds;
    // Declared last, so it is destroyed first, while the other members still exist.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes

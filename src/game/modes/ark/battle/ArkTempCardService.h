#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/IArkTempCardService.h"

#include <cstdint>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark::Contracts {
class IArkBunkerAttackService;
class IArkCardEffectContext;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

class IArkCardService;
class IArkUnitSlotService;

// Keeps the queue of an Ark run's extra card choices, draws each offer by weight from the cards that fit
// the run (targets in the battle, ranks reached, parents applied, copies below their limit), and after
// a pick lays the picked cards over the deck's for the rest of the run.
class ArkTempCardService final : public IArkTempCardService
{
public:
    static constexpr std::int32_t DefaultSlotCount = 3;
    static constexpr std::int32_t MaxSlotCount = 4;
    static constexpr std::int32_t PrimaryEffectValueIndex = 0;
    static constexpr std::int32_t UnlimitedMaxCount = -1;
    static constexpr char ParentIdSeparator = '|';
    static constexpr std::string_view LogTag = "[Ark]";

    // The deck's services are looked up when they are first needed, since they are bound after the
    // battle; the others are the battle's.
    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider& Configs;
        const Contracts::IArkSessionState& Session;
        Contracts::IArkCardEffectContext& Cards;
        Contracts::IArkBunkerAttackService& Weapon;
        Tavrik::Services::IMessageBrokerService& MessageBroker;
        IArkCardService* CardService = nullptr;
        IArkUnitSlotService* Slots = nullptr;
        const Contracts::IArkModuleService* Modules = nullptr;
    };

    explicit ArkTempCardService(const Services& services);

    const std::vector<std::int32_t>& AcquiredCardIds() const override { return _picks; }
    const std::vector<std::int32_t>& PendingCandidateCardIds() const override { return _offer; }
    void StartSession() override;
    void EndSession() override;
    void EnqueueSelection(std::int32_t count) override;
    bool SelectCandidate(std::int32_t index) override;

    std::int32_t QueuedChoices() const { return _queued; }
    std::int32_t OfferSize() const;

private:
    void OpenNextOffer();
    void DrawOffer();
    void BuildPool();
    bool IsEligible(const ArkCardConfig& card, const std::vector<std::int32_t>& battleUnits);
    std::int32_t AppliedCount(const ArkCardConfig& card);
    bool AreParentsApplied(const ArkCardConfig& card);
    void RebuildCombatEffects();
    void Clear();
    IArkCardService* CardService();
    IArkUnitSlotService* Slots();
    const Contracts::IArkModuleService* Modules();

    const Contracts::IArkSessionState& _session;
    Contracts::IArkCardEffectContext& _cards;
    Contracts::IArkBunkerAttackService& _weapon;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IArkCardService* _cardService;
    IArkUnitSlotService* _slots;
    const Contracts::IArkModuleService* _modules;
    // The card table in its order, and its rows by id.
    std::vector<ArkCardConfig> _table;
    std::unordered_map<std::int32_t, std::size_t> _tableIndex;
    std::vector<std::int32_t> _picks;
    std::vector<std::int32_t> _offer;
    std::int32_t _queued = 0;
    std::vector<std::int32_t> _poolIds;
    std::vector<std::int32_t> _poolWeights;
    std::mt19937 _random;
};

} // namespace Quellmark::Modes

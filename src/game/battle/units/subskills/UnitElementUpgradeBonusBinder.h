#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/data/types/CombatTypes.h"

#include <array>
#include <cstdint>
#include <span>

namespace Quellmark {

class ISkillElementUpgradeRegistry;
class IUnitService;
struct UnitSummonedMessage;
namespace Contracts {
class IUnitRowOverrides;
}

// While a miner with the element boost, or a rocketman with scorch, is on the board, the in-battle
// element upgrades count extra levels: the miner's for fire, ice and thunder, the rocketman's for fire.
class UnitElementUpgradeBonusBinder final
{
public:
    static constexpr std::int32_t FallbackBonusLevels = 1;
    static constexpr std::array<ElementType, 3> ScvBoostedElements{ElementType::Fire, ElementType::Ice,
                                                                   ElementType::Thunder};
    static constexpr std::array<ElementType, 1> RocketmanBoostedElements{ElementType::Fire};

    struct ElementCounters
    {
        std::int32_t Fire = 0;
        std::int32_t Ice = 0;
        std::int32_t Thunder = 0;
    };

    UnitElementUpgradeBonusBinder(Tavrik::Services::IMessageBrokerService* messageBroker,
                                  const IUnitService* unitService,
                                  const ISkillElementUpgradeRegistry* elementUpgradeRegistry,
                                  const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                  const Contracts::IUnitRowOverrides* rowOverrides);
    ~UnitElementUpgradeBonusBinder();
    UnitElementUpgradeBonusBinder(const UnitElementUpgradeBonusBinder&) = delete;
    UnitElementUpgradeBonusBinder& operator=(const UnitElementUpgradeBonusBinder&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    // Adds the bonus to the counter of every listed element; a bonus below 1 adds nothing.
    static void Accumulate(std::span<const ElementType> elements, std::int32_t bonus, ElementCounters& counters);

private:
    void OnUnitSummoned(const UnitSummonedMessage& message);
    std::int32_t ResolveBonusLevels(std::int32_t subSkillId) const;

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const IUnitService& _unitService;
    const ISkillElementUpgradeRegistry& _elementUpgradeRegistry;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const Contracts::IUnitRowOverrides* _rowOverrides;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark

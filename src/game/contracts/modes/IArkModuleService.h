#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/ArkBattleConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// The Ark season's modules: the owned and the active ones, their new marks, and the one question every
// other Ark service asks of them, the summed effect value of the active modules of one kind.
class IArkModuleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkModuleService> Declared{"Quellmark.Ark",
                                                                                   "IArkModuleService"};

    virtual ~IArkModuleService() = default;

    // In grant order.
    virtual const std::vector<std::int32_t>& OwnedModules() const = 0;
    // In order of activation.
    virtual const std::vector<std::int32_t>& ActiveModules() const = 0;
    virtual bool IsOwned(std::int32_t moduleId) const = 0;
    virtual bool IsActive(std::int32_t moduleId) const = 0;
    // Owns and activates a module of the table once, marked new.
    virtual void GrantModule(std::int32_t moduleId) = 0;
    virtual void MarkModuleSeen(std::int32_t moduleId) = 0;
    // Switches an owned module on or off; false when switching on one that is not owned.
    virtual bool SetActive(std::int32_t moduleId, bool active) = 0;
    // The values at that position of every active module of the kind, summed; none when no module
    // contributed. Callers treat a value of 0 or less as no effect.
    virtual std::optional<float> TryGetActiveModuleEffectValue(ArkModuleEffectType type,
                                                               std::int32_t valueIndex) const = 0;
    // Active modules that have a table row.
    virtual std::int32_t GetActiveModuleCount() const = 0;
};

} // namespace Quellmark::Contracts

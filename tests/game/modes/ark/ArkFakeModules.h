/*
 * Stands in for the module service in the ark tests with values held in a map keyed by effect kind
 * and position. Tests write through Set or the public fields, and the code under test reads the
 * same data through the interface, so a change shows at the next call.
 */
#pragma once

#include "game/contracts/modes/IArkModuleService.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Testing {

// Modules whose summed values the test sets by kind and position.
class ArkFakeModules final : public Quellmark::Contracts::IArkModuleService
{
public:
    std::map<std::pair<Quellmark::ArkModuleEffectType, std::int32_t>, float> Values;
    std::vector<std::int32_t> Owned;
    std::vector<std::int32_t> Active;

    // Overwrites just the positions it is given. After {10, 2}, a call with {5} leaves the 2 at
    // position 1.
    void Set(Quellmark::ArkModuleEffectType type, std::vector<float> values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            Values[{type, static_cast<std::int32_t>(i)}] = values[i];
    }

    const std::vector<std::int32_t>& OwnedModules() const override { return Owned; }
    const std::vector<std::int32_t>& ActiveModules() const override { return Active; }
    // Does not look at Owned, so an id listed there still counts as not owned. The same holds for
    // IsActive and Active.
    bool IsOwned(std::int32_t) const override { return false; }
    bool IsActive(std::int32_t) const override { return false; }
    void GrantModule(std::int32_t) override {}
    void MarkModuleSeen(std::int32_t) override {}
    bool SetActive(std::int32_t, bool) override { return false; }
    std::optional<float> TryGetActiveModuleEffectValue(Quellmark::ArkModuleEffectType type,
                                                       std::int32_t valueIndex) const override
    {
        // Uses find because operator[] is not available in a const method and would insert a 0. A
        // value set to 0 is thus different from one that was not set, which gives nullopt.
        const auto found = Values.find({type, valueIndex});
        if (found == Values.end())
            return std::nullopt;
        return found->second;
    }
    std::int32_t GetActiveModuleCount() const override { return static_cast<std::int32_t>(Active.size()); }
};

} // namespace Testing

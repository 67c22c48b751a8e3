#pragma once

#include "game/battle/core/ICombatSessionCleanupRegistry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark {

// The per-run clean-up list. It only grows, while the composition root binds; each target's failure is
// logged with its class name and the next target still runs.
class CombatSessionCleanupRegistry final : public ICombatSessionCleanupRegistry
{
public:
    static constexpr std::string_view LogTag = "[SessionCleanup]";

    void Register(std::shared_ptr<ICombatSessionCleanup> target) override;
    void CleanupAll() override;

    std::size_t Count() const { return _targets.size(); }
    // The targets' class names, in the order they are cleaned.
    std::vector<std::string_view> Names() const;

private:
    std::vector<std::shared_ptr<ICombatSessionCleanup>> _targets;
};

} // namespace Quellmark

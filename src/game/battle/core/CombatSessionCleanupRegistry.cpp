/*
 * Keeps the clean-up targets in the order of their registration and runs them one after another.
 */
#include "game/battle/core/CombatSessionCleanupRegistry.h"

#include "game/contracts/battle/ICombatSessionCleanup.h"
#include "game/platform/DevLog.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace Quellmark {

void CombatSessionCleanupRegistry::Register(std::shared_ptr<ICombatSessionCleanup> target)
{
    // Null and repeated targets are ignored; two pointers to the same object count as a repeat.
    if (!target || std::ranges::find(_targets, target) != _targets.end())
        return;
    _targets.push_back(std::move(target));
}

std::vector<std::string_view> CombatSessionCleanupRegistry::Names() const
{
    std::vector<std::string_view> names;
    names.reserve(_targets.size());
    for (const auto& target : _targets)
        names.push_back(target->CleanupName());
    return names;
}

void CombatSessionCleanupRegistry::CleanupAll()
{
    // The size is read anew on each pass, so a target registered during the clean-up still gets
    // its turn, and the copy below stays valid if the vector moves.
    for (std::size_t i = 0; i < _targets.size(); ++i)
    {
        auto target = _targets[i];
        try
        {
            target->CleanupSession();
        }
        catch (const std::exception& error)
        {
            DevLog::LogError(fmt::format("{0} {1} 정리 실패: {2}", LogTag, target->CleanupName(), error.what()));
        }
    }
}

} // namespace Quellmark

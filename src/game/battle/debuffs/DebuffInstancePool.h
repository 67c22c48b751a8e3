#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Quellmark {

class DebuffInstance;

// A stack of idle debuff instances, so that applying an effect in the middle of a fight allocates nothing.
class DebuffInstancePool final
{
public:
    static constexpr std::size_t MaxPoolSize = 64;

    explicit DebuffInstancePool(std::size_t prewarmCount);

    // An idle instance, or a new one when none is idle, set up for the effect.
    std::shared_ptr<DebuffInstance> Rent(DebuffType type, float duration, float value);
    // Clears the instance and keeps it unless the stack is full.
    void Return(std::shared_ptr<DebuffInstance> instance);

    std::size_t IdleCount() const { return _idle.size(); }

private:
    std::vector<std::shared_ptr<DebuffInstance>> _idle;
};

} // namespace Quellmark

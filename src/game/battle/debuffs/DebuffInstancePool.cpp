/*
 * Recycles debuff instances through a last-in, first-out stack: Rent takes one from the back and
 * sets it up, Return resets it and puts it back. Rented instances are not tracked, so each must be
 * returned only once; a pointer stored twice would later serve two effects at the same time.
 */
#include "game/battle/debuffs/DebuffInstancePool.h"

#include "game/data/models/DebuffContainer.h"

#include <algorithm>

namespace Quellmark {

DebuffInstancePool::DebuffInstancePool(std::size_t prewarmCount)
{
    const auto count = std::min(prewarmCount, MaxPoolSize);
    // Room for the full cap is reserved at once, so that Return never makes the vector grow.
    _idle.reserve(MaxPoolSize);
    for (std::size_t i = 0; i < count; ++i)
        _idle.push_back(std::make_shared<DebuffInstance>());
}

std::shared_ptr<DebuffInstance> DebuffInstancePool::Rent(DebuffType type, float duration, float value)
{
    std::shared_ptr<DebuffInstance> instance;
    if (_idle.empty())
        instance = std::make_shared<DebuffInstance>();
    else
    {
        instance = std::move(_idle.back());
        _idle.pop_back();
    }
    instance->Initialize(type, duration, value);
    return instance;
}

void DebuffInstancePool::Return(std::shared_ptr<DebuffInstance> instance)
{
    if (!instance)
        return;
    instance->Reset();
    if (_idle.size() < MaxPoolSize)
        _idle.push_back(std::move(instance));
}

} // namespace Quellmark

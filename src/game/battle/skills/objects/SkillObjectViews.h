#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/board/ConeArea.h"
#include "game/platform/pools/IPrefabPool.h"

#include <vector>

namespace Quellmark::SkillObjectViews {

// Hands every live view back to its pool, the last first, and empties the list.
template <typename T>
void ReturnAll(std::vector<Engine::Handle<T>>& views, IPrefabPool<T>& pool)
{
    for (auto i = views.size(); i-- > 0;)
        if (views[i])
            pool.Despawn(views[i]);
    views.clear();
}

// Hands back, with no effect, every view whose reference point lies in the cone, and the views already
// gone; how many live ones went.
template <typename T, typename PointOf>
int ReturnInCone(std::vector<Engine::Handle<T>>& views, IPrefabPool<T>& pool, const ConeArea& area, PointOf pointOf)
{
    int removed = 0;
    for (auto i = views.size(); i-- > 0;)
    {
        const auto view = views[i];
        if (view && !area.Contains(pointOf(*view)))
            continue;
        views.erase(views.begin() + static_cast<std::ptrdiff_t>(i));
        if (view)
        {
            pool.Despawn(view);
            ++removed;
        }
    }
    return removed;
}

} // namespace Quellmark::SkillObjectViews

/*
 * Keeps the formatting of the missing-pool error out of the registry's template header.
 */
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <fmt/format.h>

namespace Quellmark::Detail {

void ThrowPoolNotRegistered(std::string_view prefabKey)
{
    throw Engine::ArgumentError(fmt::format("PrefabPoolRegistry: Pool not registered for key '{}'.", prefabKey));
}

} // namespace Quellmark::Detail

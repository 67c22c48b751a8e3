#pragma once

#include <cstdint>

namespace Engine {

// How many objects and components have been doomed so far, over every scene: an object found not
// doomed is still not doomed while this count stays the same and it keeps its parents.
std::uint64_t DoomCount();

namespace Detail {
// Counts one doom; called by the destroys of objects and components.
void CountDoom();
} // namespace Detail

} // namespace Engine

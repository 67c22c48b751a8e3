#pragma once

#include <cstdint>

namespace Engine {

// How many objects and components have been doomed so far, over every scene: an object found not
// doomed is still not doomed while this count stays the same and it keeps its parents.
std::uint64_t DoomCount();

// How many times a component has been switched off so far, over every scene: a component found
// switched on, and not doomed since, is still on while this count stays the same.
std::uint64_t SwitchOffCount();

namespace Detail {
// Counts one doom; called by the destroys of objects and components.
void CountDoom();
// Counts one switch-off; called when a component that was on is switched off.
void CountSwitchOff();
} // namespace Detail

} // namespace Engine

#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

// Where one reward of a pass tier stands for the player: not reached yet, to be claimed, claimed, or
// reached on a track that the player has not unlocked.
enum class PassTierState : std::int32_t
{
    Locked = 0,
    Claimable = 1,
    Completed = 2,
    TrackLocked = 3,
};
ENGINE_ENUM_NAMES(PassTierState, Locked, Claimable, Completed, TrackLocked)

} // namespace Quellmark

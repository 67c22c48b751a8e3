#pragma once

#include "framework/FrameworkForward.h"

#include <memory>
#include <string_view>

namespace Quellmark {

// A generator of its own for a battle rule whose draws must not shift the shared seeded one, seeded
// from the game's seed under the owner's name.
std::shared_ptr<Tavrik::Services::IRngService> MakePrivateRng(std::string_view owner);

} // namespace Quellmark

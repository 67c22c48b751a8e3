/*
 * Turns an owner's name into a new generator: the seed found for the name is reduced to the
 * accepted range, and each call returns a separate object.
 */
#include "game/battle/damage/PrivateRng.h"

#include "framework/services/PrivateSeeds.h"
#include "framework/services/RngService.h"

namespace Quellmark {

std::shared_ptr<Tavrik::Services::IRngService> MakePrivateRng(std::string_view owner)
{
    // The generator takes a seed in 0..2147483646.
    const auto seed = static_cast<std::int32_t>(Tavrik::Services::PrivateSeeds::For(owner) % 2147483647u);
    return std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
}

} // namespace Quellmark

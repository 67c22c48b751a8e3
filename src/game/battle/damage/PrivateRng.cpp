#include "game/battle/damage/PrivateRng.h"

#include "framework/services/RngService.h"

#include <random>

namespace Quellmark {

std::shared_ptr<Tavrik::Services::IRngService> MakePrivateRng()
{
    std::random_device device;
    const auto seed = std::uniform_int_distribution<std::int32_t>(0, 2147483646)(device);
    return std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
}

} // namespace Quellmark

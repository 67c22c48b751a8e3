#pragma once

#include <memory>

namespace Tavrik::Services {
class IRngService;
}

namespace Quellmark {

// A generator of its own for a battle rule whose draws must not shift the shared seeded one, seeded
// from the device's entropy.
std::shared_ptr<Tavrik::Services::IRngService> MakePrivateRng();

} // namespace Quellmark

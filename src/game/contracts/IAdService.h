#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Quellmark::Contracts {

// Rewarded ads: shows one for a placement and tells whether its reward was earned. A player whose
// membership removes ads earns it at once, without an ad.
class IAdService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAdService> Declared{"Quellmark.Contracts", "IAdService"};

    virtual ~IAdService() = default;

    virtual Engine::Task<bool> ShowRewardedAdAsync(std::string placement) = 0;
};

} // namespace Quellmark::Contracts

#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The Ark mode's modules, as far as a reward grants one.
class IArkModuleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkModuleService> Declared{"Quellmark.Ark",
                                                                                   "IArkModuleService"};

    virtual ~IArkModuleService() = default;

    virtual void GrantModule(std::int32_t moduleId) = 0;
};

} // namespace Quellmark::Contracts

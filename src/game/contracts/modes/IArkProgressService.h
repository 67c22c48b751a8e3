#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The Ark mode's stored progress, as far as the Ark pass measures it.
class IArkProgressService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkProgressService> Declared{"Quellmark.Ark",
                                                                                     "IArkProgressService"};

    virtual ~IArkProgressService() = default;

    // The highest Ark stage cleared.
    virtual std::int32_t MaxClearedStage() const = 0;
};

} // namespace Quellmark::Contracts

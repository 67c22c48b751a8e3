#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {

// The completed tutorial flags, kept in the save.
class ITutorialProgressService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialProgressService> Declared{"Quellmark.Tutorial",
                                                                                          "ITutorialProgressService"};

    virtual ~ITutorialProgressService() = default;

    // False for an empty id; case-sensitive.
    virtual bool IsCompleted(std::string_view flagId) const = 0;
    // Adds the flag once and saves.
    virtual void MarkCompleted(std::string flagId) = 0;
    virtual void ClearFlag(std::string_view flagId) = 0;
    virtual void ClearAllFlags() = 0;
    virtual std::int32_t CompletedFlagsCount() const = 0;
};

} // namespace Quellmark::Contracts

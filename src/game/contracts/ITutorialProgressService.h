#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string_view>

namespace Quellmark::Contracts {

// The tutorial's completion flags, kept in the save; "TutorialA_Cleared" is set once the battle
// tutorial has been cleared.
class ITutorialProgressService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialProgressService> Declared{"Quellmark.Contracts",
                                                                                          "ITutorialProgressService"};

    virtual ~ITutorialProgressService() = default;

    // False for an empty id.
    virtual bool IsCompleted(std::string_view flagId) const = 0;
    virtual void MarkCompleted(std::string_view flagId) = 0;
    virtual void ClearFlag(std::string_view flagId) = 0;
    virtual void ClearAllFlags() = 0;
    virtual std::int32_t CompletedFlagsCount() const = 0;
};

} // namespace Quellmark::Contracts

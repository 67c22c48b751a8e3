#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// Which slots of the battle's action bar a tutorial lets the player see.
class IActionBarVisibilityService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IActionBarVisibilityService> Declared{
        "Quellmark.Tutorial", "IActionBarVisibilityService"};

    virtual ~IActionBarVisibilityService() = default;

    virtual void ShowAllSlots() = 0;
    virtual void HideAllSlots() = 0;
    // Only the skill draw shows.
    virtual void ResetForTutorial() = 0;
};

} // namespace Quellmark::Contracts

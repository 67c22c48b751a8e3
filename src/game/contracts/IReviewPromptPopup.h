#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

// Opens the store review prompt's popup, the five stars with their store and inquiry buttons.
class IReviewPromptPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IReviewPromptPopup> Declared{"Quellmark", "IReviewPromptPopup"};

    virtual ~IReviewPromptPopup() = default;

    // Completes once the popup has closed, or its object is gone.
    virtual Engine::Task<> ShowAsync() = 0;
};

} // namespace Quellmark

#pragma once

#include "game/contracts/IReviewPromptPopup.h"

namespace Quellmark::Ui {

// Opens the review prompt through the UI service and waits, a frame at a time, until it has closed
// or its object is gone, however that came about.
class ReviewPromptPopupOpener final : public IReviewPromptPopup
{
public:
    Engine::Task<> ShowAsync() override;
};

} // namespace Quellmark::Ui

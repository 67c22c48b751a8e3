#pragma once

#include "engine/ui/UiSystem.h"

#include <optional>
#include <vector>

namespace Quellmark {

// What lies under a press that began this frame, topmost first; none without a press or a UI. For a
// bubble or a selection that a press anywhere else puts away.
std::optional<std::vector<Engine::Ui::UiHit>> HitsOfPressThisFrame();

} // namespace Quellmark

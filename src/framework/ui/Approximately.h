#pragma once

namespace Tavrik::UiService {

// Equal within a millionth of the larger magnitude, or, near zero, closer than eight of the smallest
// positive float; how the UI compares sizes that it reads back from the engine.
bool Approximately(float a, float b);

} // namespace Tavrik::UiService

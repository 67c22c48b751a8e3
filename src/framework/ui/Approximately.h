#pragma once

namespace Tavrik::UiService {

// Equal within a millionth of the larger magnitude, or within a few of the smallest normal floats near
// zero; how the UI compares sizes that it reads back from the engine.
bool Approximately(float a, float b);

} // namespace Tavrik::UiService

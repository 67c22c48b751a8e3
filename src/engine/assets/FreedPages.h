#pragma once

namespace Engine {

// Gives the pages that the heap holds free back to the system once this frame's destruction is over,
// once a frame at most (at once outside a loop): what a screen's building, closing or unloading freed
// lies among blocks still in use, so the heap cannot shrink from its top by itself. The catalog asks
// for it as it lets a picture, sound or template go; the screens as they open and close.
void ReturnFreedPagesAfterThisFrame();

} // namespace Engine

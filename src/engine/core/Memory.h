#pragma once

namespace Engine {

// Keeps every large block (a texture's pixels in the software rasteriser, a decoded picture, a sound)
// in a mapping of its own, which goes back to the system when the block is freed. The allocator would
// otherwise raise that size each time such a block is freed, and the next large ones, served from the
// common heap, stay resident once a screen that used them has closed. Call once, before the window opens.
void ReturnLargeBlocksToTheSystem();

} // namespace Engine

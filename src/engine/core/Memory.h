#pragma once

namespace Engine {

// Keeps every large block (a texture's pixels in the software rasteriser, a decoded picture, a sound)
// in a mapping of its own, which goes back to the system when the block is freed. The allocator would
// otherwise raise that size each time such a block is freed, and the next large ones, served from the
// common heap, stay resident once a screen that used them has closed. Call once, before the window opens.
void ReturnLargeBlocksToTheSystem();

// Gives the pages that freed blocks leave wholly unused inside the heap back to the system: a closed
// screen's objects lie among blocks still in use, so the heap cannot shrink from its top, and its
// freed pages would otherwise stay resident. Walks the allocator's free lists (about a millisecond),
// so it is for the moments when much has been let go.
void ReturnFreedPagesToTheSystem();

} // namespace Engine

#pragma once

namespace Engine {
class Window;
}

namespace Bench {

// A frame of 2,000 moving 40-pixel sprite objects over a background at 540 x 960, drawn by the
// scene renderer and by a bare GL loop over the same quads, in alternating rounds of the same run. Prints
// draw_ratio (renderer / bare, median frame times), both times in milliseconds, the renderer's draw
// calls and its heap allocations per warm frame.
void RunDrawBench(Engine::Window& window);

} // namespace Bench

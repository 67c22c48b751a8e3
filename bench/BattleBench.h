#pragma once

#include <chrono>

namespace Engine {
class Window;
}

namespace Bench {

// Starts the game as the program does, with its own server in the process, on virtual time and on
// `window`; goes from the title to a battle by taps and holds it with every skill of the grid held,
// eleven units on the board and the HUD on show, against 100, 300 and 1,000 living enemies. Prints
// boot_ms (from `processStart` to the touch-to-start button on screen), battle_update_ms (median frame
// without drawing at 300 enemies), battle_growth (that cost at 1,000 over 100), battle_allocations
// (median heap allocations of a warm frame), battle_allocating_frames and battle_allocating_share (the
// frames at 300 that allocate other than as pools grow, and their share), battle_pool_growth_frames (the
// frames at 300 whose only allocations were pools making new entities), battle_draw_calls, battle_frame_p99_ms (whole
// frame, drawing included) and the resident memory's peaks. With `tour`, the lobby tour comes before the battle:
// tour_peak_rss_mb is the peak from the start through the tour, tour_textures_mb the textures still alive
// at its end, back on the lobby's main tab, battle_peak_rss_mb the battle's own and
// peak_rss_mb the larger; without it both are the peak from the start through the battle.
void RunBattleBench(Engine::Window& window, std::chrono::steady_clock::time_point processStart, bool tour);

// Starts the game as the battle bench does and stops at the title's "touch to start" line; prints boot_ms
// (from `processStart`), boot_cpu_ms (the main thread's own processor time by then) and boot_process_cpu_ms
// (every thread's, the picture readers' included).
void RunBootBench(Engine::Window& window, std::chrono::steady_clock::time_point processStart);

// Plays the day's Horde run of a new player's account twice on its own waves, the bunker kept whole, the
// first given up through the pause popup, and prints of the second the largest crowd it reached
// (horde_enemies_peak), the median frame without drawing and the 99th percentile of the whole frame over
// the frames at nine tenths of that crowd or more (horde_update_ms, horde_frame_p99_ms), how many of those
// frames allocate and their share, how many allocate only as pools make new entities, how many there were
// and the wave the run reached; of the first, its crowd, counted frames, wave, allocating and pool growth
// frames (horde_cold_...).
void RunHordeBench(Engine::Window& window);

} // namespace Bench

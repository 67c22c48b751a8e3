#pragma once

namespace Engine {
class Window;
}

namespace Bench {

// Twenty short battles in a row from the lobby, each played by the playtests' autoplay for half a
// minute (into the second wave), given up through the pause popup and left from the result screen.
// After each, back in the lobby, prints one "endurance_battle" line with the process's resident memory
// and heap in use, the live scene objects and components, the waiting task frames and the broker's
// subscriptions; then how much each grew from the second battle to the last (the first loads what
// every later one shares).
void RunEnduranceBench(Engine::Window& window);

} // namespace Bench

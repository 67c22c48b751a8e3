#pragma once

#include <cstdint>

namespace Tavrik::UiService {

// Whether a screen drawn at sorting order `layer` comes by itself over whatever is open, and so may lie
// over what opens after it: an announcement or a short note over the game (20 to 39), and from 300 the
// guides, the wait for the server, the store's own sheet and the retry question. Nothing opens from one.
bool ComesOverEverything(std::int32_t layer);

// Whether a screen drawn at `order` that opens while one drawn at `overOrder` is up lies hidden under
// it: a bottom screen lies under every popup, and a screen that comes by itself over everything neither
// hides what opens after it nor is opened from the screen above it.
bool OpensHiddenUnder(std::int32_t order, std::int32_t overOrder);

} // namespace Tavrik::UiService

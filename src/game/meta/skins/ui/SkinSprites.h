#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Quellmark::Ui::SkinSprites {

// The sprite at an address from the game's catalogue; none for an empty or unknown address, a picture
// that does not read, or a game without the catalogue.
Engine::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string address);

} // namespace Quellmark::Ui::SkinSprites

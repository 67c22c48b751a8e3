#pragma once

#include "engine/async/Cancellation.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Ui {
class Image;
}

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Shop {

// The icon of a shop cell, loaded by address into one slot of the cell's own sprite scope: the image
// hides until its sprite has arrived, a newer address replaces an older load, and a load that ends
// after the cell is gone changes nothing. The cell disposes it when destroyed, releasing the sprite.
class ShopCellIcon final
{
public:
    static constexpr std::string_view IconSlotKey = "icon";

    // An empty address hides the image and releases the slot.
    void Set(const Engine::Handle<Engine::Ui::Image>& image, std::string address, Engine::CancellationToken token);
    void Dispose();

private:
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Shop

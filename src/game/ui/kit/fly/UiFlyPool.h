#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The flying icons of one fly layer: plain images made on demand under the layer and kept, hidden, for
// the next flight.
class UiFlyPool final : public Engine::Component
{
public:
    struct Item
    {
        Engine::Handle<Engine::Ui::RectTransform> Rect;
        Engine::Handle<Engine::Ui::Image> Image;
    };

    // The pool on the layer's object, added when it has none.
    static Engine::Handle<UiFlyPool> GetOrCreate(const Engine::Handle<Engine::Ui::RectTransform>& layer);

    // A shown icon of the sprite, size × size.
    Item Rent(std::shared_ptr<Engine::Sprite> sprite, float size);
    // Hides the icon and keeps it for reuse.
    void Return(const Item& item);

    std::size_t IdleCount() const { return _idle.size(); }

private:
    Item Create();

    std::vector<Item> _idle;
};

} // namespace Quellmark

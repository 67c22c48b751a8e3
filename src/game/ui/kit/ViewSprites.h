#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
}

namespace Quellmark {

class SpriteHandleScope;

// The sprites that a cell or slot view loads for itself: a scope of its own, made on first need, and
// loads into its named slots that give nothing back when they were cancelled.
class ViewSprites final
{
public:
    ViewSprites() = delete;

    // The view's scope, made from the game's catalog when it has none; null without a catalog.
    static std::shared_ptr<SpriteHandleScope> EnsureScope(std::shared_ptr<SpriteHandleScope>& scope);
    // The sprite now in the slot; null for a missing scope, a failed load or a cancelled one.
    static Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSlotAsync(std::shared_ptr<SpriteHandleScope> scope,
                                                                       std::string slotKey, std::string address,
                                                                       Engine::CancellationToken token);
    // Shows the sprite at `address` on `image` once it has loaded into the slot: the image's object is
    // hidden for an empty address or a failed load, and shown with the image off while it loads. The
    // load touches the image only while `isCurrent` still says that it is the view's newest.
    // The slot is released before the new load.
    static void ShowOnImage(std::shared_ptr<SpriteHandleScope>& scope, std::string slotKey, std::string address,
                            Engine::Handle<Engine::Ui::Image> image, std::function<bool()> isCurrent,
                            Engine::CancellationToken token);

private:
    static Engine::Task<> PutOnImageAsync(std::shared_ptr<SpriteHandleScope> scope, std::string slotKey,
                                          std::string address, Engine::Handle<Engine::Ui::Image> image,
                                          std::function<bool()> isCurrent, Engine::CancellationToken token);
};

} // namespace Quellmark

#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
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
};

} // namespace Quellmark

#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// The pictures of one skin detail popup: a slot each, held while the popup is open and released
// together when it closes, and a count of the skins shown, so that a picture asked for an earlier skin
// that arrives late is dropped.
class SkinDetailSprites final
{
public:
    using Apply = Engine::Callback<void(std::shared_ptr<Engine::Sprite>)>;

    SkinDetailSprites();

    void Open();
    // Drops every load on its way and releases the pictures.
    void Close();
    // A new skin is shown: loads asked for before are dropped when they arrive.
    std::int32_t NextSkin();
    // Loads the address into the slot and hands the picture to `apply` when it arrives, unless another
    // skin has been shown since; an empty address only releases the slot.
    void Request(std::string_view slot, std::string address, std::int32_t skin, Apply apply);

private:
    struct State
    {
        std::shared_ptr<SpriteHandleScope> Scope;
        std::int32_t Skin = 0;
    };

    static Engine::Task<> LoadAsync(std::shared_ptr<State> state, std::string slot, std::string address,
                                    std::int32_t skin, Apply apply);

    std::shared_ptr<State> _state;
};

} // namespace Quellmark::Ui

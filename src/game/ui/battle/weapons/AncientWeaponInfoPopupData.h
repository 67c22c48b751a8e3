#pragma once

#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
struct Sprite;
namespace Ui {
class RectTransform;
}
} // namespace Engine

namespace Quellmark::Ui {

// Which weapon the battle's info box shows, with its icon, and the HUD cell it stands over.
struct AncientWeaponInfoPopupData
{
    static constexpr std::string_view TypeName = "AncientWeaponInfoPopupData";
    std::int32_t WeaponId = 0;
    std::shared_ptr<Engine::Sprite> IconSprite;
    Engine::Handle<Engine::Ui::RectTransform> AnchorCell;
};

} // namespace Quellmark::Ui

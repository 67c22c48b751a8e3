#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

// What the one text bubble of the game shows and where it points: at an element, or at a point of the
// canvas with the half height of what lies there.
struct CurrencyTooltipPopupData
{
    static constexpr std::string_view TypeName = "CurrencyTooltipPopupData";

    Engine::Handle<Engine::Ui::RectTransform> AnchorRect;
    std::string DescriptionOverride;
    bool HasScreenAnchor = false;
    Engine::Vector2 ScreenAnchorCenter;
    float ScreenAnchorHalfHeight = 0;

    CurrencyTooltipPopupData() = default;
    CurrencyTooltipPopupData(std::string description, Engine::Handle<Engine::Ui::RectTransform> anchorRect)
        : AnchorRect(std::move(anchorRect))
        , DescriptionOverride(std::move(description))
    {}
    CurrencyTooltipPopupData(std::string description, Engine::Vector2 screenCenter, float halfHeight)
        : DescriptionOverride(std::move(description))
        , HasScreenAnchor(true)
        , ScreenAnchorCenter(screenCenter)
        , ScreenAnchorHalfHeight(halfHeight)
    {}
};

} // namespace Quellmark

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The bubble of a tooltip: its text in a box that sits above what it points at when that lies in the
// lower half of the canvas and below it otherwise, kept inside the canvas, with a tail turned towards
// the point. Every position is in canvas units, so the bubble lands right at any window scale.
class CurrencyTooltipPopupView final : public Engine::TemplateBound<CurrencyTooltipPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CurrencyTooltipPopupView> Declared{"Quellmark",
                                                                                          "CurrencyTooltipPopupView"};

    static void DescribeReferences(Engine::ReferenceList<CurrencyTooltipPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& DimBackground() const { return _dimBackground; }

    void Bind(const std::string& description);
    void PlaceAt(const Engine::Handle<Engine::Ui::RectTransform>& anchor);
    void PlaceAtScreen(Engine::Vector2 anchorScreen, float anchorHalfHeight);

    // Where the last placement put the bubble and its tail, relative to the canvas's and the bubble's centre.
    bool IsBoxAbove() const { return _boxAbove; }

protected:
    void Awake() override;

private:
    float BubbleHalfHeight() const;

    Engine::Handle<Engine::Ui::Button> _dimBackground;
    Engine::Handle<Engine::Ui::RectTransform> _bubbleBox;
    Engine::Handle<Engine::Ui::RectTransform> _bubbleTail;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    // The gap between the box and what it points at, which the tail spans: its art reaches 44 past the box.
    float _bubbleOffset = 40;
    float _edgePadding = 16;
    // The tail's height from the bubble's edge that faces the point.
    float _tailYWhenBoxBelow = 0;
    float _tailYWhenBoxAbove = 0;
    // Room around the text inside the box.
    float _textPadding = 44;
    float _minBoxHeight = 140;
    Engine::Handle<Engine::Ui::RectTransform> _canvasRect;
    bool _boxAbove = true;
};

} // namespace Quellmark

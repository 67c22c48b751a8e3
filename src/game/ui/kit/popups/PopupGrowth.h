#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Quellmark {

// The part of a popup that takes a taller screen's extra height: the list or scroll of a popup whose
// content is a list. At 9:16 the part keeps its template's height; on a taller screen it grows by what
// the canvas has over 2560 units, less twice the larger of the safe area's top and bottom insets (so
// that the centred popup stays as far from the notch as it stood at 9:16), up to its most, in whole
// steps when it shows rows of one height. A template gives it with grow= on the part:
//
//     <Row name="List" height="1180" grow="800"> <Scroll .../> </Row>
//     <Block height="1200" grow="690" grow-step="230">   a board of 230-high rows grows a row at a time
//     <Column height="1608" grow="744" spread="true">    a tab of rows whose gaps take the growth
//
// A part whose content may be shorter than its place (a tab with few cells) is handed its content's
// height with SetContentHeight and then stands as tall as that content, within its least height and
// the grown height. Tabs' panels that each fit their content keep the popup's top still with
// SetKeepsTop: the popup then stands centred as it would with its tallest panel, and a shorter panel
// ends higher, under tabs that do not move.
class PopupGrowth final : public Engine::Component
{
public:
    PopupGrowth() = default;
    PopupGrowth(const PopupGrowth&) = default;

    void Configure(float baseHeight, float maxGrowth, float step);

    // What the part grows by for a canvas of `canvasHeight` units with safe-area insets `topInset` and
    // `bottomInset` (canvas units) at the top and bottom.
    static float GrowthFor(float canvasHeight, float topInset, float bottomInset, float maxGrowth, float step);

    float BaseHeight() const { return _baseHeight; }
    // The template's height and the growth that the screen gives it now.
    float GrownHeight() const { return _baseHeight + _growth; }
    float Growth() const { return _growth; }
    // The height the part takes now.
    float Height() const { return _height; }

    // The content's own height, or none to take the whole grown height again.
    void SetContentHeight(std::optional<float> height, float leastHeight = 0);
    void SetKeepsTop(bool keeps);
    // A column of fixed rows that takes the growth into its gaps, so that its rows spread over the
    // grown height rather than leave it empty below them.
    void SetSpreadsGaps(bool spreads);

    // The height of the active children of `parent` laid one under another, `gap` apart.
    static float StackedHeight(const Engine::SceneObject& parent, float gap);

    // Sets the part's height now, for the canvas and safe area as they are.
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void KeepBodyTop();
    void SpreadGaps();

    float _baseHeight = 0;
    float _maxGrowth = 0;
    float _step = 0;
    float _growth = 0;
    std::optional<float> _contentHeight;
    float _leastHeight = 0;
    float _seenCanvasHeight = -1;
    float _height = 0;
    bool _keepsTop = false;
    bool _spreadsGaps = false;
    float _baseSpacing = 0;
};

} // namespace Quellmark

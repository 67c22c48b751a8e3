#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutRole.h"

namespace Engine {
class MeshBuilder;
class TextRenderer;
} // namespace Engine

namespace Engine::Ui {

class RectTransform;

// What a graphic draws with: the renderer of the pass (whose space is canvas units, or the world's
// for a canvas in the world), the sort key of its canvas, the alpha that the groups above it give,
// how many drawable pixels a unit of that space covers, and a mesh to build into.
struct UiDrawContext
{
    Engine::Renderer& Renderer;
    Engine::TextRenderer* Text;
    MeshBuilder& Mesh;
    float Alpha = 1.0f;
    float PixelScale = 1.0f;
    SortKey Key;
};

// Something drawn in an element's rectangle, and what touches hit. A graphic is hit wherever its
// rectangle is, whatever its alpha (an invisible graphic still catches taps), unless it is no input
// target or its touch filter turns the point down. It is drawn and hit while the component is enabled
// and its object active, so a graphic can be hidden without stopping its object.
class Graphic : public Component
{
public:
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }
    bool IsInputTarget() const { return _inputTarget; }
    void SetInputTarget(bool target) { _inputTarget = target; }
    // Decides, for a point in the element's own space inside its rectangle, whether the touch is this
    // graphic's; for shapes that do not fill their rectangle.
    void SetTouchFilter(Callback<bool(Vector2)> filter) { _touchFilter = std::move(filter); }

    // The element's rectangle; a graphic sits on an object that has one.
    RectTransform& ElementRect() const;
    bool HitTest(Vector2 local) const;

    // The size the graphic wants on one axis (0 width, 1 height), for layout; negative for none. A
    // graphic whose size follows its content tells the layout of each change to it (UiLayout::MarkChanged).
    virtual float PreferredSize(int axis) const;
    virtual void Draw(UiDrawContext& context) = 0;

protected:
    Graphic() { SetLayoutRole(LayoutRoleGraphic); }
    Graphic(const Graphic&) = default;

    // Gives the object a rectangle when it has none.
    void Awake() override;
    // Switched on or off, the graphic's size counts or stops counting in the layout, which it tells.
    void OnEnable() override;
    void OnDisable() override;

    // The tint times the groups' alpha.
    Engine::Color DrawColor(const UiDrawContext& context) const;

private:
    Engine::Color _color = Engine::Color::White();
    bool _inputTarget = true;
    Callback<bool(Vector2)> _touchFilter;
};

} // namespace Engine::Ui

#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class UiSystem;
}

namespace Playtest {

// An element on show: some graphic of it or below it is drawn, not wholly transparent, inside the
// screen and its masks.
struct ShownElement
{
    Engine::Handle<Engine::SceneObject> Object;
    // The presenter class of its screen, or the name of its canvas's object for a screen without one.
    std::string Screen;
    // Its bounds on the canvas, in canvas units from the bottom left.
    Engine::Rect Bounds;
};

// Reads what the UI shows at this moment, as a player sees it: the screens and their elements, found by
// a presenter's class, an element's template id, or a path of them ("LobbyPresenter/battleButton"),
// the visible texts, and what looks broken.
class ScreenReader final
{
public:
    explicit ScreenReader(Engine::Ui::UiSystem& ui);

    // The elements on show that NAME names. A presenter's class names its screen's root; each id after
    // it is looked for below the element before it; an id alone is looked for on every screen.
    std::vector<ShownElement> Find(std::string_view name) const;
    // The screens on show, bottom first, with their elements' ids, rectangles and texts.
    std::string Dump() const;
    // The texts of the labels on show.
    std::vector<std::string> Texts() const;
    // What a player would see as broken: text that overflows its box, is cut, or runs partly under a
    // picture or text of its screen drawn after it, a glyph that no face has,
    // a text key without its text, an unfilled placeholder, an inline sprite that is not there, and a
    // control that lies partly outside the screen without covering all of it.
    std::vector<std::string> Problems() const;
    // The screens on show that opened after a screen on show drawn over them, as a popup opened under
    // the screen that opened it: each as "X opened under Y, which is drawn over it". Where the other lies
    // over it, the player cannot see or reach what it shows, though every element of it is on screen.
    std::vector<std::string> OpenedUnder() const;
    // The same for the screen of `screen` (a name as ShownElement::Screen gives it) alone.
    std::vector<std::string> OpenedUnder(std::string_view screen) const;
    // The text keys that show their missing marker.
    std::vector<std::string> MissingKeys() const;
    // The controls on show that take a tap, topmost screen last.
    std::vector<ShownElement> LiveControls() const;
    // The object that a touch at this canvas point reaches first, if any.
    Engine::Handle<Engine::SceneObject> TopHit(Engine::Vector2 canvasPoint) const;
    // How a person would name the object: its screen, then the ids or names down to it.
    std::string Describe(const Engine::SceneObject& object) const;

    // The canvas on the window, in canvas units.
    Engine::Rect ScreenRect() const;

private:
    std::vector<ShownElement> ShownElements() const;

    Engine::Ui::UiSystem& _ui;
};

} // namespace Playtest

#include "ScreenReader.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/OpenedUnder.h"
#include "framework/ui/UiPresenter.h"
#include "framework/ui/ViewPart.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace Playtest {

namespace {

using Engine::Handle;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;

// Less than this is transparent to the eye, and more than OpaqueAlpha hides what lies below.
constexpr float VisibleAlpha = 0.02f;
constexpr float OpaqueAlpha = 0.99f;
// Slack for the rounding of placements, in canvas units.
constexpr float Slack = 1.0f;
// A picture or text at least this opaque, drawn over more than OverSlack of a text, hides that part.
constexpr float OverAlpha = 0.5f;
constexpr float OverSlack = 4.0f;
// The smallest type that a player can read on a phone, in canvas units; a label drawn smaller, by its own
// size, by shrinking to fit or by a scale above it, is too small. Half a unit is the rounding of a scale.
constexpr float SmallestType = 36.0f;
constexpr float TypeSlack = 0.5f;

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.X >= outer.X - Slack && inner.Y >= outer.Y - Slack && inner.XMax() <= outer.XMax() + Slack &&
           inner.YMax() <= outer.YMax() + Slack;
}

bool HasArea(const Rect& rect)
{
    return rect.Width > 0 && rect.Height > 0;
}

// The class names of the presenters that the UI service holds, by presenter.
std::map<const Engine::Component*, std::string> PresenterNames()
{
    std::map<const Engine::Component*, std::string> names;
    auto service = Tavrik::Services::MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
    if (!service || !*service)
        return names;
    for (const auto& instance : (*service)->GetLoadedPresenters())
        if (instance.Presenter)
            names[instance.Presenter.Get()] = std::string(instance.Type.SimpleName());
    return names;
}

// The name of the part whose root `object` is (the lobby's unit tab), or nothing.
std::string_view PartNameOf(const SceneObject& object)
{
    auto part = object.GetComponent<Tavrik::UiService::ScreenPart>();
    return part ? part->PartName() : std::string_view();
}

// The object of the screen that holds `object`, and the screen's name.
std::pair<const SceneObject*, std::string> ScreenOf(const SceneObject& object,
                                                    const std::map<const Engine::Component*, std::string>& names)
{
    const SceneObject* canvasObject = nullptr;
    for (const SceneObject* at = &object; at; at = at->ParentObject())
    {
        if (auto presenter = at->GetComponent<Tavrik::UiService::UiPresenter<>>())
        {
            auto found = names.find(presenter.Get());
            return {at, found != names.end() ? found->second : at->Name()};
        }
        if (auto canvas = at->GetComponent<Engine::Ui::Canvas>(); canvas && canvas->SortsOnItsOwn())
            canvasObject = canvasObject ? canvasObject : at;
    }
    return {canvasObject ? canvasObject : &object, canvasObject ? canvasObject->Name() : object.Name()};
}

std::vector<std::string> SplitPath(std::string_view name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size())
    {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (end > start)
            parts.emplace_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsBelow(const SceneObject& object, const SceneObject& ancestor)
{
    return &object == &ancestor || object.IsChildOf(ancestor);
}

std::string Rounded(const Rect& rect)
{
    return fmt::format("[{:.0f} {:.0f} {:.0f}x{:.0f}]", rect.X, rect.Y, rect.Width, rect.Height);
}

// Where the label's glyphs lie on the canvas.
Rect GlyphBounds(Engine::Ui::Label& label, const Engine::TextLayout& layout)
{
    const auto& rect = label.ElementRect();
    const Vector2 origin = rect.LocalRect().Min();
    std::optional<Rect> bounds;
    for (const auto& glyph : layout.Glyphs)
    {
        if (!glyph.Visible || glyph.Outline)
            continue;
        const Vector2 low = rect.LocalToWorld(origin + glyph.Rect.Min());
        const Vector2 high = rect.LocalToWorld(origin + glyph.Rect.Max());
        const Rect world = Rect::FromMinMax(Vector2::Min(low, high), Vector2::Max(low, high));
        bounds = bounds ? Rect::FromMinMax(Vector2::Min(bounds->Min(), world.Min()),
                                           Vector2::Max(bounds->Max(), world.Max()))
                        : world;
    }
    return bounds.value_or(Rect{});
}

// The size at which the label's text is drawn, in canvas units: the size it was laid out at, under the
// scales of the label and everything above it.
float DrawnTypeSize(Engine::Ui::Label& label, const Engine::TextLayout& layout)
{
    const auto& rect = label.ElementRect();
    const Vector2 origin = rect.LocalRect().Min();
    const Vector2 low = rect.LocalToWorld(origin);
    const Vector2 high = rect.LocalToWorld(origin + Vector2{0, 1});
    return layout.FontSize * (high - low).Length();
}

// A plain, opaque colour drawn over what came before it: a cover such as the screen fader's.
struct Cover
{
    std::size_t Index;
    Rect Area;
};

std::vector<Cover> Covers(const std::vector<Engine::Ui::UiDrawnGraphic>& graphics, const Rect& screen)
{
    std::vector<Cover> covers;
    for (std::size_t index = 0; index < graphics.size(); ++index)
    {
        const auto& drawn = graphics[index];
        auto* image = dynamic_cast<Engine::Ui::Image*>(drawn.Target.Get());
        if (!image || image->Sprite() || image->CornerRadius() > 0 || drawn.Alpha * image->Color().A < OpaqueAlpha)
            continue;
        Rect area = image->ElementRect().WorldBounds().Intersection(screen);
        if (drawn.Clip)
            area = area.Intersection(*drawn.Clip);
        if (HasArea(area))
            covers.push_back({index, area});
    }
    return covers;
}

bool IsCovered(const Rect& visible, std::size_t index, const std::vector<Cover>& covers)
{
    return std::any_of(covers.begin(), covers.end(),
                       [&](const Cover& cover) { return cover.Index > index && Inside(visible, cover.Area); });
}

// The first picture or text of the same screen drawn after graphic `index` that hides part of `glyphs`,
// but not all of it: a dim laid over a whole row is meant, a badge over the end of a line is not.
const SceneObject* DrawnOver(const std::vector<Engine::Ui::UiDrawnGraphic>& graphics, std::size_t index,
                             const Rect& glyphs, const std::map<const Engine::Component*, std::string>& names)
{
    if (!HasArea(glyphs))
        return nullptr;
    const SceneObject* screen = ScreenOf(graphics[index].Target->Owner(), names).first;
    for (std::size_t later = index + 1; later < graphics.size(); ++later)
    {
        const auto& drawn = graphics[later];
        if (!drawn.Target || drawn.Alpha * drawn.Target->Color().A < OverAlpha)
            continue;
        Rect area;
        if (auto* label = dynamic_cast<Engine::Ui::Label*>(drawn.Target.Get()))
            area = label->Text().empty() ? Rect{} : GlyphBounds(*label, label->Layout());
        else if (auto* image = dynamic_cast<Engine::Ui::Image*>(drawn.Target.Get()); image && image->Sprite())
            area = image->ElementRect().WorldBounds();
        if (drawn.Clip)
            area = area.Intersection(*drawn.Clip);
        const Rect shared = area.Intersection(glyphs);
        // Touching edges and the slack of rounding are no overlap.
        if (shared.Width <= OverSlack || shared.Height <= OverSlack || Inside(glyphs, area))
            continue;
        // Copies of one element that a view stacks, such as floating gains, pass over one another.
        const SceneObject& owner = drawn.Target->Owner();
        if (owner.Name() == graphics[index].Target->Owner().Name() &&
            owner.Id() == graphics[index].Target->Owner().Id())
            continue;
        if (ScreenOf(owner, names).first == screen)
            return &owner;
    }
    return nullptr;
}

} // namespace

ScreenReader::ScreenReader(Engine::Ui::UiSystem& ui)
    : _ui(ui)
{}

Rect ScreenReader::ScreenRect() const
{
    return Rect{0, 0, _ui.Frame().Size.X, _ui.Frame().Size.Y};
}

std::vector<ShownElement> ScreenReader::ShownElements() const
{
    const auto names = PresenterNames();
    const Rect screen = ScreenRect();
    // Every object above a graphic that shows is on show itself; kept in drawing order.
    std::vector<ShownElement> shown;
    std::set<const SceneObject*> seen;
    const auto graphics = _ui.DrawnGraphics();
    const auto covers = Covers(graphics, screen);
    for (std::size_t index = 0; index < graphics.size(); ++index)
    {
        const auto& drawn = graphics[index];
        // A graphic drawn transparent that takes touches is a hit area, there for the player all the same;
        // one under a faded group is not.
        if (!drawn.Target || drawn.Alpha < VisibleAlpha ||
            (drawn.Alpha * drawn.Target->Color().A < VisibleAlpha && !drawn.Target->IsInputTarget()))
            continue;
        Rect visible = drawn.Target->ElementRect().WorldBounds().Intersection(screen);
        if (drawn.Clip)
            visible = visible.Intersection(*drawn.Clip);
        if (!HasArea(visible) || IsCovered(visible, index, covers))
            continue;
        const auto [screenObject, screenName] = ScreenOf(drawn.Target->Owner(), names);
        for (const SceneObject* at = &drawn.Target->Owner(); at; at = at->ParentObject())
        {
            if (!seen.insert(at).second)
                break;
            auto rect = at->GetComponent<Engine::Ui::RectTransform>();
            shown.push_back(
                {Handle<SceneObject>(const_cast<SceneObject*>(at)), screenName, rect ? rect->WorldBounds() : Rect{}});
            if (at == screenObject)
                break;
        }
    }
    return shown;
}

std::vector<ShownElement> ScreenReader::Find(std::string_view name) const
{
    const auto parts = SplitPath(name);
    if (parts.empty())
        return {};
    const auto shown = ShownElements();
    const auto names = PresenterNames();
    // The scopes that each part narrows: first the screens of that presenter class, if it is one.
    std::vector<const SceneObject*> scopes;
    std::size_t next = 0;
    for (const auto& element : shown)
    {
        const auto [screenObject, screenName] = ScreenOf(*element.Object, names);
        if (screenName == parts[0] && element.Object.Get() == screenObject)
            scopes.push_back(screenObject);
        else if (PartNameOf(*element.Object) == parts[0])
            scopes.push_back(element.Object.Get());
    }
    if (!scopes.empty())
        next = 1;
    std::vector<ShownElement> found;
    for (const auto& element : shown)
    {
        if (next == parts.size())
        {
            if (std::find(scopes.begin(), scopes.end(), element.Object.Get()) != scopes.end())
                found.push_back(element);
            continue;
        }
        if (element.Object->Id() != parts.back())
            continue;
        // The earlier ids must name ancestors, in order, inside the scope.
        const SceneObject* at = element.Object->ParentObject();
        std::size_t part = parts.size() - 1;
        while (part > next && at)
        {
            if (at->Id() == parts[part - 1])
                --part;
            at = at->ParentObject();
        }
        if (part > next)
            continue;
        if (next == 1 && std::none_of(scopes.begin(), scopes.end(),
                                      [&](const SceneObject* scope) { return IsBelow(*element.Object, *scope); }))
            continue;
        found.push_back(element);
    }
    return found;
}

std::string ScreenReader::Describe(const SceneObject& object) const
{
    const auto names = PresenterNames();
    const auto [screenObject, screenName] = ScreenOf(object, names);
    std::vector<std::string> path;
    for (const SceneObject* at = &object; at && at != screenObject; at = at->ParentObject())
        path.push_back(!at->Id().empty() ? at->Id() : "(" + at->Name() + ")");
    std::string text = screenName;
    for (auto part = path.rbegin(); part != path.rend(); ++part)
        text += "/" + *part;
    return text;
}

std::string ScreenReader::Dump() const
{
    std::string text;
    std::string screen;
    for (const auto& element : ShownElements())
    {
        if (element.Screen != screen)
        {
            screen = element.Screen;
            text += screen + "\n";
        }
        auto label = element.Object->GetComponent<Engine::Ui::Label>();
        if (element.Object->Id().empty() && !label)
            continue;
        std::string line =
            "  " + (element.Object->Id().empty() ? "(" + element.Object->Name() + ")" : element.Object->Id());
        line += " " + Rounded(element.Bounds);
        if (element.Object->GetComponent<Engine::Ui::Selectable>())
            line += " control";
        if (label)
            line += fmt::format(" \"{}\"", label->Text());
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> ScreenReader::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& element : ShownElements())
        if (auto label = element.Object->GetComponent<Engine::Ui::Label>())
            texts.push_back(label->Text());
    return texts;
}

std::vector<std::string> ScreenReader::MissingKeys() const
{
    static const std::regex marker(R"(\[MISSING:([^\]]*)\])");
    std::vector<std::string> keys;
    for (const auto& text : Texts())
        for (std::sregex_iterator at(text.begin(), text.end(), marker), end; at != end; ++at)
            keys.push_back((*at)[1].str());
    return keys;
}

std::vector<std::string> ScreenReader::OpenedUnder() const
{
    return OpenedUnder({});
}

std::vector<std::string> ScreenReader::OpenedUnder(std::string_view only) const
{
    struct Shown
    {
        std::string Name;
        Handle<Engine::Ui::Canvas> Canvas;
    };
    const auto names = PresenterNames();
    std::vector<Shown> screens;
    for (const auto& element : ShownElements())
    {
        if (std::any_of(screens.begin(), screens.end(),
                        [&](const Shown& shown) { return shown.Name == element.Screen; }))
            continue;
        // Only the UI service's screens open over each other; a canvas of its own (the fader's) is no screen.
        const SceneObject* screenObject = ScreenOf(*element.Object, names).first;
        if (!screenObject->GetComponent<Tavrik::UiService::UiPresenter<>>())
            continue;
        if (auto canvas = screenObject->GetComponent<Engine::Ui::Canvas>(); canvas && canvas->SortsOnItsOwn())
            screens.push_back({element.Screen, canvas});
    }
    std::vector<std::string> under;
    for (const auto& screen : screens)
    {
        if (!only.empty() && screen.Name != only)
            continue;
        // The same rule as the UI service's warning as a screen opens.
        for (const auto& other : screens)
            if (other.Canvas->Opening() < screen.Canvas->Opening() &&
                Tavrik::UiService::OpensHiddenUnder(screen.Canvas->SortingOrder(), other.Canvas->SortingOrder()))
                under.push_back(fmt::format("{} opened under {}, which is drawn over it", screen.Name, other.Name));
    }
    return under;
}

std::vector<std::string> ScreenReader::Problems() const
{
    static const std::regex placeholder(R"(\{\d+(,-?\d+)?(:[^{}]*)?\})");
    const Rect screen = ScreenRect();
    const auto names = PresenterNames();
    const auto graphics = _ui.DrawnGraphics();
    std::vector<std::string> problems;
    for (std::size_t index = 0; index < graphics.size(); ++index)
    {
        const auto& drawn = graphics[index];
        if (!drawn.Target || drawn.Alpha * drawn.Target->Color().A < VisibleAlpha)
            continue;
        const SceneObject& object = drawn.Target->Owner();
        auto* label = dynamic_cast<Engine::Ui::Label*>(drawn.Target.Get());
        if (!label || label->Text().empty())
            continue;
        const std::string where = Describe(object);
        const auto& layout = label->Layout();
        if (layout.Overflowing)
            problems.push_back(fmt::format("{}: \"{}\" does not fit its box", where, label->Text()));
        for (char32_t missing : layout.MissingCharacters)
            problems.push_back(fmt::format("{}: no font has U+{:04X}", where, static_cast<std::uint32_t>(missing)));
        if (label->Text().find("[MISSING:") != std::string::npos)
            problems.push_back(fmt::format("{}: a text key has no text: \"{}\"", where, label->Text()));
        if (std::regex_search(label->Text(), placeholder))
            problems.push_back(fmt::format("{}: an unfilled placeholder in \"{}\"", where, label->Text()));
        for (const auto& sprite : layout.Sprites)
            if (!_ui.FindSprite(sprite.Name))
                problems.push_back(fmt::format("{}: no sprite '{}' for the text", where, sprite.Name));
        const Rect glyphs = GlyphBounds(*label, layout);
        Rect area = screen;
        if (drawn.Clip)
            area = area.Intersection(*drawn.Clip);
        // Text wholly outside its clip, such as a row scrolled out of its list, is not shown at all.
        if (drawn.Clip && !HasArea(glyphs.Intersection(*drawn.Clip)))
            continue;
        if (const float size = DrawnTypeSize(*label, layout); HasArea(glyphs) && size < SmallestType - TypeSlack)
            problems.push_back(fmt::format("{}: \"{}\" is drawn at {:.0f} units, below the smallest type ({:.0f})",
                                           where, label->Text(), size, SmallestType));
        if (HasArea(glyphs) && !Inside(glyphs, area))
            problems.push_back(fmt::format("{}: \"{}\" is cut at {}", where, label->Text(), Rounded(area)));
        if (auto over = DrawnOver(graphics, index, glyphs.Intersection(area), names))
            problems.push_back(fmt::format("{}: \"{}\" runs under {}", where, label->Text(), Describe(*over)));
    }
    for (auto& hidden : OpenedUnder())
        problems.push_back(std::move(hidden));
    // A control that covers the whole screen (a popup's dim, a full-screen catcher) may reach past it;
    // any other must lie on it whole, or part of it cannot be touched.
    for (const auto& control : LiveControls())
        if (!Inside(control.Bounds, screen) && !Inside(screen, control.Bounds))
            problems.push_back(fmt::format("{}: the control at {} lies outside the screen", Describe(*control.Object),
                                           Rounded(control.Bounds)));
    return problems;
}

std::vector<ShownElement> ScreenReader::LiveControls() const
{
    std::vector<ShownElement> controls;
    for (const auto& element : ShownElements())
        if (auto selectable = element.Object->GetComponent<Engine::Ui::Selectable>();
            selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable())
            controls.push_back(element);
    return controls;
}

Handle<SceneObject> ScreenReader::TopHit(Vector2 canvasPoint) const
{
    auto hits = _ui.RaycastAll(canvasPoint);
    return hits.empty() ? Handle<SceneObject>() : hits.front().Object;
}

} // namespace Playtest

#pragma once

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;
class TemplateTheme;
struct Sprite;

// How an attribute's text is read when its template loads; a value that does not read fails the load.
enum class AttributeKind
{
    // Taken as written (a text key, a name).
    Text,
    // A number, or the name of a theme size.
    Number,
    Integer,
    // "true" or "false".
    Bool,
    // A theme colour's name, #RRGGBB or #RRGGBBAA.
    Color,
    // Two numbers (or theme sizes) apart by white space: "120 40".
    Vector2,
    // A sprite's catalog address; the sprite is loaded with the template.
    Sprite,
    // One of the attribute's Choices.
    Choice,
};
ENGINE_ENUM_NAMES(AttributeKind, Text, Number, Integer, Bool, Color, Vector2, Sprite, Choice)

struct TemplateAttribute
{
    TemplateAttribute(std::string name, AttributeKind kind = AttributeKind::Text, bool required = false)
        : Name(std::move(name))
        , Kind(kind)
        , Required(required)
    {}
    // An attribute that takes one of `choices`.
    TemplateAttribute(std::string name, std::vector<std::string> choices, bool required = false)
        : Name(std::move(name))
        , Kind(AttributeKind::Choice)
        , Required(required)
        , Choices(std::move(choices))
    {}

    std::string Name;
    AttributeKind Kind = AttributeKind::Text;
    // A required attribute must be written on the element or given by its style.
    bool Required = false;
    std::vector<std::string> Choices;
};

class ElementContext;
struct TemplateValue;
using ElementFactory = std::function<void(ElementContext&)>;

// One kind of element that templates may use: its factory adds the components of one object.
struct TemplateElement
{
    std::string Name;
    ElementFactory Build;
    std::vector<TemplateAttribute> Attributes;

    const TemplateAttribute* FindAttribute(std::string_view name) const;
};

// The elements that templates are written in. The engine's UI and the game's kit register theirs at
// start, before the first template loads; the loader knows no element of its own but <Include>.
//
//     TemplateElements::Register("Label", &BuildLabel,
//                                {{"text", AttributeKind::Text}, {"size", AttributeKind::Number},
//                                 {"align", {"left", "center", "right"}}});
//
// Every element also takes name (the object's name), id (a reference of its template's view), active
// (false leaves the object inactive) and style (a theme style for the element; without one, the
// theme's style named "default" for the element applies when there is one); a template's root
// also takes view and presenter (registered classes, see TemplateClasses).
class TemplateElements final
{
public:
    static constexpr std::string_view DefaultStyle = "default";

    // Throws DuplicateKeyError for a name already registered, and ArgumentError for an attribute that
    // every element has anyway or that is listed twice.
    static void Register(std::string name, ElementFactory factory, std::vector<TemplateAttribute> attributes = {});
    // Runs `factory` after the registered element's own and lets it take `attributes` too, so that a
    // layer above the engine can give an engine element its own behaviour. Throws KeyNotFoundError for an
    // element not registered and ArgumentError as Register does.
    static void Extend(std::string_view name, ElementFactory factory, std::vector<TemplateAttribute> attributes = {});
    static const TemplateElement* Find(std::string_view name);
    static bool IsRegistered(std::string_view name) { return Find(name) != nullptr; }
    // The attributes that every element takes, and those that only a root takes.
    static bool IsCommonAttribute(std::string_view name);
    static bool IsRootAttribute(std::string_view name);
    // kind= and stack=: what a screen's root tells the bake of its place among the screens; the loader
    // takes them on a root and leaves them to the bake.
    static bool IsScreenAttribute(std::string_view name);
};

// What an element's factory is given while a template is built: the object it makes, the attributes
// as read at load (from the element, else from its style) and the theme. Reading an attribute that
// the element did not register, or as another kind, throws ArgumentError.
class ElementContext final
{
public:
    struct Values;

    ElementContext(const TemplateElement& element, const Values& values, const TemplateTheme& theme,
                   Handle<SceneObject> object, const std::string& file, int line);

    const TemplateElement& Element() const { return _element; }
    SceneObject& Object() const { return *_object; }
    const Handle<SceneObject>& ObjectHandle() const { return _object; }
    const TemplateTheme& Theme() const { return _theme; }

    bool Has(std::string_view attribute) const;
    std::string Text(std::string_view attribute, std::string_view fallback = {}) const;
    float Number(std::string_view attribute, float fallback = 0) const;
    int Integer(std::string_view attribute, int fallback = 0) const;
    bool Bool(std::string_view attribute, bool fallback = false) const;
    Engine::Color Color(std::string_view attribute, Engine::Color fallback = Engine::Color::White()) const;
    Engine::Vector2 Vector(std::string_view attribute, Engine::Vector2 fallback = {}) const;
    // None when the attribute is not given.
    std::shared_ptr<Sprite> SpriteOf(std::string_view attribute) const;
    std::string Choice(std::string_view attribute, std::string_view fallback = {}) const;

    // Where the element's children go: the object itself unless the factory names one that it built
    // under it, such as the body of a popup.
    const Handle<SceneObject>& ChildParent() const { return _childParent; }
    void SetChildParent(Handle<SceneObject> parent) { _childParent = std::move(parent); }

    // "file:line" of the element, for messages.
    std::string Where() const;
    // Throws TemplateError at the element's file and line.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const TemplateValue* Value(std::string_view attribute, AttributeKind kind) const;

    const TemplateElement& _element;
    const Values& _values;
    const TemplateTheme& _theme;
    Handle<SceneObject> _object;
    Handle<SceneObject> _childParent;
    const std::string& _file;
    int _line;
};

} // namespace Engine

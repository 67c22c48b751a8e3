/*
 * Keeps the table of elements that templates can use and gives an element's factory typed access
 * to its attributes. Register and Extend pass new attributes through CheckAttributes before they
 * touch the table, so a refused call changes nothing. During a build an ElementContext goes to the
 * element's Build function, and its typed getters go through Value, which checks the request
 * against the registration before it looks for a value. A wrong request throws ArgumentError,
 * while Fail reports a fault in the template as TemplateError.
 */
#include "engine/assets/TemplateElements.h"

#include "engine/assets/TemplateError.h"
#include "engine/assets/TemplateValue.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

namespace Engine {

namespace {

// Names in these three lists are reserved: CheckAttributes refuses them as an element's own, so
// that one name cannot have two meanings on an element.
constexpr std::array<std::string_view, 4> CommonAttributes{"name", "id", "active", "style"};
constexpr std::array<std::string_view, 2> RootAttributes{"view", "presenter"};
constexpr std::array<std::string_view, 2> ScreenAttributes{"kind", "stack"};

std::map<std::string, TemplateElement, std::less<>>& Registry()
{
    static std::map<std::string, TemplateElement, std::less<>> elements;
    return elements;
}

} // namespace

const TemplateAttribute* TemplateElement::FindAttribute(std::string_view name) const
{
    for (const auto& attribute : Attributes)
        if (attribute.Name == name)
            return &attribute;
    return nullptr;
}

namespace {

// `first` is the index of the first new attribute, but each new one is compared with everything
// before it. Extending an element of 3 attributes by 2 gives first = 3: index 3 is compared with 0
// to 2, and index 4 with 0 to 3, so clashes within the addition are caught too.
void CheckAttributes(std::string_view name, const std::vector<TemplateAttribute>& attributes, std::size_t first)
{
    for (std::size_t i = first; i < attributes.size(); ++i)
    {
        const auto& attribute = attributes[i];
        if (TemplateElements::IsCommonAttribute(attribute.Name) || TemplateElements::IsRootAttribute(attribute.Name) ||
            TemplateElements::IsScreenAttribute(attribute.Name))
            throw ArgumentError(
                fmt::format("<{}> cannot register '{}', which every element has", name, attribute.Name));
        for (std::size_t j = 0; j < i; ++j)
            if (attributes[j].Name == attribute.Name)
                throw ArgumentError(fmt::format("<{}> lists '{}' twice", name, attribute.Name));
        if (attribute.Kind == AttributeKind::Choice && attribute.Choices.empty())
            throw ArgumentError(fmt::format("<{}> gives '{}' no choices", name, attribute.Name));
    }
}

} // namespace

void TemplateElements::Register(std::string name, ElementFactory factory, std::vector<TemplateAttribute> attributes)
{
    if (name.empty() || name == "Include")
        throw ArgumentError(fmt::format("'{}' cannot name an element", name));
    if (!factory)
        throw ArgumentNullError("factory");
    CheckAttributes(name, attributes, 0);
    auto& registry = Registry();
    if (registry.contains(name))
        throw DuplicateKeyError(fmt::format("<{}> is already registered", name));
    // The call below moves name into the element, so the key is copied beforehand.
    auto key = name;
    registry.emplace(std::move(key), TemplateElement{std::move(name), std::move(factory), std::move(attributes)});
}

void TemplateElements::Extend(std::string_view name, ElementFactory factory, std::vector<TemplateAttribute> attributes)
{
    if (!factory)
        throw ArgumentNullError("factory");
    auto& registry = Registry();
    auto found = registry.find(name);
    if (found == registry.end())
        throw KeyNotFoundError(fmt::format("<{}> is not registered", name));
    auto& element = found->second;
    const std::size_t first = element.Attributes.size();
    // Works on a copy, because CheckAttributes may throw and the registered element must then keep
    // its old list.
    auto combined = element.Attributes;
    combined.insert(combined.end(), attributes.begin(), attributes.end());
    CheckAttributes(name, combined, first);
    element.Attributes = std::move(combined);
    // The old function moves into the new one, so extensions nest: after two calls a build runs
    // the element's own factory, then the first addition, then the second. They share one context,
    // so a later SetChildParent replaces an earlier one.
    element.Build = [own = std::move(element.Build), extra = std::move(factory)](ElementContext& context) {
        own(context);
        extra(context);
    };
}

const TemplateElement* TemplateElements::Find(std::string_view name)
{
    auto& registry = Registry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : &found->second;
}

bool TemplateElements::IsCommonAttribute(std::string_view name)
{
    return std::find(CommonAttributes.begin(), CommonAttributes.end(), name) != CommonAttributes.end();
}

bool TemplateElements::IsRootAttribute(std::string_view name)
{
    return std::find(RootAttributes.begin(), RootAttributes.end(), name) != RootAttributes.end();
}

bool TemplateElements::IsScreenAttribute(std::string_view name)
{
    return std::find(ScreenAttributes.begin(), ScreenAttributes.end(), name) != ScreenAttributes.end();
}

// Keeps references to element, values, theme and file, so these must outlive the context; the
// object's handle is held by value.
ElementContext::ElementContext(const TemplateElement& element, const Values& values, const TemplateTheme& theme,
                               Handle<SceneObject> object, const std::string& file, int line)
    : _element(element)
    , _values(values)
    , _theme(theme)
    , _object(std::move(object))
    , _file(file)
    , _line(line)
{}

// The kind is checked even when the attribute was not given, so a factory's wrong request shows
// whichever attributes the template writes. Null means not given. Kinds are not converted: an
// Integer attribute read through Number throws.
const TemplateValue* ElementContext::Value(std::string_view attribute, AttributeKind kind) const
{
    const auto* declared = _element.FindAttribute(attribute);
    if (!declared)
        throw ArgumentError(fmt::format("<{}> has no attribute '{}'", _element.Name, attribute));
    if (declared->Kind != kind)
        throw ArgumentError(fmt::format("'{}' of <{}> is a {}, not a {}", attribute, _element.Name,
                                        EnumToString(declared->Kind), EnumToString(kind)));
    auto found = _values.ByName.find(attribute);
    return found == _values.ByName.end() ? nullptr : &found->second;
}

bool ElementContext::Has(std::string_view attribute) const
{
    // Looks at the given values alone, so a name that the element never registered answers false
    // instead of throwing.
    return _values.ByName.contains(attribute);
}

std::string ElementContext::Text(std::string_view attribute, std::string_view fallback) const
{
    const auto* value = Value(attribute, AttributeKind::Text);
    return value ? value->Text : std::string(fallback);
}

float ElementContext::Number(std::string_view attribute, float fallback) const
{
    const auto* value = Value(attribute, AttributeKind::Number);
    // Tests the pointer and not the number, so a written 0 counts: a given 0 with a fallback of 24
    // yields 0.
    return value ? value->Number : fallback;
}

int ElementContext::Integer(std::string_view attribute, int fallback) const
{
    const auto* value = Value(attribute, AttributeKind::Integer);
    return value ? value->Integer : fallback;
}

bool ElementContext::Bool(std::string_view attribute, bool fallback) const
{
    const auto* value = Value(attribute, AttributeKind::Bool);
    return value ? value->Bool : fallback;
}

// Inside the class, Color names this method, so the parameter's type needs its qualifier; the
// return type stands before the class scope begins and does not.
Color ElementContext::Color(std::string_view attribute, Engine::Color fallback) const
{
    const auto* value = Value(attribute, AttributeKind::Color);
    return value ? value->Color : fallback;
}

Vector2 ElementContext::Vector(std::string_view attribute, Engine::Vector2 fallback) const
{
    const auto* value = Value(attribute, AttributeKind::Vector2);
    return value ? value->Vector : fallback;
}

std::shared_ptr<Sprite> ElementContext::SpriteOf(std::string_view attribute) const
{
    const auto* value = Value(attribute, AttributeKind::Sprite);
    return value ? value->Sprite : nullptr;
}

std::string ElementContext::Choice(std::string_view attribute, std::string_view fallback) const
{
    // A choice is stored as text but keeps its own kind, so Text throws for it. The fallback is
    // returned as passed, without a check against Choices.
    const auto* value = Value(attribute, AttributeKind::Choice);
    return value ? value->Text : std::string(fallback);
}

std::string ElementContext::Where() const
{
    return fmt::format("{}:{}", _file, _line);
}

void ElementContext::Fail(const std::string& message) const
{
    throw TemplateError(_file, _line, message);
}

} // namespace Engine

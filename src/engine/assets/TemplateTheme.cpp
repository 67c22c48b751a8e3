/*
 * Reads a theme's XML into named colours, sizes and element styles, and answers lookups on them.
 * Load passes a file's text to Parse, which fills the theme in document order and reports a fault
 * at the node that holds it. The finished theme is handed out as const, so pointers from FindStyle
 * stay valid as long as the theme lives. ReadColor and ReadNumber turn text into a value, trying
 * it as a theme name first and as a literal second.
 */
#include "engine/assets/TemplateTheme.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/TemplateError.h"
#include "engine/assets/XmlSource.h"
#include "engine/core/Numbers.h"

#include <fmt/format.h>

namespace Engine {

namespace {

std::string Required(const XmlSource& source, const pugi::xml_node& node, const char* attribute)
{
    const auto value = node.attribute(attribute);
    // pugixml gives an empty string, not null, for a missing attribute, so the dereference is
    // valid; an attribute written as "" fails like an absent one.
    if (!value || !*value.value())
        source.Fail(node, fmt::format("<{}> needs '{}'", node.name(), attribute));
    return value.value();
}

} // namespace

std::shared_ptr<const TemplateTheme> TemplateTheme::Load(const std::filesystem::path& file)
{
    std::error_code error;
    // A theme file is optional: without one the theme is empty, named lookups find nothing and
    // only literals can be read. With `error` passed, a failed check does not throw but counts as
    // a missing file.
    if (!std::filesystem::exists(file, error))
        return std::make_shared<TemplateTheme>();
    return Parse(ReadTextFile(file), file.string());
}

std::shared_ptr<const TemplateTheme> TemplateTheme::Parse(std::string_view xml, std::string file)
{
    const XmlSource source(std::string(xml), std::move(file));
    const auto root = source.Root();
    if (std::string_view(root.name()) != "Theme")
        source.Fail(root, fmt::format("a theme file holds <Theme>, not <{}>", root.name()));
    auto theme = std::make_shared<TemplateTheme>();
    for (const auto& node : root.children())
    {
        if (node.type() == pugi::node_comment)
            continue;
        if (node.type() != pugi::node_element)
            source.Fail(node, "a theme holds only <Color>, <Size> and <Style>");
        const std::string_view kind = node.name();
        if (kind == "Color")
        {
            auto name = Required(source, node, "name");
            // Parsed as a literal and not through ReadColor, so one theme colour cannot refer to
            // another by name.
            auto value = Color::TryParse(Required(source, node, "value"));
            if (!value)
                source.Fail(node, fmt::format("colour '{}' is not a colour", name));
            if (!theme->_colors.emplace(name, *value).second)
                source.Fail(node, fmt::format("colour '{}' is named twice", name));
        }
        else if (kind == "Size")
        {
            auto name = Required(source, node, "name");
            auto value = TryParseFloat(Required(source, node, "value"));
            if (!value)
                source.Fail(node, fmt::format("size '{}' is not a number", name));
            // emplace leaves an existing entry alone and reports false, which reveals the
            // duplicate. Sizes and colours have separate maps, so one name may serve in both.
            if (!theme->_sizes.emplace(name, *value).second)
                source.Fail(node, fmt::format("size '{}' is named twice", name));
        }
        else if (kind == "Style")
        {
            ThemeStyle style;
            style.Element = Required(source, node, "element");
            style.Name = Required(source, node, "name");
            // `file` was moved into source above, so the path is read back from there.
            style.File = source.File();
            style.Line = source.LineOf(node);
            // The pair must be unique, not the name alone: Label and Button may each have a style
            // named "default".
            if (theme->FindStyle(style.Element, style.Name))
                source.Fail(node, fmt::format("style '{}' of <{}> is named twice", style.Name, style.Element));
            for (const auto& attribute : node.attributes())
            {
                // These two identify the style; the rest is kept as unread text. A Label style
                // "body" with size="24" stores the single pair size and "24", and a bad value is
                // not noticed here.
                const std::string_view name = attribute.name();
                if (name != "element" && name != "name")
                    style.Attributes.emplace_back(name, attribute.value());
            }
            theme->_styles.push_back(std::move(style));
        }
        else
            source.Fail(node, fmt::format("a theme holds no <{}>", kind));
    }
    return theme;
}

std::optional<Color> TemplateTheme::FindColor(std::string_view name) const
{
    auto found = _colors.find(name);
    return found == _colors.end() ? std::nullopt : std::optional<Color>(found->second);
}

std::optional<float> TemplateTheme::FindSize(std::string_view name) const
{
    auto found = _sizes.find(name);
    return found == _sizes.end() ? std::nullopt : std::optional<float>(found->second);
}

const ThemeStyle* TemplateTheme::FindStyle(std::string_view element, std::string_view name) const
{
    for (const auto& style : _styles)
        if (style.Element == element && style.Name == name)
            return &style;
    return nullptr;
}

std::optional<Color> TemplateTheme::ReadColor(std::string_view text) const
{
    if (auto named = FindColor(text))
        return named;
    return Color::TryParse(text);
}

std::optional<float> TemplateTheme::ReadNumber(std::string_view text) const
{
    // A name wins over a literal. With a size "gap" of 60, the text "gap" gives 60, while "24"
    // goes on to TryParseFloat unless a size bears that name.
    if (auto named = FindSize(text))
        return named;
    return TryParseFloat(text);
}

} // namespace Engine

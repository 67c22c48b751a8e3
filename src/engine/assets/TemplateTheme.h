#pragma once

#include "engine/core/Color.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A named set of attribute values for one kind of element, which an element takes with style="name"
// for every attribute that it does not write itself: style="body" on a label, style="confirm" on a
// button.
struct ThemeStyle
{
    std::string Element;
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::string File;
    int Line = 0;
};

// The one theme of the templates: colours and sizes by name, and styles. A template's colour may be a
// theme colour's name, and any of its numbers a theme size's name, so that a change of measure is made
// once.
//
//     <Theme>
//       <Color name="ink" value="#14122e"/>
//       <Size name="margin" value="40"/>
//       <Style element="Label" name="body" size="48" color="white"/>
//     </Theme>
class TemplateTheme final
{
public:
    // An absent file is an empty theme; a damaged one throws TemplateError.
    static std::shared_ptr<const TemplateTheme> Load(const std::filesystem::path& file);
    static std::shared_ptr<const TemplateTheme> Parse(std::string_view xml, std::string file);

    std::optional<Color> FindColor(std::string_view name) const;
    std::optional<float> FindSize(std::string_view name) const;
    const ThemeStyle* FindStyle(std::string_view element, std::string_view name) const;

    // A theme colour's name or a colour as Color reads it (#RRGGBB, #RRGGBBAA, a few names).
    std::optional<Color> ReadColor(std::string_view text) const;
    // A theme size's name or a number.
    std::optional<float> ReadNumber(std::string_view text) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _sizes;
    std::vector<ThemeStyle> _styles;
};

} // namespace Engine

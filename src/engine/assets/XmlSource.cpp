/*
 * Parses a template's XML and turns places in it into line numbers, so that a failure is thrown
 * with its file, line and message.
 */
#include "engine/assets/XmlSource.h"

#include "engine/assets/TemplateError.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

TemplateError::TemplateError(std::string file, int line, const std::string& message)
    : AssetLoadError(fmt::format("{}:{}: {}", file, line, message))
    , _file(std::move(file))
    , _line(line)
{}

XmlSource::XmlSource(std::string text, std::string file)
    : _file(std::move(file))
    , _text(std::move(text))
{
    _lineStarts.push_back(0);
    for (std::size_t i = 0; i < _text.size(); ++i)
        if (_text[i] == '\n')
            _lineStarts.push_back(i + 1);
    const auto result = _document.load_buffer(_text.data(), _text.size(), pugi::parse_default | pugi::parse_comments);
    if (!result)
        throw TemplateError(_file, LineAt(result.offset), result.description());
    if (!Root())
        throw TemplateError(_file, 1, "the file holds no element");
}

int XmlSource::LineAt(std::ptrdiff_t offset) const
{
    const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    return static_cast<int>(std::upper_bound(_lineStarts.begin(), _lineStarts.end(), at) - _lineStarts.begin());
}

int XmlSource::LineOf(const pugi::xml_node& node) const
{
    return LineAt(node.offset_debug());
}

void XmlSource::Fail(const pugi::xml_node& node, const std::string& message) const
{
    throw TemplateError(_file, LineOf(node), message);
}

} // namespace Engine

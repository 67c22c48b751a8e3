#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One parsed XML file that can say on which line each of its elements stands. Throws TemplateError
// with the file and line when the text is not well-formed.
class XmlSource final
{
public:
    XmlSource(std::string text, std::string file);
    XmlSource(const XmlSource&) = delete;
    XmlSource& operator=(const XmlSource&) = delete;

    const std::string& File() const { return _file; }
    pugi::xml_node Root() const { return _document.document_element(); }
    int LineOf(const pugi::xml_node& node) const;
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& message) const;

private:
    int LineAt(std::ptrdiff_t offset) const;

    std::string _file;
    std::string _text;
    std::vector<std::size_t> _lineStarts;
    pugi::xml_document _document;
};

} // namespace Engine

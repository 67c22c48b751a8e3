#pragma once

#include "engine/assets/AssetCatalog.h"

#include <string>

namespace Engine {

// A template or theme file that cannot be used as written. The message starts with "file:line: ".
class TemplateError : public AssetLoadError
{
public:
    TemplateError(std::string file, int line, const std::string& message);

    const std::string& File() const { return _file; }
    int Line() const { return _line; }

private:
    std::string _file;
    int _line;
};

} // namespace Engine

#pragma once

#include <string>
#include <string_view>

namespace Quellmark {

// Texts for what start-up shows before, or without, the localization service: the service's text of
// a key while it is bound and knows the key, else the built-in Korean fallback.
class BootLocalization final
{
public:
    static constexpr std::string_view MissingMarker = "[MISSING:";

    static std::string Resolve(std::string_view key, std::string_view fallback);
};

} // namespace Quellmark

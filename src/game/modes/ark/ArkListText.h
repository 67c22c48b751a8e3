#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark::Modes {

// The lists inside Ark config texts: pieces separated by '|', each read trimmed and culture-free.
struct ArkListText final
{
    static constexpr char Separator = '|';

    // The trimmed pieces; none for an empty text.
    static std::vector<std::string_view> Split(std::string_view text);
    static std::optional<float> ReadFloat(std::string_view piece);
    static std::optional<std::int32_t> ReadInt(std::string_view piece);
};

} // namespace Quellmark::Modes

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

enum class UnitAttackDisplayKind : std::int32_t;
struct UnitAttackPreview;

// The attack value that unit screens show: a damage with its growth bonus in green, a mining range or
// an effect duration, and the key of the label beside it. The figures read the same in every language:
// thousands grouped with a comma, one decimal at most, with a point.
class UnitAttackTextBuilder final
{
public:
    static constexpr std::string_view BonusColorHex = "#00FF00";

    UnitAttackTextBuilder() = delete;

    static std::string BuildValue(const UnitAttackPreview& preview);
    // The text followed by " +bonus" in green when the bonus is at least 1.
    static std::string AppendBonus(std::string text, std::int32_t bonus);
    static std::string_view LabelKey(UnitAttackDisplayKind kind);
};

} // namespace Quellmark

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

// Evaluates the brace expressions of a level effect text over the in-battle upgrade level:
// "{2*upgrade+10}" reads 16 at level 3. Sums and products of whole numbers only; a group that does not
// read as one stays as written.
class LevelEffectDescriptionFormatter final
{
public:
    static constexpr std::string_view UpgradeToken = "upgrade";

    LevelEffectDescriptionFormatter() = delete;

    // The level counts as at least 1.
    static std::string Format(std::string_view text, std::int32_t upgradeLevel);
    // The value of an expression without its braces; none when it does not read.
    static std::optional<std::int32_t> TryEvaluate(std::string_view expression, std::int32_t level);
};

} // namespace Quellmark

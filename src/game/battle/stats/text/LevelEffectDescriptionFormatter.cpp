/*
 * Copies a text and puts a number in place of each brace group that evaluates. Format finds the
 * groups; TryEvaluate first writes the level over the token and drops spaces, then reads the
 * result as a sum of products. An empty optional tells Format to keep the group as written.
 */
#include "game/battle/stats/text/LevelEffectDescriptionFormatter.h"

#include <algorithm>

namespace Quellmark {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string LevelEffectDescriptionFormatter::Format(std::string_view text, std::int32_t upgradeLevel)
{
    if (text.find('{') == std::string_view::npos)
        return std::string(text);
    const std::int32_t level = std::max(upgradeLevel, 1);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '{')
        {
            result += text[i++];
            continue;
        }
        const auto close = text.find('}', i + 1);
        if (close == std::string_view::npos)
        {
            // Without a closing brace the rest is copied as it is, and the loop ends.
            result.append(text.substr(i));
            break;
        }
        const auto group = text.substr(i, close - i + 1);
        if (const auto value = TryEvaluate(text.substr(i + 1, close - i - 1), level))
            result += std::to_string(*value);
        else
            result.append(group);
        i = close + 1;
    }
    return result;
}

std::optional<std::int32_t> LevelEffectDescriptionFormatter::TryEvaluate(std::string_view expression,
                                                                         std::int32_t level)
{
    if (expression.empty())
        return std::nullopt;
    std::string expanded;
    const std::string levelText = std::to_string(level);
    for (std::size_t i = 0; i < expression.size();)
    {
        // The level goes in as digits, not as a value, so a product needs its asterisk: at level
        // 3, "2upgrade" becomes 23 and "2*upgrade" becomes 6.
        if (expression.substr(i, UpgradeToken.size()) == UpgradeToken)
        {
            expanded += levelText;
            i += UpgradeToken.size();
            continue;
        }
        if (expression[i] != ' ')
            expanded += expression[i];
        ++i;
    }

    // Terms joined by + and -, each a product of digit runs; the running sum is 32-bit, each product 64.
    // Overlong numbers wrap instead of faulting.
    std::uint32_t sum = 0;
    bool negative = false;
    std::size_t i = 0;
    while (true)
    {
        std::uint64_t product = 1;
        while (true)
        {
            const std::size_t start = i;
            std::uint64_t number = 0;
            while (i < expanded.size() && IsDigit(expanded[i]))
                number = number * 10 + static_cast<std::uint64_t>(expanded[i++] - '0');
            // A number is due at the start and after each operator, so "-5", "2**3" and "4+" all
            // fail here, as does an expression of spaces only.
            if (i == start)
                return std::nullopt;
            product *= number;
            if (i < expanded.size() && expanded[i] == '*')
            {
                ++i;
                continue;
            }
            break;
        }
        // Only the low 32 bits of a product are kept. Unsigned arithmetic makes wrapping well
        // defined, and the cast on return restores the sign: 3-5 wraps below zero and comes back
        // as -2.
        const auto term = static_cast<std::uint32_t>(product);
        sum = negative ? sum - term : sum + term;
        if (i == expanded.size())
            return static_cast<std::int32_t>(sum);
        if (expanded[i] != '+' && expanded[i] != '-')
            return std::nullopt;
        negative = expanded[i] == '-';
        ++i;
    }
}

} // namespace Quellmark

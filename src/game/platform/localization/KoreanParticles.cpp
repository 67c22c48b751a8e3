#include "game/platform/localization/KoreanParticles.h"

#include "engine/core/Error.h"

#include <array>
#include <optional>
#include <utility>

namespace Quellmark::KoreanParticles {

namespace {

struct ParticlePair
{
    std::string_view AfterConsonant;
    std::string_view AfterVowel;
};

constexpr std::array<ParticlePair, 4> Pairs{{
    {"을", "를"},
    {"이", "가"},
    {"은", "는"},
    {"과", "와"},
}};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The argument index of a placeholder body such as "0", "1:N0" or "0,-5:F1", or -1.
int IndexOf(std::string_view body)
{
    int index = -1;
    for (char c : body)
    {
        if (c == ',' || c == ':')
            break;
        if (c == ' ')
            continue;
        if (!IsDigit(c))
            return -1;
        index = (index < 0 ? 0 : index * 10) + (c - '0');
        if (index > 1000000)
            return -1;
    }
    return index;
}

// The pair written at the start of `text` ("을(를)" or "를(을)" and so on): its length and the pair.
const ParticlePair* PairAt(std::string_view text, std::size_t& length)
{
    for (const auto& pair : Pairs)
    {
        for (const auto& [first, second] :
             {std::pair{pair.AfterConsonant, pair.AfterVowel}, std::pair{pair.AfterVowel, pair.AfterConsonant}})
        {
            std::string written = std::string(first) + "(" + std::string(second) + ")";
            if (text.starts_with(written))
            {
                length = written.size();
                return &pair;
            }
        }
    }
    return nullptr;
}

// Whether a written number ends in a sound with a final consonant; none when the text ends in no digit.
std::optional<bool> NumberEndsInConsonant(std::string_view writtenNumber)
{
    if (writtenNumber.empty() || !IsDigit(writtenNumber.back()))
        return std::nullopt;
    // 영, 일, 삼, 육, 칠, 팔 end in a consonant, 이, 사, 오, 구 do not. A last 0 is either 영 or the
    // place of a round number (십, 백, 천, 만, 억 ...), each of which ends in a consonant too.
    switch (writtenNumber.back())
    {
    case '2':
    case '4':
    case '5':
    case '9': return false;
    default: return true;
    }
}

} // namespace

std::string ResolveAfterNumbers(std::string_view format, std::span<const Engine::FormatArg> args,
                                const Engine::NumberCulture& culture)
{
    std::string result;
    result.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c != '{')
        {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            result += "{{";
            i += 2;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos)
        {
            result.append(format.substr(i));
            break;
        }
        const std::string_view placeholder = format.substr(i, close - i + 1);
        result.append(placeholder);
        i = close + 1;

        std::size_t pairLength = 0;
        const ParticlePair* pair = PairAt(format.substr(i), pairLength);
        const int index = IndexOf(placeholder.substr(1, placeholder.size() - 2));
        if (!pair || index < 0 || static_cast<std::size_t>(index) >= args.size())
            continue;

        std::string written;
        try
        {
            written = Engine::FormatComposite(placeholder, args, culture);
        }
        catch (const Engine::FormatError&)
        {
            continue;
        }
        const auto kind = args[static_cast<std::size_t>(index)].ArgKind();
        const bool numeric = kind == Engine::FormatArg::Kind::Signed || kind == Engine::FormatArg::Kind::Unsigned ||
                             kind == Engine::FormatArg::Kind::Float || kind == Engine::FormatArg::Kind::Double ||
                             kind == Engine::FormatArg::Kind::Text;
        const auto consonant = NumberEndsInConsonant(written);
        if (!numeric || !consonant)
            continue;
        result.append(*consonant ? pair->AfterConsonant : pair->AfterVowel);
        i += pairLength;
    }
    return result;
}

} // namespace Quellmark::KoreanParticles

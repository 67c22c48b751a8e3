#include "game/platform/localization/KoreanParticles.h"

#include "engine/core/Error.h"
#include "engine/core/Utf8.h"

#include <array>
#include <optional>
#include <utility>

namespace Quellmark::KoreanParticles {

namespace {

// How a number read aloud in Korean ends: in a vowel, in ㄹ, or in any other consonant.
enum class FinalSound
{
    Vowel,
    Rieul,
    Consonant,
};

struct ParticlePair
{
    std::string_view AfterConsonant;
    std::string_view AfterVowel;
    // 으로 and 로 part at ㄹ: a word that ends in it takes 로, as one that ends in a vowel does.
    bool RieulTakesVowelForm = false;
};

constexpr std::array<ParticlePair, 5> Pairs{{
    {"을", "를"},
    {"이", "가"},
    {"은", "는"},
    {"과", "와"},
    {"으로", "로", true},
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

FinalSound DigitSound(char digit)
{
    // 일, 칠, 팔 end in ㄹ; 이, 사, 오, 구 in a vowel; 영, 삼, 육 in another consonant.
    switch (digit)
    {
    case '1':
    case '7':
    case '8': return FinalSound::Rieul;
    case '2':
    case '4':
    case '5':
    case '9': return FinalSound::Vowel;
    default: return FinalSound::Consonant;
    }
}

// How a written number, which ends in a digit, ends when it is read aloud. The digits after
// a decimal point are read one by one; a whole number that ends in zeros ends in the name of its last
// place: 십, 백, 천, then 만, 억 and 조 for each four places more (조 is the one that ends in a vowel).
std::optional<FinalSound> NumberFinalSound(std::string_view writtenNumber)
{
    if (writtenNumber.find('.') != std::string_view::npos || writtenNumber.back() != '0')
        return DigitSound(writtenNumber.back());
    std::size_t zeros = 0;
    bool nonZero = false;
    for (auto at = writtenNumber.rbegin(); at != writtenNumber.rend() && (IsDigit(*at) || *at == ','); ++at)
    {
        if (*at == ',')
            continue;
        if (*at != '0')
        {
            nonZero = true;
            break;
        }
        ++zeros;
    }
    if (!nonZero)
        return FinalSound::Consonant;
    const bool jo = zeros >= 12 && zeros < 16;
    return jo ? FinalSound::Vowel : FinalSound::Consonant;
}

// How a word ends that ends in a Hangul syllable, whose code tells its final consonant (none, ㄹ or
// another); none when it ends in any other character.
std::optional<FinalSound> SyllableFinalSound(std::string_view word)
{
    constexpr char32_t FirstSyllable = U'\uAC00';
    constexpr char32_t LastSyllable = U'\uD7A3';
    constexpr char32_t FinalsPerSyllable = 28;
    constexpr char32_t FinalRieul = 8;
    constexpr std::size_t SyllableBytes = 3;
    if (word.size() < SyllableBytes)
        return std::nullopt;
    const auto last = Engine::Utf8::Decode(word, word.size() - SyllableBytes);
    if (!last.IsValid || last.Length != SyllableBytes || last.CodePoint < FirstSyllable ||
        last.CodePoint > LastSyllable)
        return std::nullopt;
    const char32_t finalConsonant = (last.CodePoint - FirstSyllable) % FinalsPerSyllable;
    if (finalConsonant == 0)
        return FinalSound::Vowel;
    return finalConsonant == FinalRieul ? FinalSound::Rieul : FinalSound::Consonant;
}

std::optional<FinalSound> FinalSoundOf(std::string_view written)
{
    if (written.empty())
        return std::nullopt;
    if (IsDigit(written.back()))
        return NumberFinalSound(written);
    return SyllableFinalSound(written);
}

std::string_view FormOf(const ParticlePair& pair, FinalSound sound)
{
    const bool vowelForm = sound == FinalSound::Vowel || (sound == FinalSound::Rieul && pair.RieulTakesVowelForm);
    return vowelForm ? pair.AfterVowel : pair.AfterConsonant;
}

} // namespace

std::optional<ResolvedPair> PairAfter(std::string_view written, std::string_view text)
{
    std::size_t length = 0;
    const ParticlePair* pair = PairAt(text, length);
    if (!pair)
        return std::nullopt;
    const auto sound = FinalSoundOf(written);
    if (!sound)
        return std::nullopt;
    return ResolvedPair{FormOf(*pair, *sound), length};
}

std::string ResolveAfterValues(std::string_view format, std::span<const Engine::FormatArg> args,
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
        const int index = IndexOf(placeholder.substr(1, placeholder.size() - 2));
        if (!PairAt(format.substr(i), pairLength) || index < 0 || static_cast<std::size_t>(index) >= args.size())
            continue;
        const auto kind = args[static_cast<std::size_t>(index)].ArgKind();
        const bool known = kind == Engine::FormatArg::Kind::Signed || kind == Engine::FormatArg::Kind::Unsigned ||
                           kind == Engine::FormatArg::Kind::Float || kind == Engine::FormatArg::Kind::Double ||
                           kind == Engine::FormatArg::Kind::Text;
        if (!known)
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
        if (const auto resolved = PairAfter(written, format.substr(i)))
        {
            result.append(resolved->Form);
            i += resolved->Length;
        }
    }
    return result;
}

} // namespace Quellmark::KoreanParticles

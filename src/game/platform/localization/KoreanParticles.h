#pragma once

#include "engine/core/Format.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quellmark::KoreanParticles {

// A Korean text writes a particle whose form it cannot know in advance as a pair: "{0}을(를)", "{0}이(가)",
// "{0}은(는)", "{0}과(와)" or "{0}으로(로)" (either form first). When the value before such a pair is
// written as a number, the pair becomes the one form that the number takes as it is read aloud: the first
// (을, 이, 은, 과, 으로) after a number whose last sound is a consonant (1, 3, 6, 7, 8, 0 and the round
// numbers 십, 백, 천, 만, 억), the second (를, 가, 는, 와, 로) after 2, 4, 5 and 9; 으로 gives way to 로
// after ㄹ as well (1, 7, 8). Any other pair, and a pair after a value that is no number, stays as written.

struct ResolvedPair
{
    std::string_view Form;
    // The length of the pair as written, which the form takes the place of.
    std::size_t Length = 0;
};

// The pair at the start of `text`, after a value written `writtenNumber`, in the form that the number
// takes; none when `text` starts with no pair or the value is no number.
std::optional<ResolvedPair> PairAfterNumber(std::string_view writtenNumber, std::string_view text);

// Every pair of a format after a numeric argument, resolved; the result is still a format for the same
// arguments.
std::string ResolveAfterNumbers(std::string_view format, std::span<const Engine::FormatArg> args,
                                const Engine::NumberCulture& culture);

} // namespace Quellmark::KoreanParticles

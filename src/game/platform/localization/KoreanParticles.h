#pragma once

#include "engine/core/Format.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quellmark::KoreanParticles {

// A Korean text writes a particle whose form it cannot know in advance as a pair: "{0}을(를)", "{0}이(가)",
// "{0}은(는)", "{0}과(와)" or "{0}으로(로)" (either form first). When the value before such a pair is
// known, the pair becomes the one form that the value takes as it is read aloud: the first (을, 이, 은, 과,
// 으로) after a final consonant, the second (를, 가, 는, 와, 로) after a vowel; 으로 gives way to 로 after ㄹ
// as well. A number ends as it is read: in a consonant after 1, 3, 6, 7, 8, 0 and the round numbers 십, 백,
// 천, 만, 억 (ㄹ after 1, 7 and 8), in a vowel after 2, 4, 5 and 9. A word ends as its last Hangul syllable
// does, as a unit's or a term's name that fills the text. Any other pair, and a pair after a value that
// ends in neither a digit nor a Hangul syllable (a Latin name, a per cent sign), stays as written.

struct ResolvedPair
{
    std::string_view Form;
    // The length of the pair as written, which the form takes the place of.
    std::size_t Length = 0;
};

// The pair at the start of `text`, after a value written `written`, in the form that the value takes;
// none when `text` starts with no pair or the value's last sound is not known.
std::optional<ResolvedPair> PairAfter(std::string_view written, std::string_view text);

// Every pair of a format after a numeric or text argument, resolved; the result is still a format for
// the same arguments.
std::string ResolveAfterValues(std::string_view format, std::span<const Engine::FormatArg> args,
                               const Engine::NumberCulture& culture);

} // namespace Quellmark::KoreanParticles

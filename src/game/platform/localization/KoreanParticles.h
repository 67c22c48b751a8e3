#pragma once

#include "engine/core/Format.h"

#include <span>
#include <string>
#include <string_view>

namespace Quellmark::KoreanParticles {

// A Korean text writes a particle whose form it cannot know in advance as a pair: "{0}을(를)", "{0}이(가)",
// "{0}은(는)" or "{0}과(와)" (either form first). When the argument before such a pair is written as a
// number, the pair becomes the one form that the number takes as it is read aloud: the first (을, 이, 은,
// 과) after a number whose last sound ends in a consonant (1, 3, 6, 7, 8, 0 and every round number:
// 십, 백, 천, 만), the second (를, 가, 는, 와) after 2, 4, 5 and 9. Any other pair, and a pair after an
// argument that is no number, stays as written. The result is still a format for the same arguments.
std::string ResolveAfterNumbers(std::string_view format, std::span<const Engine::FormatArg> args,
                                const Engine::NumberCulture& culture);

} // namespace Quellmark::KoreanParticles

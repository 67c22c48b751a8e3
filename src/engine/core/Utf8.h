#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text helpers for UTF-8 strings. Wherever a count or a position is asked for, it is in characters
// (code points), never in bytes, so that a nickname limit or a cut with an ellipsis treats Korean and
// Latin text alike. A byte that is not part of valid UTF-8 counts as one character.
namespace Engine::Utf8 {

constexpr char32_t ReplacementCharacter = U'\uFFFD';

struct DecodedCharacter
{
    char32_t CodePoint;
    // Bytes taken, at least 1 while any are left.
    std::size_t Length;
    // False for a byte that starts no valid sequence; CodePoint is then the replacement character.
    bool IsValid;
};

// The character that starts at the byte offset. Overlong forms, surrogates and values past U+10FFFF
// are invalid.
DecodedCharacter Decode(std::string_view text, std::size_t offset);
// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF append the replacement.
void Append(std::string& out, char32_t codePoint);
std::string Encode(char32_t codePoint);
std::u32string ToCodePoints(std::string_view text);

std::size_t Length(std::string_view text);
// The byte offset at which the character of that index starts; the text's size past the end.
std::size_t ByteOffset(std::string_view text, std::size_t characterIndex);
// Up to `count` characters from `start`; positions past the end give less, or an empty text.
std::string_view Substring(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);
std::string_view Left(std::string_view text, std::size_t count);
// The text when it has at most `maxCharacters`; otherwise its start followed by the suffix, the two
// together `maxCharacters` long (shorter when the suffix alone is longer).
std::string Truncate(std::string_view text, std::size_t maxCharacters, std::string_view suffix = {});

bool IsValid(std::string_view text);
// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string Sanitize(std::string_view text);

// Case changes touch ASCII letters only.
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Below, equal to or above zero as a sorts before, with or after b, ASCII letters folded to lower case.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix, bool ignoreCase = false);
bool EndsWith(std::string_view text, std::string_view suffix, bool ignoreCase = false);

// Trimming removes Unicode white space (U+0009 to U+000D, space, U+0085, U+00A0, U+1680, U+2000 to
// U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsWhiteSpace(char32_t codePoint);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

enum class SplitOptions
{
    None,
    RemoveEmpty,
    // Each part trimmed, and the parts that are then empty removed.
    TrimAndRemoveEmpty,
};

// The parts between occurrences of the separator; an empty separator gives the text as one part.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
// Every occurrence replaced, scanning left to right. Throws ArgumentError for an empty `from`.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

} // namespace Engine::Utf8

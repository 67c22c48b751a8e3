/*
 * Walks, cuts, compares and splits UTF-8 text held as plain bytes. Decode is the base of
 * everything that counts characters: callers start at a byte offset, take one character and
 * advance by its Length. Malformed input does not stop such a walk, since a bad byte comes back as
 * one invalid character of length 1. Case folding, searching and splitting work on bytes directly.
 * Functions that return a string_view point into the caller's text, which must outlive the result.
 */
#include "engine/core/Utf8.h"

#include "engine/core/Error.h"

namespace Engine::Utf8 {
namespace {

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

DecodedCharacter Decode(std::string_view text, std::size_t offset)
{
    // Length 0 occurs only here, so a loop that advances by Length must test the offset against
    // the size first or it would never end.
    if (offset >= text.size())
        return {ReplacementCharacter, 0, false};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    // Only one byte is consumed on failure, so a good character after a broken lead is kept: E2 41
    // gives the replacement, then A.
    const DecodedCharacter invalid{ReplacementCharacter, 1, false};
    // Leads 0x80 to 0xC1 get length 0: continuation bytes, and C0 and C1, which could only begin
    // overlong two-byte forms. That is why the overlong test below covers just lengths 3 and 4.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || text.size() - offset < length)
        return invalid;
    // The mask keeps the payload bits of the lead, and each continuation byte adds six more. For
    // E2 82 AC the value goes 0x2, 0x82, 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0) != 0x80)
            return invalid;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF)
        return invalid;
    return {codePoint, length, true};
}

void Append(std::string& out, char32_t codePoint)
{
    // Substituted before the length is chosen, so the replacement takes the three-byte branch like
    // any other code point of its size.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = ReplacementCharacter;
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead, the low six bits 0x29 into the
        // continuation byte.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string Encode(char32_t codePoint)
{
    std::string out;
    Append(out, codePoint);
    return out;
}

std::u32string ToCodePoints(std::string_view text)
{
    std::u32string out;
    for (std::size_t at = 0; at < text.size();)
    {
        DecodedCharacter c = Decode(text, at);
        // An invalid byte adds one U+FFFD, so the result has as many elements as Length counts.
        out += c.CodePoint;
        at += c.Length;
    }
    return out;
}

std::size_t Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Decode(text, at).Length)
        ++count;
    return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t characterIndex)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < characterIndex && at < text.size(); ++i)
        at += Decode(text, at).Length;
    return at;
}

std::string_view Substring(std::string_view text, std::size_t start, std::size_t count)
{
    // ByteOffset never exceeds the text's size, so substr cannot throw for a start past the end.
    std::size_t begin = ByteOffset(text, start);
    std::string_view rest = text.substr(begin);
    if (count == std::string_view::npos)
        return rest;
    return rest.substr(0, ByteOffset(rest, count));
}

std::string_view Left(std::string_view text, std::size_t count)
{
    return text.substr(0, ByteOffset(text, count));
}

std::string Truncate(std::string_view text, std::size_t maxCharacters, std::string_view suffix)
{
    // The offset reaches the end exactly when the text fits, and the walk stops at the limit
    // instead of counting a long text in full.
    if (ByteOffset(text, maxCharacters) == text.size())
        return std::string(text);
    std::size_t suffixLength = Length(suffix);
    // Also keeps the subtraction below from wrapping. With the suffix "...", a limit of 2 gives
    // "..", while "Hello" with a limit of 4 gives "H...".
    if (suffixLength >= maxCharacters)
        return std::string(Left(suffix, maxCharacters));
    std::string out(Left(text, maxCharacters - suffixLength));
    out += suffix;
    return out;
}

bool IsValid(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();)
    {
        DecodedCharacter c = Decode(text, at);
        if (!c.IsValid)
            return false;
        at += c.Length;
    }
    return true;
}

std::string Sanitize(std::string_view text)
{
    std::string out;
    // Only a first estimate: each invalid byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        DecodedCharacter c = Decode(text, at);
        if (c.IsValid)
            out.append(text.substr(at, c.Length));
        else
            Append(out, ReplacementCharacter);
        at += c.Length;
    }
    return out;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = FoldAscii(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Folding never changes a text's length, so differing sizes settle the answer without a scan.
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b)
{
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i)
    {
        // Compared as unsigned, because a signed char would sort bytes from 0x80 up before ASCII.
        auto left = static_cast<unsigned char>(FoldAscii(a[i]));
        auto right = static_cast<unsigned char>(FoldAscii(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    // One text is a prefix of the other here, and the shorter sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWith(std::string_view text, std::string_view prefix, bool ignoreCase)
{
    if (prefix.size() > text.size())
        return false;
    std::string_view head = text.substr(0, prefix.size());
    return ignoreCase ? EqualsIgnoreCase(head, prefix) : head == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix, bool ignoreCase)
{
    if (suffix.size() > text.size())
        return false;
    std::string_view tail = text.substr(text.size() - suffix.size());
    return ignoreCase ? EqualsIgnoreCase(tail, suffix) : tail == suffix;
}

bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimStart(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size())
    {
        DecodedCharacter c = Decode(text, at);
        if (!c.IsValid || !IsWhiteSpace(c.CodePoint))
            break;
        at += c.Length;
    }
    return text.substr(at);
}

std::string_view TrimEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0)
    {
        // Step back to the start of the last character: past continuation bytes, at most three.
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        // Decoding forward confirms that the character ends exactly at the cut. For a space
        // followed by a stray 0x80, the step back lands on the space, whose length 1 falls short
        // of the end, so trimming stops and both bytes stay.
        DecodedCharacter c = Decode(text, start);
        if (!c.IsValid || start + c.Length != end || !IsWhiteSpace(c.CodePoint))
            break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text)
{
    return TrimEnd(TrimStart(text));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options)
{
    std::vector<std::string> parts;
    auto add = [&](std::string_view part) {
        // Trimmed before the emptiness test, so "a, ,b" split at "," gives two parts here but
        // three with RemoveEmpty.
        if (options == SplitOptions::TrimAndRemoveEmpty)
            part = Trim(part);
        if (part.empty() && options != SplitOptions::None)
            return;
        parts.emplace_back(part);
    };
    // An empty separator would be found at start every time, and the loop below would never
    // advance.
    if (separator.empty())
    {
        add(text);
        return parts;
    }
    std::size_t start = 0;
    while (true)
    {
        std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos)
        {
            // The tail is added even when empty: "a," gives "a" and "" under None.
            add(text.substr(start));
            return parts;
        }
        add(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty())
        throw ArgumentError("String cannot be of zero length. (Parameter 'oldValue')");
    std::string out;
    std::size_t start = 0;
    while (true)
    {
        std::size_t found = text.find(from, start);
        if (found == std::string_view::npos)
        {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, found - start));
        out.append(to);
        // The scan resumes after the match in the source, so inserted text is not searched again:
        // "a" to "aa" turns "aa" into "aaaa".
        start = found + from.size();
    }
}

} // namespace Engine::Utf8

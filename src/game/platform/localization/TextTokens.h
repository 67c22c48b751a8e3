#pragma once

#include <string>
#include <string_view>

namespace Quellmark::TextTokens {

// Fills a value that a text names rather than numbers, "{a}" or "{duration}", given as `token` with its
// braces. Every "{a}" becomes `value`; every "{a|one|other}" becomes the form of a count that `value`
// makes, the first when it reads as 1 and the last otherwise, as a numbered "{0|day|days}" does (the
// English and German texts write it beside the count, "{a} {a|enemy|enemies}"). A Korean particle pair
// right after the value, "{a}을(를)", becomes the one form that the value takes when it is a number.
void Fill(std::string& text, std::string_view token, std::string_view value);

} // namespace Quellmark::TextTokens

/*
 * Rewrites named tokens in a text in place, scanning from left to right. At each opening brace it
 * tries the plain token first, then a group of count forms with the same name, and otherwise moves
 * on one character. Text already written is skipped, so braces inside a value are not filled
 * again.
 */
#include "game/platform/localization/TextTokens.h"

#include "game/platform/localization/KoreanParticles.h"

namespace Quellmark::TextTokens {

namespace {

// The form of "{a|one|other}" at `at` for `value`, and the length of the group; 0 when no group of the
// token's name starts there.
std::size_t FormAt(const std::string& text, std::size_t at, std::string_view name, std::string_view value,
                   std::string_view& form)
{
    if (text.compare(at + 1, name.size(), name) != 0 || at + 1 + name.size() >= text.size() ||
        text[at + 1 + name.size()] != '|')
        return 0;
    // With value "1", "{a|enemy|enemies}" gives "enemy"; with "3" it gives "enemies". A group with
    // a single form gives that form for both.
    const std::size_t close = text.find('}', at);
    if (close == std::string::npos)
        return 0;
    const std::string_view forms = std::string_view(text).substr(at + name.size() + 2, close - at - name.size() - 2);
    form = value == "1" ? forms.substr(0, forms.find('|')) : forms.substr(forms.rfind('|') + 1);
    return close - at + 1;
}

} // namespace

void Fill(std::string& text, std::string_view token, std::string_view value)
{
    if (token.size() < 3 || token.front() != '{' || token.back() != '}')
        return;
    const std::string_view name = token.substr(1, token.size() - 2);
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at))
    {
        if (text.compare(at, token.size(), token) == 0)
        {
            std::string written(value);
            const auto pair = KoreanParticles::PairAfter(value, std::string_view(text).substr(at + token.size()));
            if (pair)
                written += pair->Form;
            text.replace(at, token.size() + (pair ? pair->Length : 0), written);
            at += written.size();
            continue;
        }
        std::string_view form;
        if (const std::size_t length = FormAt(text, at, name, value, form))
        {
            // The form is a view into the text that is about to change, so it is copied before the
            // replace.
            const std::string written(form);
            text.replace(at, length, written);
            at += written.size();
            continue;
        }
        ++at;
    }
}

} // namespace Quellmark::TextTokens

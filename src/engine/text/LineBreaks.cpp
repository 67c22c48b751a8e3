#include "engine/text/LineBreaks.h"

#include "engine/core/Utf8.h"

#include <hb.h>
#include <linebreak.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

bool IsLanguage(std::string_view languageTag, std::string_view language)
{
    return languageTag.substr(0, 2) == language &&
           (languageTag.size() == 2 || languageTag[2] == '-' || languageTag[2] == '_');
}

// Small kana and the long vowel mark, which Japanese never puts at the start of a line (the strict
// reading of the rules).
bool IsSmallKana(char32_t c)
{
    switch (c)
    {
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ゎ':
    case U'ゕ':
    case U'ゖ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ヮ':
    case U'ヵ':
    case U'ヶ':
    case U'ー':
    case U'ｰ': return true;
    default: return (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF6F);
    }
}

bool IsKatakana(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}

bool IsHiragana(char32_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309F);
}

// The pieces that ICU finds in a text: the phrases of Japanese (its line breaking's phrase rules), and
// the words of Japanese and of Chinese (its dictionaries).
enum class Pieces : std::uint8_t
{
    JapanesePhrases,
    JapaneseWords,
    ChineseWords,
};

// Where the pieces of a text begin and end: element i tells whether one ends before text[i]. Each
// thread keeps its breakers, since making one reads the rules and dictionaries anew.
void FindPieceEnds(std::u32string_view text, Pieces pieces, std::vector<bool>& ends)
{
    thread_local std::unique_ptr<icu::BreakIterator> breakers[3];
    auto& breaker = breakers[static_cast<std::size_t>(pieces)];
    ends.assign(text.size() + 1, false);
    if (!breaker)
    {
        UErrorCode status = U_ZERO_ERROR;
        switch (pieces)
        {
        case Pieces::JapanesePhrases:
            breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
            break;
        case Pieces::JapaneseWords:
            breaker.reset(icu::BreakIterator::createWordInstance(icu::Locale("ja"), status));
            break;
        case Pieces::ChineseWords:
            breaker.reset(icu::BreakIterator::createWordInstance(icu::Locale("zh_Hant"), status));
            break;
        }
        if (U_FAILURE(status))
            breaker.reset();
        if (!breaker)
        {
            // Without the library's data every place stays open, as the general rules alone have it.
            ends.assign(text.size() + 1, true);
            return;
        }
    }
    const auto units = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                                     static_cast<std::int32_t>(text.size()));
    breaker->setText(units);
    // The boundaries come in UTF-16 units, ascending; the characters are walked beside them.
    std::size_t character = 0;
    std::int32_t unit = 0;
    for (std::int32_t boundary = breaker->first(); boundary != icu::BreakIterator::DONE; boundary = breaker->next())
    {
        while (unit < boundary && character < text.size())
        {
            unit += text[character] > 0xFFFF ? 2 : 1;
            ++character;
        }
        if (unit == boundary)
            ends[character] = true;
    }
}

// A letter, mark or digit of any script: the characters that make up a word.
bool IsWordCharacter(hb_unicode_funcs_t* unicode, char32_t codePoint)
{
    switch (hb_unicode_general_category(unicode, codePoint))
    {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER: return true;
    default: return false;
    }
}

// The full-width brackets that open a phrase.
bool IsOpeningBracket(char32_t c)
{
    return std::u32string_view(U"（「『【〔〈《").find(c) != std::u32string_view::npos;
}

bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// The words given end no piece inside them; in Chinese, whose pieces are words, each is one of its own.
void KeepWordsWhole(std::u32string_view text, const LineBreakWords& words, bool endsWords, std::vector<bool>& ends)
{
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t length = words.LongestAt(text, at);
        if (length == 0)
        {
            ++at;
            continue;
        }
        for (std::size_t i = at + 1; i < at + length; ++i)
            ends[i] = false;
        if (endsWords)
            ends[at] = ends[at + length] = true;
        at += length;
    }
}

} // namespace

void LineBreakWords::Set(const std::vector<std::string>& words)
{
    _byFirst.clear();
    for (const auto& word : words)
    {
        std::u32string codePoints = Utf8::ToCodePoints(word);
        if (codePoints.size() < 2)
            continue;
        auto& list = _byFirst[codePoints.front()];
        if (std::find(list.begin(), list.end(), codePoints) == list.end())
            list.push_back(std::move(codePoints));
    }
    for (auto& [first, list] : _byFirst)
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
}

std::size_t LineBreakWords::LongestAt(std::u32string_view text, std::size_t at) const
{
    const auto found = _byFirst.find(text[at]);
    if (found == _byFirst.end())
        return 0;
    for (const auto& word : found->second)
        if (text.substr(at, word.size()) == word)
            return word.size();
    return 0;
}

std::vector<LineBreak> FindLineBreaks(std::u32string_view text, std::string_view languageTag,
                                      const LineBreakWords* words)
{
    std::vector<LineBreak> breaks;
    FindLineBreaks(text, languageTag, breaks, words);
    return breaks;
}

void FindLineBreaks(std::u32string_view text, std::string_view languageTag, std::vector<LineBreak>& breaks,
                    const LineBreakWords* words)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });

    breaks.assign(text.size(), LineBreak::None);
    if (text.empty())
        return;
    // The language tags are short enough to stay within the string itself.
    const std::string language(languageTag);
    // The rules' own answers are written over the list itself (a byte each) and read back as each is
    // turned into ours.
    static_assert(sizeof(LineBreak) == sizeof(char));
    char* raw = reinterpret_cast<char*>(breaks.data());
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), language.c_str(), raw);

    bool korean = IsLanguage(languageTag, "ko");
    bool japanese = IsLanguage(languageTag, "ja");
    bool chinese = IsLanguage(languageTag, "zh");
    thread_local std::vector<bool> phraseEnds;
    thread_local std::vector<bool> wordEnds;
    if (japanese)
    {
        FindPieceEnds(text, Pieces::JapanesePhrases, phraseEnds);
        FindPieceEnds(text, Pieces::JapaneseWords, wordEnds);
    }
    else if (chinese)
        FindPieceEnds(text, Pieces::ChineseWords, phraseEnds);
    if ((japanese || chinese) && words && !words->Empty())
        KeepWordsWhole(text, *words, chinese, phraseEnds);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char own = raw[i];
        breaks[i] = own == LINEBREAK_MUSTBREAK    ? LineBreak::Mandatory
                    : own == LINEBREAK_ALLOWBREAK ? LineBreak::Allowed
                                                  : LineBreak::None;
        // An opening bracket begins a phrase of its own, even after a per cent sign ("+10%（ランクごと").
        if ((japanese || chinese) && breaks[i] == LineBreak::None && i + 1 < text.size() &&
            IsOpeningBracket(text[i + 1]) && !IsOpeningBracket(text[i]) && text[i] != U'\n')
            breaks[i] = LineBreak::Allowed;
        if (breaks[i] != LineBreak::Allowed || i + 1 >= text.size())
            continue;
        if (korean && IsWordCharacter(unicode, text[i]) && IsWordCharacter(unicode, text[i + 1]))
            breaks[i] = LineBreak::None;
        // Japanese and Chinese break between phrases or words alone, and Japanese never inside a katakana
        // word; the general rules still keep closing marks off the start and opening ones off the end.
        // A katakana word opens only where the dictionary ends one of the words it is made of
        // ("ミッション|パス"), and that only for a word wider than the line.
        if (japanese && IsSmallKana(text[i + 1]))
            breaks[i] = LineBreak::None;

        // A number keeps the unit or counter that follows it, "0.3秒", "3個".
        else if ((japanese || chinese) && IsDigit(text[i]) && IsKanji(text[i + 1]))
            breaks[i] = LineBreak::None;
        else if (japanese && IsKatakana(text[i]) && IsKatakana(text[i + 1]))
            breaks[i] = wordEnds[i + 1] ? LineBreak::InsidePhrase : LineBreak::None;
        // The phrase rules guess, and now and then end a phrase inside a word: a kanji or a katakana word
        // keeps the kana that follow it ("挑もう", "バトルでは", "ランクごとに"), which end its word or
        // join it to its particle.
        else if ((japanese || chinese) && !phraseEnds[i + 1])
            breaks[i] = LineBreak::InsidePhrase;
        else if (japanese && (IsKanji(text[i]) || IsKatakana(text[i])) && IsHiragana(text[i + 1]))
            breaks[i] = LineBreak::InsidePhrase;
    }
    // The phrase rules also take the "しょう" of a polite ending for a word of its own ("しま|しょう"); the
    // ending stays whole, and a phrase too wide for its line opens before it.
    if (japanese)
        for (std::u32string_view ending : {std::u32string_view(U"しましょう"), std::u32string_view(U"ましょう")})
            for (std::size_t at = text.find(ending); at != std::u32string_view::npos; at = text.find(ending, at + 1))
                for (std::size_t i = at; i + 1 < at + ending.size(); ++i)
                    breaks[i] = LineBreak::None;
    // The rules end every text with a mandatory break; the end of a text is not a line break.
    breaks.back() = text.back() == U'\n' ? LineBreak::Mandatory : LineBreak::None;
}

} // namespace Engine

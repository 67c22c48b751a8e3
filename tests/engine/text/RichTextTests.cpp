/*
 * Checks the rich text parser by flattening each parsed document into one string and comparing
 * that with an expected one. Describe walks the elements in order and writes a mark only where the
 * style changes, so the result doesn't depend on how the parser split a run of equal style. The
 * decoding test reads the elements themselves, because the flat form writes characters beyond
 * ASCII as numbers.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::RichTextElement;
using Engine::RichTextSize;

// The document written out flat: printed text as it stands, every style change as [b], [#rrggbbaa],
// [size 50], [size 70%], [link id], sprites as {name} and line breaks as |.
std::string Describe(const Engine::RichTextDocument& document)
{
    std::string out;
    Engine::RichTextStyle previous;
    // Writes the difference from the style before and then remembers the new one. A nested colour
    // that closes falls back to the outer one: when green ends inside red, [#ff0000ff] is written
    // again, not [/color].
    auto changeTo = [&](const Engine::RichTextStyle& style) {
        if (style.Bold != previous.Bold)
            out += style.Bold ? "[b]" : "[/b]";
        if (style.Color != previous.Color)
        {
            if (style.Color)
            {
                char hex[16];
                // The cast to int truncates, so the added half rounds to the nearest step: a
                // channel that came back as 127.99 still prints as 80, not 7f. Eleven characters
                // and the terminator fit the 16 bytes.
                std::snprintf(hex, sizeof hex, "[#%02x%02x%02x%02x]", int(style.Color->R * 255 + 0.5f),
                              int(style.Color->G * 255 + 0.5f), int(style.Color->B * 255 + 0.5f),
                              int(style.Color->A * 255 + 0.5f));
                out += hex;
            }
            else
            {
                out += "[/color]";
            }
        }
        if (!(style.Size == previous.Size))
        {
            if (style.Size.Kind == RichTextSize::Unit::Label)
                out += "[/size]";
            else
                out += "[size " + std::to_string(int(style.Size.Value)) +
                       (style.Size.Kind == RichTextSize::Unit::Percent ? "%]" : "]");
        }
        // A negative Link means no link; otherwise it is an index into the document's LinkIds.
        if (style.Link != previous.Link)
            out += style.Link >= 0 ? "[link " + document.LinkIds[std::size_t(style.Link)] + "]" : "[/link]";
        previous = style;
    };
    for (const auto& element : document.Elements)
    {
        changeTo(element.Style);
        switch (element.Type)
        {
        case RichTextElement::Kind::Text:
            // The number after U+ is decimal, so ä would come out as U+228.
            for (char32_t c : element.Text)
                out += c < 0x80 ? std::string(1, char(c)) : "U+" + std::to_string(std::uint32_t(c));
            break;
        case RichTextElement::Kind::Sprite: out += "{" + element.SpriteName + "}"; break;
        case RichTextElement::Kind::LineBreak: out += "|"; break;
        }
    }
    // Going back to the default style closes whatever the last element left open, so a yellow y
    // without its closing tag still ends in [/color].
    changeTo({});
    return out;
}

struct ParseCase
{
    const char* Markup;
    const char* Expected;
};

class RichTextParse : public testing::TestWithParam<ParseCase>
{};

TEST_P(RichTextParse, ReadsTagsAndPrintsEverythingElse)
{
    EXPECT_EQ(Describe(Engine::ParseRichText(GetParam().Markup)), GetParam().Expected) << GetParam().Markup;
}

// In <<b>> the first bracket opens no tag and prints, <b> switches bold on, and the last bracket
// prints in bold, which gives <[b]>[/b]. Bold nests: of two open <b> tags the first </b> closes
// only the inner one, so y stays bold.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"plain", "plain"}, ParseCase{"<b>bold</b> not", "[b]bold[/b] not"},
        ParseCase{"<B>caps</B>", "[b]caps[/b]"}, ParseCase{"<b><b>x</b>y</b>z", "[b]xy[/b]z"},
        ParseCase{"a<br>b\nc", "a|b|c"}, ParseCase{"a\r\nb\tc", "a|b c"},
        ParseCase{"<color=#FF8000>o</color>", "[#ff8000ff]o[/color]"},
        ParseCase{"<color=#ff800080>o</color>", "[#ff800080]o[/color]"},
        ParseCase{"<color=red>r<color=#00FF00>g</color>r</color>", "[#ff0000ff]r[#00ff00ff]g[#ff0000ff]r[/color]"},
        ParseCase{"<color=\"yellow\">y", "[#ffff00ff]y[/color]"},
        ParseCase{"<size=50>big</size>", "[size 50]big[/size]"},
        ParseCase{"<size=70%>small</size>", "[size 70%]small[/size]"},
        ParseCase{"<sprite name=\"icon mineral\">12", "{icon mineral}12"},
        ParseCase{"<sprite name=icon_gas>", "{icon_gas}"},
        ParseCase{"<link=\"burn\">Burn</link>!", "[link burn]Burn[/link]!"},
        ParseCase{"<link=id>x</link>", "[link id]x[/link]"},
        // Closing what is not open is still markup: it disappears and changes nothing.
        ParseCase{"</b></color></size></link>x", "x"},
        // Stray brackets, unknown tags, bad values and unterminated tags print as written.
        ParseCase{"1 < 2 > 0", "1 < 2 > 0"}, ParseCase{"<<b>>", "<[b]>[/b]"}, ParseCase{"<unknown>", "<unknown>"},
        ParseCase{"<b", "<b"}, ParseCase{"a <color=#12345>x", "a <color=#12345>x"},
        ParseCase{"<color=#GGGGGG>", "<color=#GGGGGG>"}, ParseCase{"<color=nocolor>", "<color=nocolor>"},
        ParseCase{"<size=0>", "<size=0>"}, ParseCase{"<size=-5>", "<size=-5>"}, ParseCase{"<size=abc>", "<size=abc>"},
        ParseCase{"<size>", "<size>"}, ParseCase{"<sprite>", "<sprite>"},
        ParseCase{"<sprite name=\"a b>", "<sprite name=\"a b>"}, ParseCase{"<sprite name=\"\">", "<sprite name=\"\">"},
        ParseCase{"<b x>", "<b x>"}, ParseCase{"<br/>", "<br/>"}, ParseCase{"<link=\"a>b\">", "<link=\"a>b\">"},
        ParseCase{"</unknown>", "</unknown>"}, ParseCase{"<>", "<>"}, ParseCase{"a<", "a<"}));

TEST(RichText, TagsSwitchedOffPrintEverything)
{
    // The line feed is no tag, so it still becomes a line break here.
    EXPECT_EQ(Describe(Engine::ParseRichText("<b>hi</b><sprite name=x>\nok", false)), "<b>hi</b><sprite name=x>|ok");
}

TEST(RichText, DecodesUtf8AndReplacesBrokenBytes)
{
    // The bytes C3 A4 are a whole ä. FF can't start a character, and E2 82 is a three-byte
    // character cut short; each of these three bytes gives one U+FFFD, all within the same text
    // element.
    auto document = Engine::ParseRichText("가\xC3\xA4\xFF\xE2\x82");
    ASSERT_EQ(document.Elements.size(), 1u);
    EXPECT_EQ(document.Elements[0].Text, std::u32string(U"가ä\uFFFD\uFFFD\uFFFD"));
}

TEST(RichText, LinksKeepTheirIdsInOrder)
{
    // Closing the inner link returns to the outer one, so z carries link a again without a second
    // entry in LinkIds.
    auto document = Engine::ParseRichText("<link=\"a\">x<link=b>y</link>z</link>w");
    ASSERT_EQ(document.LinkIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Describe(document), "[link a]x[link b]y[link a]z[/link]w");
}

} // namespace

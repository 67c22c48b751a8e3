/*
 * Checks how bracketed markers in a text turn into coloured links to glossary rows. The fixture
 * binds a small table of rows through MainInstaller and resets the provider around each test,
 * because the provider is used through static calls and would carry state from one test to the
 * next. Its Convert helper joins the two halves: GlossaryMarkup finds the markers and asks a
 * callback, which passes each token to GlossaryProvider and returns a name and a term id, or
 * nothing. The body text test needs no table.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/TutorialConfigs.h"
#include "game/ui/kit/glossary/GlossaryMarkup.h"
#include "game/ui/kit/glossary/GlossaryProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {
namespace {

using Quellmark::GlossaryConfig;
using Quellmark::GlossaryMarkup;
using Quellmark::GlossaryProvider;
using Quellmark::Language;
using Tavrik::Services::MainInstaller;

GlossaryConfig Row(std::int32_t id, std::string termId, std::string nameEn, std::string nameJa = {})
{
    GlossaryConfig row;
    row.Id = id;
    row.TermId = std::move(termId);
    row.NameEn = std::move(nameEn);
    row.NameJa = std::move(nameJa);
    // Reads the name from the row, since the parameter has been moved from by now. The lookup by
    // term id below relies on this text: "Burn" gives "About Burn".
    row.DescEn = "About " + row.NameEn;
    return row;
}

GlossaryConfig KoreanRow(std::int32_t id, std::string termId, std::string nameKo)
{
    // The term id serves as the English name too, so it is copied into both places. That name is
    // what shows if the Korean one is not used.
    GlossaryConfig row = Row(id, termId, termId);
    row.NameKo = std::move(nameKo);
    return row;
}

class GlossaryTest : public ::testing::Test
{
protected:
    GlossaryTest()
    {
        // Rows are keyed by id, and their order matters. Rows 2 and 3 share the name "Stun" across
        // two languages, row 4 has a name but no term id, and the Korean names end in a consonant
        // (5), a vowel (6) and the consonant ㄹ (7).
        configs->AddConfigs<GlossaryConfig>([](const GlossaryConfig& row) { return row.Id; },
                                            std::vector{Row(1, "Burn", "Burn", "火傷"), Row(2, "Stun", "Stun"),
                                                        Row(3, "Slow", "Slow", "Stun"), Row(4, "", "Nameless"),
                                                        KoreanRow(5, "Steampack", "스팀팩"),
                                                        KoreanRow(6, "Frenzy", "광기"), KoreanRow(7, "Rail", "레일")});
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        // Comes after the binding, so whatever the provider reads next comes from this table and
        // not from the one of an earlier test.
        GlossaryProvider::ResetForTests();
    }
    ~GlossaryTest() override
    {
        // The provider lets go of its state before the services it was read from are cleaned away.
        GlossaryProvider::ResetForTests();
        MainInstaller::Clean();
    }

    static std::string Convert(std::string_view raw, Language language = Language::En)
    {
        // The callback keeps the two classes apart: the markup code sees only a display text and a
        // term id. An empty result tells it to leave the marker as written.
        return GlossaryMarkup::Convert(raw, language, [](std::string_view token, Language in) {
            auto found = GlossaryProvider::TryResolveMarker(token, in);
            return found ? std::optional(GlossaryMarkup::ResolvedMarker{found->DisplayText, found->TermId})
                         : std::nullopt;
        });
    }

    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
};

TEST_F(GlossaryTest, AMarkerOfAKnownTermBecomesAnOrangeLinkToItsRow)
{
    // The lower-case token still finds the row, and both link and text take the row's own
    // spelling, "Burn".
    EXPECT_EQ(Convert("Sets foes on [burn] fire"),
              "Sets foes on <link=\"Burn\"><color=#FF8C00>Burn</color></link> fire");
    // The term id shows the name in the language; the link keeps the row's id.
    EXPECT_EQ(Convert("[Burn]", Language::Ja), "<link=\"Burn\"><color=#FF8C00>火傷</color></link>");
    // Spaces inside the brackets are ignored in the lookup and do not reach the output. Two
    // markers of one term are each converted.
    EXPECT_EQ(Convert("[ Stun ] twice [Stun]"), "<link=\"Stun\"><color=#FF8C00>Stun</color></link> twice "
                                                "<link=\"Stun\"><color=#FF8C00>Stun</color></link>");
}

TEST_F(GlossaryTest, WhatNamesNoTermStaysAsWritten)
{
    // Each text must come back unchanged. In the fifth a link that is already there keeps the
    // known [Burn] behind it from being converted; in the last the token includes the tags and so
    // matches no name.
    const std::vector<std::string> unchanged = {
        "no markers at all",
        "an open [Burn without its end",
        "an empty [] and a blank [   ]",
        "an unknown [Frost]",
        "already linked <link=\"x\">here</link> and [Burn]",
        "a marker with a tag inside [<b>Burn</b>]",
    };
    for (const auto& text : unchanged)
        EXPECT_EQ(Convert(text), text) << text;
    // A bracket inside a tag is copied; the marker after the tag is converted.
    EXPECT_EQ(Convert("<sprite name=\"[Burn]\"> [Burn]"),
              "<sprite name=\"[Burn]\"> <link=\"Burn\"><color=#FF8C00>Burn</color></link>");
    // With a second opening bracket before the closing one only the inner marker is tried.
    EXPECT_EQ(Convert("[[Burn]"), "[<link=\"Burn\"><color=#FF8C00>Burn</color></link>");
}

// The particle pair after a marker takes the form that the term's name ends in; after a name of no
// Hangul, such as the English one that a row without a Korean name falls back to, it stays a pair.
TEST_F(GlossaryTest, AKoreanParticleAfterAMarkerTakesTheFormOfTheTermsName)
{
    // Takes id and name apart because they differ for the Korean rows: the link holds "Steampack"
    // while the text shows 스팀팩.
    auto link = [](std::string_view id, std::string_view name) {
        return "<link=\"" + std::string(id) + "\"><color=#FF8C00>" + std::string(name) + "</color></link>";
    };
    struct Case
    {
        // The view refers to a string literal and stays valid; the expected text is put together
        // at run time and so has to be owned.
        std::string_view Raw;
        std::string Converted;
    };
    // 스팀팩 ends in a consonant and takes 을, 과 and 으로; 광기 ends in a vowel and takes 를 and 가. 레일 ends
    // in ㄹ, which takes 로 just as a vowel does. A pair is left alone when a space parts it from
    // the marker, and a single particle is not corrected.
    const Case cases[] = {
        {"토치가 [Steampack]을(를) 얻습니다.", "토치가 " + link("Steampack", "스팀팩") + "을 얻습니다."},
        {"[Frenzy]을(를)", link("Frenzy", "광기") + "를"},
        {"[Frenzy]이(가) [Steampack]과(와)", link("Frenzy", "광기") + "가 " + link("Steampack", "스팀팩") + "과"},
        {"[Rail]으로(로)", link("Rail", "레일") + "로"},
        {"[Steampack]으로(로)", link("Steampack", "스팀팩") + "으로"},
        {"[Burn]을(를)", link("Burn", "Burn") + "을(를)"},
        {"[Steampack] 을(를)", link("Steampack", "스팀팩") + " 을(를)"},
        {"[Steampack]을", link("Steampack", "스팀팩") + "을"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.Raw, Language::Ko), c.Converted) << c.Raw;
}

// In Japanese "stun" fits row 2 by its term id and row 3 by its Japanese name. Row 2 stands first
// in the table and keeps it.
TEST_F(GlossaryTest, ANameResolvesOnlyInItsOwnLanguageAndTheFirstRowKeepsASharedName)
{
    // "Stun" is the English name of row 2 and the Japanese name of row 3.
    EXPECT_EQ(GlossaryProvider::TryResolveMarker("stun", Language::Ja)->TermId, "Stun");
    EXPECT_EQ(GlossaryProvider::TryResolveMarker("火傷", Language::Ja)->TermId, "Burn");
    // The same token as above fails in English: names of other languages are not searched.
    EXPECT_FALSE(GlossaryProvider::TryResolveMarker("火傷", Language::En));
    // A language without its own name falls back to the English one.
    EXPECT_EQ(GlossaryProvider::TryResolveMarker("Stun", Language::De)->DisplayText, "Stun");
    // Row 4 has the name but no term id, so a link would have nothing to point to.
    EXPECT_FALSE(GlossaryProvider::TryResolveMarker("Nameless", Language::En));
    // An empty token must not match the empty term id of row 4.
    EXPECT_FALSE(GlossaryProvider::TryResolveMarker("", Language::En));
    // The lookup by term id ignores case as well.
    EXPECT_EQ(GlossaryProvider::TryGetByTermId("BURN")->DescEn, "About Burn");
}

TEST(GlossaryBodyTextTests, TheNameLeadsInTheHighlightColour)
{
    // The break stands only between two parts that are both there. Without a description the name
    // ends the text, and without a name the description comes back plain, with no colour tag.
    EXPECT_EQ(GlossaryMarkup::BodyText("Burn", "Hurts."), "<color=#FF8C00>Burn</color><br>Hurts.");
    EXPECT_EQ(GlossaryMarkup::BodyText("Burn", ""), "<color=#FF8C00>Burn</color>");
    EXPECT_EQ(GlossaryMarkup::BodyText("", "Hurts."), "Hurts.");
}

} // namespace
} // namespace Testing

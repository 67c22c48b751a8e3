/*
 * Checks how tutorial table rows become the steps a tutorial plays. The payload tests parse the
 * key=value text of a row and read typed values back with defaults. The provider tests hand rows,
 * speaker rows and an optional localization to the constructor, then ask for a sequence by name
 * and inspect the resulting list. Rows go in deliberately unsorted, misspelled or half filled, so
 * the checks pin the sorting, skipping and defaulting rules.
 */
#include "game/meta/tutorial/TutorialSequenceProvider.h"
#include "game/meta/tutorial/TutorialStepPayload.h"
#include "game/meta/tutorial/TutorialStepTypes.h"

#include "engine/core/Log.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using P = TutorialStepPayload;

TutorialSequenceConfig Row(std::int32_t id, std::string sequence, std::int32_t order, std::string type)
{
    TutorialSequenceConfig row;
    row.Id = id;
    row.SequenceId = std::move(sequence);
    row.Order = order;
    row.Type = std::move(type);
    return row;
}

TEST(TutorialStepPayloadTest, ReadsPairsListsAndBooleansAsWritten)
{
    // An entry splits at its first equals sign, so a keeps 1=2. Blank entries are dropped, b
    // without a sign counts as absent, and c= is present with an empty value, which beats the
    // default. Keys and values are trimmed. In the list both comma and bar separate, while x and
    // the empty item fall out.
    const auto map = P::Parse("a=1=2; ;b;c=; Slot = Unit ;list=101, 102|x,,103");
    EXPECT_EQ(P::GetString(&map, "a"), "1=2");
    EXPECT_EQ(P::GetString(&map, "c", "none"), "");
    EXPECT_EQ(P::GetString(&map, "b", "none"), "none");
    EXPECT_EQ(P::GetString(&map, "slot"), "Unit");
    EXPECT_EQ(P::GetIntArray(&map, "list"), (std::vector<std::int32_t>{101, 102, 103}));

    // Keys differing only in case are one key, and the later entry wins.
    const auto later = P::Parse("k=1;K=2");
    EXPECT_EQ(P::GetInt(&later, "k"), 2);

    // The default here is true, so v=0 is the case that must really be read; yes merely falls back
    // to the default.
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, bool>>{{"v=1", true}, {"v=0", false}, {"v=TRUE", true}, {"v=yes", true}})
    {
        const auto values = P::Parse(text);
        EXPECT_EQ(P::GetBool(&values, "v", true), expected) << text;
    }
    // The same text with the opposite default returns false, which proves yes is not read as a
    // boolean.
    const auto no = P::Parse("v=yes");
    EXPECT_FALSE(P::GetBool(&no, "v", false));
    EXPECT_EQ(P::GetFloat(nullptr, "remaining", 4.0f), 4.0f);
}

TEST(TutorialSequenceProviderTest, OrdersEachSequenceAndFindsItIgnoringCase)
{
    // The orders arrive as 3, 1, 2 with another sequence's row in between, and one type name is in
    // lower case.
    TutorialSequenceProvider provider({Row(1, "TutorialA", 3, "HideOverlays"), Row(2, "TutorialA", 1, "dialogue"),
                                       Row(3, "Other", 1, "ResumeWave"), Row(4, "TutorialA", 2, "WaitSeconds")},
                                      {}, nullptr);
    const auto& steps = provider.GetSteps("tutoriala");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Type, TutorialStepType::Dialogue);
    EXPECT_EQ(steps[1].Type, TutorialStepType::WaitSeconds);
    EXPECT_EQ(steps[2].Type, TutorialStepType::HideOverlays);
    // Both spellings must reach the same stored list, not an equal copy, so the reference taken
    // above still refers to it.
    EXPECT_EQ(&provider.GetSteps("TutorialA"), &steps);
    EXPECT_TRUE(provider.GetSteps("").empty());
    EXPECT_TRUE(provider.GetSteps("Nowhere").empty());
}

TEST(TutorialStepTypeTest, TheUnusedNumberStaysWithoutAName)
{
    EXPECT_FALSE(Engine::EnumName(static_cast<TutorialStepType>(3)));
    EXPECT_EQ(Engine::EnumName(TutorialStepType::WaitSeconds), "WaitSeconds");
}

TEST(TutorialSequenceProviderTest, SkipsRowsOfNoStepTypeAndWarnsOnlyForNamesItDoesNotKnow)
{
    std::vector<std::string> warnings;
    // The sink is installed before the provider is built, so warnings raised while it reads the
    // rows are caught.
    Engine::ScopedLogSink sink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    // Blink is unknown and warns with its row Id. The text 3 is the nameless number, so its row is
    // dropped silently. WaitSignal alone becomes a step.
    TutorialSequenceProvider provider({Row(7, "S", 1, "Blink"), Row(8, "S", 2, "3"), Row(9, "S", 3, "WaitSignal")}, {},
                                      nullptr);
    ASSERT_EQ(provider.GetSteps("S").size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Unknown TutorialStepType 'Blink' (row Id=7)"), std::string::npos);
}

TEST(TutorialSequenceProviderTest, BuildsStepFieldsWithTheirDefaults)
{
    // These rows all share order 1, so the checks below also rely on equal orders keeping the
    // order they were given in.
    auto highlight = [](float padding, std::string shape) {
        auto row = Row(1, "S", 1, "Highlight");
        row.HighlightPadding = padding;
        row.HighlightShape = std::move(shape);
        return row;
    };
    auto pause = Row(4, "S", 4, "PauseWaveAt");
    pause.Payload = "remaining=12.5";
    // Seconds is written in front of the payload as remaining, so 4 and waveIndex=3 give
    // remaining=4;waveIndex=3.
    auto pauseByIndex = Row(5, "S", 5, "PauseWaveAt");
    pauseByIndex.Seconds = 4;
    pauseByIndex.Payload = "waveIndex=3";
    // A signal in the row's own column wins over unlockSignal in its payload.
    auto lock = Row(6, "S", 6, "LockWaveAdvance");
    lock.SignalId = "Tutorial.Unit.Summoned";
    lock.Payload = "unlockSignal=Other";
    TutorialSequenceProvider provider(
        {highlight(0, ""), highlight(-5, "circle"), highlight(8, "Nothing"), pause, pauseByIndex, lock}, {}, nullptr);
    const auto& steps = provider.GetSteps("S");
    ASSERT_EQ(steps.size(), 6u);
    // A padding of zero or below becomes 20, while 8 is kept. An empty or unknown shape name
    // becomes the rounded rectangle, and circle matches whatever its case.
    EXPECT_EQ(steps[0].HighlightPadding, 20);
    EXPECT_EQ(steps[0].Shape, HighlightShape::RoundedRectangle);
    EXPECT_EQ(steps[1].HighlightPadding, 20);
    EXPECT_EQ(steps[1].Shape, HighlightShape::Circle);
    EXPECT_EQ(steps[2].HighlightPadding, 8);
    EXPECT_EQ(steps[2].Shape, HighlightShape::RoundedRectangle);
    EXPECT_EQ(steps[3].Payload, "remaining=12.5");
    EXPECT_EQ(steps[4].Payload, "remaining=4;waveIndex=3");
    EXPECT_EQ(steps[5].SignalId, "Tutorial.Unit.Summoned");
}

TEST(TutorialSequenceProviderTest, LocalizesLinesAndTheirSpeakers)
{
    Testing::FakeLocalization localization;
    localization.Texts = {{"line.key", "Hello"}, {"speaker.key", "Pip"}};
    auto known = Row(1, "S", 1, "Dialogue");
    known.TextKey = "line.key";
    known.Text = "fallback";
    known.SpeakerId = "GUIDE";
    known.PauseGame = true;
    known.Payload = "dialogAnchor=top";
    // With no text key the plain text is used. A speaker without a row keeps its id but gets an
    // empty name.
    auto unknown = Row(2, "S", 2, "Dialogue");
    unknown.Text = "plain";
    unknown.SpeakerId = "stranger";
    // The speaker's key has a text, so the name is Pip rather than the Guide written in the row,
    // and GUIDE still finds guide.
    TutorialSequenceProvider provider({known, unknown}, {{1, "guide", "Guide", "speaker.key"}}, &localization);
    const auto& steps = provider.GetSteps("S");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].DialogLine.Text, "Hello");
    EXPECT_EQ(steps[0].DialogLine.SpeakerName, "Pip");
    EXPECT_TRUE(steps[0].DialogLine.PauseGame);
    EXPECT_EQ(steps[0].DialogLine.Anchor, TutorialDialogAnchor::Top);
    EXPECT_EQ(steps[1].DialogLine.Text, "plain");
    EXPECT_EQ(steps[1].DialogLine.SpeakerName, "");
    EXPECT_EQ(steps[1].DialogLine.SpeakerId, "stranger");
    EXPECT_TRUE(provider.TryGetSpeaker("Guide").has_value());
    EXPECT_FALSE(provider.TryGetSpeaker("").has_value());
}

} // namespace
} // namespace Quellmark

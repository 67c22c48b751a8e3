/*
 * Row types for the glossary, the tutorial steps and their speakers. Each row pairs a TypeName
 * with a Describe template that hands a visitor its fields one by one, each under a text key. The
 * visitor alone decides whether values flow into the row or out of it, so one listing can serve
 * both directions. Apart from the language choice in GlossaryConfig the rows hold no logic, and
 * their fields start at zero, false or empty text until something fills them.
 */
#pragma once

#include "game/data/configs/LocalizationConfigs.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// A game term.
struct GlossaryConfig
{
    static constexpr std::string_view TypeName = "GlossaryConfig";
    std::int32_t Id = 0;
    std::string TermId;
    std::string NameKo;
    std::string NameEn;
    std::string NameJa;
    std::string NameZhTW;
    std::string NameDe;
    std::string DescKo;
    std::string DescEn;
    std::string DescJa;
    std::string DescZhTW;
    std::string DescDe;
    std::string Note;

    // The text of the language's column: Ko, Ja, ZhTW or De, and En for En and any other value; an
    // empty text falls back to the English one.
    static const std::string& Localize(Language language, const std::string& ko, const std::string& en,
                                       const std::string& ja, const std::string& zhTW, const std::string& de);
    // Gives a reference to text picked from this row's own columns, so it must not be used after
    // the row is gone.
    const std::string& GetName(Language language) const
    {
        return Localize(language, NameKo, NameEn, NameJa, NameZhTW, NameDe);
    }
    // Falls back on its own, apart from the name: with NameDe filled and DescDe empty, a German
    // player gets the German name above the English description.
    const std::string& GetDescription(Language language) const
    {
        return Localize(language, DescKo, DescEn, DescJa, DescZhTW, DescDe);
    }

    // Not const, because the visitor receives the members themselves and may write to them. The
    // quoted keys are separate from the member names: renaming a member changes nothing for the
    // visitor, while changing a key changes what it sees.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("TermId", TermId);
        v("NameKo", NameKo);
        v("NameEn", NameEn);
        v("NameJa", NameJa);
        v("NameZhTW", NameZhTW);
        v("NameDe", NameDe);
        v("DescKo", DescKo);
        v("DescEn", DescEn);
        v("DescJa", DescJa);
        v("DescZhTW", DescZhTW);
        v("DescDe", DescDe);
        v("Note", Note);
    }
};

// One step of a tutorial sequence, fields in order.
struct TutorialSequenceConfig
{
    static constexpr std::string_view TypeName = "TutorialSequenceConfig";
    std::int32_t Id = 0;
    std::string SequenceId;
    std::int32_t Order = 0;
    std::string Type;
    std::string TargetId;
    std::string SignalId;
    std::string FlagId;
    float Seconds = 0;
    std::string Text;
    std::string TextKey;
    std::string SpeakerId;
    bool PauseGame = false;
    bool DimBackground = false;
    float PointerOffsetX = 0;
    float PointerOffsetY = 0;
    std::string HighlightShape;
    float HighlightPadding = 0;
    std::string Payload;

    // Type and HighlightShape pass through as free text rather than enums, so an unknown word is
    // accepted here and has to be handled where the step is used.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SequenceId", SequenceId);
        v("Order", Order);
        v("Type", Type);
        v("TargetId", TargetId);
        v("SignalId", SignalId);
        v("FlagId", FlagId);
        v("Seconds", Seconds);
        v("Text", Text);
        v("TextKey", TextKey);
        v("SpeakerId", SpeakerId);
        v("PauseGame", PauseGame);
        v("DimBackground", DimBackground);
        v("PointerOffsetX", PointerOffsetX);
        v("PointerOffsetY", PointerOffsetY);
        v("HighlightShape", HighlightShape);
        v("HighlightPadding", HighlightPadding);
        v("Payload", Payload);
    }
};

// A speaker of dialogue lines.
struct TutorialSpeakerConfig
{
    static constexpr std::string_view TypeName = "TutorialSpeakerConfig";
    std::int32_t Id = 0;
    std::string Key;
    std::string DisplayName;
    std::string DisplayNameKey;

    // Both the plain name and its key are visited; nothing here chooses between them.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Key", Key);
        v("DisplayName", DisplayName);
        v("DisplayNameKey", DisplayNameKey);
    }
};

} // namespace Quellmark

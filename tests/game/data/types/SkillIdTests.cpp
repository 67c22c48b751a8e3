/*
 * Covers the small value types that name skills, elements, ranks and rewards, mainly their
 * conversions to numbers, strings and keys and back. A SkillId has several such forms (config id,
 * grid index, element id), and the tests fix which of them reject bad input with an error, which
 * return no value and which let it through. Stored numbers are part of the contract, so gaps in
 * the enumerations are checked as well.
 */
#include "engine/core/Color.h"
#include "engine/core/Error.h"
#include "engine/core/Record.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/data/types/EnemyTypes.h"
#include "game/data/types/HordeProgressEntries.h"
#include "game/data/types/InGameQuestCounters.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/RankTypeExtensions.h"
#include "game/data/types/SkillId.h"
#include "game/data/types/SkillResearchTypes.h"
#include "game/data/types/UnitTypes.h"
#include "game/data/types/UnitVfxKeys.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace {

using namespace Quellmark;

// Compares the whole message, so a change of wording fails the test. An exception of another type
// is not caught here and fails the test on its own.
void ExpectArgumentError(const std::function<void()>& call, const std::string& message)
{
    try
    {
        call();
        // Reached only when the call returned without throwing.
        ADD_FAILURE() << "expected an error: " << message;
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_EQ(error.what(), message);
    }
}

TEST(SkillIdTest, ConfigIdsCarryElementAndGrade)
{
    // The hundreds are the element and the rest the grade: 103 is element 1 with grade 3.
    EXPECT_EQ(SkillId::FromConfigId(103), (SkillId{ElementType::Fire, 3}));
    EXPECT_EQ((SkillId{ElementType::Thunder, 6}).ToConfigId(), 306);
    // The element is not checked.
    EXPECT_EQ(SkillId::FromConfigId(402), (SkillId{ElementType::Physical, 2}));
    // The grade is checked, unlike the element: 107 leaves 7, which is above 6.
    ExpectArgumentError([] { SkillId::FromConfigId(107); },
                        "Grade must be between 1 and 6. Got: 7 (Parameter 'grade')");
    ExpectArgumentError([] { SkillId::Create(ElementType::Ice, 0); },
                        "Grade must be between 1 and 6. Got: 0 (Parameter 'grade')");
}

TEST(SkillIdTest, GridIndexRoundTripsOverAllCells)
{
    for (std::int32_t i = 0; i < SkillId::TotalCells; ++i)
        EXPECT_EQ(SkillId::FromGridIndex(i).ToGridIndex(), i);
    // Six cells per element, with grades counted from 0: 2 * 6 + 5 = 17, the last cell.
    EXPECT_EQ((SkillId{ElementType::Thunder, 6}).ToGridIndex(), 17);
    EXPECT_EQ(SkillId::FromGridIndex(6), (SkillId{ElementType::Ice, 1}));
    // An element that is not a skill element has index -1, so -1 * 6 + 2 = -4. No error is raised,
    // so a caller must check before using the result as an index.
    EXPECT_EQ((SkillId{ElementType::Void, 3}).ToGridIndex(), -4);
    ExpectArgumentError([] { SkillId::FromGridIndex(18); },
                        "Grid index must be between 0 and 17. Got: 18 (Parameter 'index')");
    ExpectArgumentError([] { SkillId::FromGridIndex(-1); },
                        "Grid index must be between 0 and 17. Got: -1 (Parameter 'index')");
}

TEST(SkillIdTest, NextGradeStopsAtTheTop)
{
    EXPECT_EQ((SkillId{ElementType::Ice, 5}).NextGrade(), (SkillId{ElementType::Ice, 6}));
    EXPECT_FALSE((SkillId{ElementType::Fire, 6}).NextGrade());
    // A grade already past the top also has no next one. The braces build an id without checking
    // its grade, which is how 9 gets in.
    EXPECT_FALSE((SkillId{ElementType::Fire, 9}).NextGrade());
}

TEST(SkillIdTest, ElementIdsNameOnlySkillElementsExactly)
{
    EXPECT_EQ(SkillId::TryFromElementId("Ice", 2), (SkillId{ElementType::Ice, 2}));
    // Refused in turn: an element that has no skills, wrong case, an empty name, a grade on either
    // side of the range, and a number in place of a name.
    for (auto [id, grade] : std::vector<std::pair<std::string_view, int>>{
             {"Void", 2}, {"ice", 2}, {"", 2}, {"Ice", 7}, {"Ice", 0}, {"2", 2}})
        EXPECT_FALSE(SkillId::TryFromElementId(id, grade)) << id << " " << grade;
    EXPECT_EQ((SkillId{ElementType::Thunder, 1}).ToElementId(), "Thunder");
    // A number without a name gives an empty string, not an error.
    EXPECT_EQ((SkillId{static_cast<ElementType>(40), 1}).ToElementId(), "");
}

TEST(SkillIdTest, NamesKeysAndColoursFollowTheGrade)
{
    EXPECT_EQ((SkillId{ElementType::Fire, 3}).ToString(), "Fire Lv.3");
    EXPECT_EQ(SkillId::GetGradeNameKey(6), LocalizationKeys::SkillGradeMythic);
    EXPECT_EQ((SkillId{ElementType::Ice, 1}).ToGradeNameKey(), LocalizationKeys::SkillGradeCommon);
    EXPECT_EQ(SkillId::GetGradeColor(2), Engine::Color::FromBytes(150, 193, 95));
    ExpectArgumentError([] { SkillId::GetGradeNameKey(7); },
                        "Grade must be between 1 and 6. Got: 7 (Parameter 'grade')");
    ExpectArgumentError([] { SkillId::GetGradeColor(0); }, "Grade must be between 1 and 6. Got: 0 (Parameter 'grade')");
}

TEST(SkillIdTest, EqualIdsHashAlike)
{
    std::unordered_set<SkillId> ids;
    for (std::int32_t i = 0; i < SkillId::TotalCells; ++i)
        ids.insert(SkillId::FromGridIndex(i));
    // 305 is Thunder 5, already in the set as cell 16, so the size stays at 18 only if equal ids
    // hash alike.
    ids.insert(SkillId::FromConfigId(305));
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_NE((SkillId{ElementType::Fire, 2}), (SkillId{ElementType::Ice, 2}));
}

TEST(ElementTypeTest, SkillElementsAndLookups)
{
    EXPECT_EQ(ToSkillIndex(ElementType::Thunder), 2);
    EXPECT_EQ(ToSkillIndex(ElementType::Physical), -1);
    EXPECT_EQ(FromSkillIndex(1), ElementType::Ice);
    // None matches nothing, not even itself, so this is not plain equality.
    EXPECT_FALSE(Matches(ElementType::None, ElementType::None));
    EXPECT_TRUE(Matches(ElementType::Fire, ElementType::Fire));
    EXPECT_FALSE(Matches(ElementType::Fire, ElementType::Ice));
    // The icon's name does not follow the element's name, so it cannot be built from it.
    EXPECT_EQ(ToIconAddressable(ElementType::Thunder), "icon_volt");
    EXPECT_EQ(ToLocalizationKey(ElementType::Physical), LocalizationKeys::UiElementPhysical);
    // Void has a trait colour although it is not a skill element, so the two questions must be
    // asked separately.
    EXPECT_EQ(TryGetTraitColor(ElementType::Void), Engine::Color::FromBytes(115, 81, 152));
    // None and a number outside the named elements are treated alike: each lookup returns no
    // value.
    for (auto element : {ElementType::None, static_cast<ElementType>(7)})
    {
        EXPECT_FALSE(IsSkillElement(element));
        EXPECT_FALSE(ToIconAddressable(element));
        EXPECT_FALSE(ToLocalizationKey(element));
        EXPECT_FALSE(TryGetTraitColor(element));
    }
}

TEST(RankTypeTest, ServerStringDefaultsToSeason)
{
    EXPECT_EQ(ToServerString(RankType::Total), "TOTAL");
    EXPECT_EQ(ToServerString(RankType::Best), "BEST");
    EXPECT_EQ(ToServerString(RankType::Season), "SEASON");
    // An unknown rank falls back to the season string.
    EXPECT_EQ(ToServerString(static_cast<RankType>(5)), "SEASON");
}

TEST(EnumerationTest, GapsStayGapsInStoredNumbersAndNames)
{
    // These numbers must stay unnamed: renumbering to close a gap would change the meaning of
    // values already stored.
    EXPECT_FALSE(Engine::EnumName(static_cast<StageRewardType>(9)));
    EXPECT_FALSE(Engine::EnumName(static_cast<FloatingTextStyle>(6)));
    EXPECT_EQ(Engine::EnumName(StageRewardType::ResonanceStone), "ResonanceStone");
    EXPECT_EQ(static_cast<int>(StageRewardType::LuckyMinionTicket), 22);
    EXPECT_EQ(Engine::EnumName(static_cast<TraitEffectType>(101)), "TorchFireZoneAttached");
    EXPECT_EQ(Engine::EnumName(InGameUpgradeKind::ElementType), "ElementType");
    // A stored number without a name survives a round trip.
    auto read = Engine::ParseRecord<std::vector<StageRewardType>>("[9,22]");
    EXPECT_EQ(Engine::ToJsonText(read), "[9,22]");
}

} // namespace

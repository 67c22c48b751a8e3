/*
 * Checks how card texts get their glossary terms and sub-skill details. The service is made with a
 * callback that stands for the detail writer: it records each request and then answers, answers
 * with nothing or throws, as the test's flags say. Some card ids have a sub-skill set in the
 * service's own table; for others it is read from the card's effect columns.
 */
#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/modes/ark/texts/ArkCardFormulaService.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quellmark::Modes {
namespace {

ArkCardConfig Card(std::int32_t id, std::string types = "", std::string values = "")
{
    ArkCardConfig card;
    card.Id = id;
    card.TargetUnitId = 4;
    card.DescriptionKey = "ark_card." + std::to_string(id) + ".desc";
    card.EffectTypes = std::move(types);
    card.EffectValues = std::move(values);
    return card;
}

class ArkCardFormulaServiceTest : public ::testing::Test
{
protected:
    ArkCardFormulaServiceTest() { localization.Texts["unit_sub_skill.4003.name"] = "Icicle Burst"; }

    ArkCardFormulaService Make()
    {
        // The callback captures the fixture, so the flags can be flipped after the service is
        // made.
        return ArkCardFormulaService(&localization, &configs, [this](const UnitLevelEffectConfig& effect) {
            // Recorded before the throw, so failed requests count too.
            asked.push_back(effect);
            if (failing)
                throw std::runtime_error("no template");
            return emptyDetail ? std::string() : "detail of " + std::to_string(effect.SubSkillId);
        });
    }

    ::Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    std::vector<UnitLevelEffectConfig> asked;
    bool failing = false;
    bool emptyDetail = false;
};

TEST_F(ArkCardFormulaServiceTest, ATableCardAddsItsTermAndTheDescriptionStaysAsItIs)
{
    auto texts = Make();
    std::vector<GlossaryRuntimeTerm> terms;
    // The card has no effects of its own here, so sub-skill 4003 can only come from the table.
    EXPECT_EQ(texts.BuildCardDescription(Card(104232), "Snowbee gains [icicle].", &terms), "Snowbee gains [icicle].");
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].TermId, "icicle");
    EXPECT_EQ(terms[0].Description, "detail of 4003");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].UnitId, 4);
    EXPECT_EQ(asked[0].SubSkillId, 4003);
    EXPECT_EQ(asked[0].DescriptionKey, "ark_card.104232.desc");

    // Without a term list nothing is built; a card outside the table adds no term, whatever it grants.
    EXPECT_EQ(texts.BuildCardDescription(Card(104232), "text", nullptr), "text");
    EXPECT_EQ(texts.BuildCardDescription(Card(999, "UnitGrantSubSkill", "2003"), "", &terms), "");
    EXPECT_EQ(terms.size(), 1u);
    // Still one request: neither the call without a list nor the card outside the table reached
    // the callback.
    EXPECT_EQ(asked.size(), 1u);

    // A detail that fails or is empty leaves the term out and the description stands.
    failing = true;
    // The exception stays inside the service, and the caller gets its text back.
    EXPECT_EQ(texts.BuildCardDescription(Card(101131), "torch", &terms), "torch");
    failing = false;
    emptyDetail = true;
    EXPECT_EQ(texts.BuildCardDescription(Card(101131), "torch", &terms), "torch");
    EXPECT_EQ(terms.size(), 1u);
    EXPECT_FALSE(texts.TryBuildSubSkillDetail(Card(101131)));
}

TEST_F(ArkCardFormulaServiceTest, ACardOutsideTheTableNamesItsSubSkillByItsFirstGrant)
{
    auto texts = Make();
    // Types and values pair up by position: the grant is second, so it takes " 4003.0 ", trimmed
    // and read as the whole id 4003.
    auto granted = texts.TryBuildSubSkillDetail(Card(555, "CommonIncreaseDamage|UnitGrantSubSkill", "10| 4003.0 "));
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->SubSkillName, "Icicle Burst");
    EXPECT_EQ(granted->Detail, "detail of 4003");
    // A value that cannot be read is passed over, and the next grant is used.
    EXPECT_EQ(texts.TryBuildSubSkillDetail(Card(556, "UnitGrantSubSkill|UnitGrantSubSkill", "x|2003"))->Detail,
              "detail of 2003");
    // A 0 can be read, so it counts as the first grant. It names no sub-skill, and the search does
    // not go on to 2003.
    EXPECT_FALSE(texts.TryBuildSubSkillDetail(Card(557, "UnitGrantSubSkill|UnitGrantSubSkill", "0|2003")));
    EXPECT_FALSE(texts.TryBuildSubSkillDetail(Card(558, "CommonIncreaseDamage", "10")));
    // A table card needs no effect columns to get its detail.
    EXPECT_EQ(texts.TryBuildSubSkillDetail(Card(102222))->Detail, "detail of 2012");
}

} // namespace
} // namespace Quellmark::Modes

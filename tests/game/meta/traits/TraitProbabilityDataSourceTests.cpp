/*
 * Checks the trait probability list against tables built in memory. A stub trait service hands the
 * data source a grade weight table, the fixture supplies the config provider and a fake
 * localization, and each test builds a fresh source on top of them. The weights decide each
 * grade's chance, the registered traits decide how many rows share it, and the localization
 * decides the labels. Every test that builds a weight table sets up its log guard first, because
 * missing or partial weight rows log an error during construction.
 */
#include "game/meta/traits/ui/TraitProbabilityDataSource.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "game/contracts/ITraitService.h"
#include "game/meta/traits/TraitGradeWeightTable.h"
#include "game/platform/FakeLocalization.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// A trait service that only answers with its weight table.
class WeightsOnly final : public ITraitService
{
public:
    // Null rows make the table use its built-in fallback weights; a pointer to rows makes it use
    // those instead.
    explicit WeightsOnly(const std::vector<TraitGradeWeightConfig>* rows)
        : _table(rows)
    {}
    std::int32_t TotalSlotCount() const override { return 0; }
    std::int32_t UnlockedSlotCount() const override { return 0; }
    std::int32_t LockedCount() const override { return 0; }
    std::int32_t MaxLockCount() const override { return 0; }
    bool IsSystemUnlocked() const override { return true; }
    std::int32_t SystemUnlockLevel() const override { return 0; }
    const TraitGradeWeightTable& GradeWeightTable() const override { return _table; }
    const std::vector<TraitSlotSnapshot>& GetSlots() override { return _slots; }
    std::int32_t GetSlotUnlockRequirement(std::int32_t) const override { return 0; }
    std::int32_t GetNormalRerollCost() const override { return 0; }
    std::int32_t GetPremiumRerollCost() const override { return 0; }
    bool EvaluateUnlocks() override { return false; }
    bool TryNormalReroll() override { return false; }
    std::optional<std::int32_t> TryPremiumReroll() override { return std::nullopt; }
    bool TryToggleLock(std::int32_t) override { return false; }
    void OnTraitScreenEntered() override {}

private:
    TraitGradeWeightTable _table;
    std::vector<TraitSlotSnapshot> _slots;
};

// A unit of 0, the default, makes an account-wide trait. Name and icon follow from the id, so id 1
// gives "Trait 1" and "trait_icon_1", which the tests compare.
TraitConfig Trait(std::int32_t id, TraitGrade grade, std::int32_t min, std::int32_t max, std::int32_t unit = 0)
{
    TraitConfig row;
    row.Id = id;
    row.Grade = grade;
    row.MinValue = min;
    row.MaxValue = max;
    row.TargetUnitId = unit;
    row.Name = "Trait " + std::to_string(id);
    // The label puts the value range in place of "{a}": 3 and 5 give "+3~5% damage", while equal
    // ends such as 4 and 4 give the single number in "+4% damage".
    row.Description = "+{a}% damage";
    row.IconAddressable = "trait_icon_" + std::to_string(id);
    return row;
}

class TraitProbabilityTest : public testing::Test
{
protected:
    // The lambda tells the provider which field is the row's key. A test that never calls this has
    // no trait table at all, which differs from having an empty one.
    void Register(std::vector<TraitConfig> rows)
    {
        configs.AddConfigs<TraitConfig>([](const TraitConfig& row) { return row.Id; }, rows);
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    Testing::FakeLocalization localization;
};

// With the fallback weights the normal tab splits each grade's chance over its traits and leaves out a
// grade that has no trait; the premium tab lists S and SS only, SS first.
TEST_F(TraitProbabilityTest, EachTabSplitsItsGradesChanceOverTheGradesTraits)
{
    // The rows go in from the lowest grade to the highest, so an SS row at the front of the result
    // shows that the source orders by grade and does not keep the table's order.
    std::vector<TraitConfig> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back(Trait(i, TraitGrade::C, 1, 1));
    rows.push_back(Trait(11, TraitGrade::S, 1, 1));
    rows.push_back(Trait(12, TraitGrade::S, 1, 1));
    rows.push_back(Trait(13, TraitGrade::SS, 1, 1));
    Register(rows);
    Testing::ExpectLogError fallback("폴백 확률표");
    WeightsOnly traits(nullptr);
    TraitProbabilityDataSource source(traits, configs, localization);

    const auto& normal = *source.GetProbabilityItems();
    ASSERT_EQ(normal.size(), 13u);
    EXPECT_EQ(normal[0].Grade, TraitGrade::SS);
    // SS has weight 1 of 100 and one trait, so its row shows 1. S has weight 4 shared by two
    // traits, 2 each, which fills indexes 1 and 2 and makes index 3 the first C row.
    EXPECT_FLOAT_EQ(normal[0].Probability, 1.0f);
    EXPECT_FLOAT_EQ(normal[1].Probability, 2.0f);
    EXPECT_FLOAT_EQ(normal[3].Probability, 5.0f) << "C's 50 over ten traits";
    EXPECT_EQ(normal[3].IconAddress, "trait_icon_1");
    float sum = 0;
    for (const auto& row : normal)
        sum += row.Probability;
    // The sum is 1 + 4 + 50. The 30 of B and the 15 of A are not handed to the other grades, so a
    // tab may add up to less than 100.
    EXPECT_FLOAT_EQ(sum, 55.0f) << "B and A have weight but no traits";

    // The premium fallback gives S 90 and SS 10: the one SS trait shows 10 and the two S traits
    // show 45 each. The list has to be asked for again after the tab changes.
    source.SetSelectedTabIndex(TraitProbabilityDataSource::PremiumTabIndex);
    const auto& premium = *source.GetProbabilityItems();
    ASSERT_EQ(premium.size(), 3u);
    EXPECT_EQ(premium[0].Grade, TraitGrade::SS);
    EXPECT_FLOAT_EQ(premium[0].Probability, 10.0f);
    EXPECT_FLOAT_EQ(premium[1].Probability, 45.0f);

    localization.Texts = {{LocalizationKeys::UiTraitProbabilityNormalTab, "Normal"},
                          {LocalizationKeys::UiTraitProbabilityPremiumTab, "P"}};
    EXPECT_EQ(source.GetTabLabels(), (std::vector<std::string>{"Normal", "P"}));
    localization.Texts[LocalizationKeys::UiTraitProbabilityNormalTab] = "Changed";
    EXPECT_EQ(source.GetTabLabels()[0], "Normal") << "the labels of the first request stay";
    EXPECT_FALSE(source.ShouldShowDetail());
}

// A label names the value range in place of "{a}", strips a unit's coloured tag, falls back to the row's
// own description only for an empty text or one equal to its key, and is one line for an account-wide
// trait.
TEST_F(TraitProbabilityTest, LabelsFillTheRangeAndDropAUnitsTag)
{
    Testing::ExpectLogError fallback("폴백 확률표");
    WeightsOnly traits(nullptr);
    TraitProbabilityDataSource source(traits, configs, localization);
    EXPECT_EQ(source.BuildLabel(Trait(1, TraitGrade::C, 3, 5)), "<size=80%>+3~5% damage</size>");
    // With a unit, here 7, the trait's name gets a line of its own and the description shrinks to
    // 70%; without one the description stands alone at 80%.
    EXPECT_EQ(source.BuildLabel(Trait(1, TraitGrade::C, 4, 4, 7)), "Trait 1\n<size=70%>+4% damage</size>");

    auto keyed = Trait(2, TraitGrade::A, 2, 2);
    keyed.DescriptionKey = "trait.missing";
    EXPECT_EQ(source.BuildLabel(keyed), "<size=80%>[MISSING:trait.missing]</size>")
        << "a key without its text shows the missing-key text";
    // The fake now answers with the key itself, which counts as no translation, so the label is
    // built from the row's "+{a}% damage" with the value 2.
    localization.Texts["trait.echo"] = "trait.echo";
    keyed.DescriptionKey = "trait.echo";
    EXPECT_EQ(source.BuildLabel(keyed), "<size=80%>+2% damage</size>");

    struct Case
    {
        std::string In;
        std::string Out;
    };
    // The tag is cut only when "<color=...>[" opens the text and "]</color>" closes it, and the
    // spaces after it go too. The second case never closes, the third never opens, and the fourth
    // opens with "<COLOR>", so all three come back unchanged.
    for (const auto& c :
         {Case{"<color=#ff0>[Torch]</color>  burns {a}", "burns {a}"},
          Case{"<color=#ff0>no tag here", "<color=#ff0>no tag here"},
          Case{"plain ]</color> stays", "plain ]</color> stays"}, Case{"<COLOR>[X]</color> y", "<COLOR>[X]</color> y"}})
        EXPECT_EQ(TraitProbabilityDataSource::StripUnitPrefix(c.In), c.Out) << c.In;
}

// Without the trait table the list has its title, guide and tabs but no rows.
TEST_F(TraitProbabilityTest, AMissingTableGivesNoRows)
{
    std::vector<TraitGradeWeightConfig> weights{{1, TraitGrade::C, 1, 0}, {2, TraitGrade::S, 0, 1}};
    Testing::ExpectLogError partial("등급만 있어");
    WeightsOnly traits(&weights);
    TraitProbabilityDataSource source(traits, configs, localization);
    EXPECT_TRUE(source.GetProbabilityItems()->empty());
    EXPECT_EQ(source.GetTabLabels().size(), 2u);
    // A rate is the grade's share of its tab's total weight and needs no trait rows. C holds 1 of
    // 1 in the normal column, so 100, and 0 of 1 in the premium column, so 0.
    EXPECT_FLOAT_EQ(source.GetGradeRate(false, TraitGrade::C), 100.0f);
    EXPECT_FLOAT_EQ(source.GetGradeRate(true, TraitGrade::C), 0.0f);
    // The value 7 lies outside the five grades; the answer has to be 0 and not a read past the end
    // of the weights.
    EXPECT_FLOAT_EQ(source.GetGradeRate(false, static_cast<TraitGrade>(7)), 0.0f);
}

} // namespace

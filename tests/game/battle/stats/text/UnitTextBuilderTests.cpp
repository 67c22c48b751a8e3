/*
 * Checks the text shown for units: level-effect expressions, sub-skill details, formula values and
 * the attack line. Most tests run a table of inputs with the exact text expected, because
 * rounding, digit grouping and untouched placeholders are the point. The last test joins the
 * parts: a localization stub supplies a template, a resolver stub or a config row supplies the
 * figures, and the detail builder fills them in. Numbers in these texts keep one notation whatever
 * the language.
 */
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/stats/text/LevelEffectDescriptionFormatter.h"
#include "game/battle/stats/text/SubSkillDetailFormatter.h"
#include "game/battle/stats/text/UnitAttackTextBuilder.h"
#include "game/battle/stats/text/UnitFormulaTextBuilder.h"
#include "game/battle/stats/text/UnitSkillDetailTextBuilder.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/battle/UnitDiagnostics.h"
#include "game/data/configs/UnitDetailIconRegistry.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/ILocalizationService.h"

#include "game/platform/localization/LanguageCode.h"

#include <gtest/gtest.h>

#include <string>

namespace Quellmark {
namespace {

struct ExpressionCase
{
    std::string Text;
    // Takes the place of `upgrade` in the text. Levels below 1 count as 1, so 0 and -4 both give 2
    // * 1 + 10 = 12.
    std::int32_t Level;
    // A group that cannot be read is returned with its braces, so the faulty text stays visible.
    // The word is case-sensitive, which is why {UPGRADE} is kept.
    std::string Expected;
};

TEST(LevelEffectDescriptionFormatterTests, EvaluatesBraceGroupsAndKeepsWhatDoesNotRead)
{
    // Multiplication binds tighter than minus, and minus runs from left to right: 2*3-4*5 is 6 -
    // 20 = -14, and 10-2-3 is 8 - 3 = 5.
    const ExpressionCase cases[] = {
        {"{2*upgrade+10}", 3, "16"},
        {"{2*upgrade+10}", 0, "12"},
        {"{2*upgrade+10}", -4, "12"},
        {"{10-2-3}", 1, "5"},
        {"{2*3-4*5}", 1, "-14"},
        {"{ 3 * upgrade }", 2, "6"},
        {"Deals {upgrade*5}% more for {3}s", 4, "Deals 20% more for 3s"},
        {"{UPGRADE}", 2, "{UPGRADE}"},
        {"{abc}", 2, "{abc}"},
        {"{}", 2, "{}"},
        {"{1+}", 2, "{1+}"},
        {"{+1}", 2, "{+1}"},
        {"{{1}}", 2, "{{1}}"},
        {"a {1} b {2", 2, "a 1 b {2"},
        {"no braces } here", 2, "no braces } here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelEffectDescriptionFormatter::Format(c.Text, c.Level), c.Expected) << c.Text;
    // Takes the bare expression without braces and returns no value for an incomplete one, so a
    // failure cannot be mistaken for a result of 0.
    EXPECT_EQ(LevelEffectDescriptionFormatter::TryEvaluate("1+", 1), std::nullopt);
    EXPECT_EQ(LevelEffectDescriptionFormatter::TryEvaluate("7", 1), 7);
    // A number past 64 bits wraps rather than faulting.
    EXPECT_TRUE(LevelEffectDescriptionFormatter::TryEvaluate("99999999999999999999*99999999999", 1).has_value());
}

struct SubSkillCase
{
    std::string Text;
    // Halves round away from zero here, so 1.25 reads 1.3, and a decimal of zero is dropped, so
    // 2.0 reads 2. Thousands are not grouped.
    float Radius;
    std::string Expected;
};

// A sub-skill's figures read with one decimal at most and a point in every language, German too.
TEST(SubSkillDetailFormatterTests, FillsNamedPlaceholdersWithOneDecimalInEveryLanguage)
{
    const SubSkillCase cases[] = {
        {"{radius}", 2.0f, "2"},
        {"{radius}", 1.25f, "1.3"},
        {"{radius}", 0.04f, "0"},
        {"{radius}", 0.5f, "0.5"},
        {"{radius}", 1234.5f, "1234.5"},
        {"{radius}/{duration}/{probability}/{int1}/{heal_percent}", 1.25f, "1.3/0.5/0.4/15/3"},
        {"{formula} hits {skill_damage} x{upgrade} {Radius}", 1.0f, "4.5 hits 120 x{upgrade} {Radius}"},
        {"", 1.0f, ""},
    };
    for (const auto& c : cases)
    {
        UnitSubSkillConfig row;
        row.Radius = c.Radius;
        row.Duration = 0.5f;
        // As a float, 0.35 is stored slightly below 0.35, yet it has to read 0.4. Rounding the
        // exact binary value would give 0.3.
        row.Probability = 0.35f;
        row.IntParam1 = 15;
        row.HealPercent = 2.96f;
        // The last two arguments fill {formula} and {skill_damage} as ready text. Names that are
        // not known, such as {upgrade} or the capitalised {Radius}, stay as written.
        EXPECT_EQ(SubSkillDetailFormatter::Format(c.Text, row, "4.5", "120"), c.Expected) << c.Text;
    }
}

TEST(UnitFormulaTextBuilderTests, SubSkillDamageRoundsHalfToEvenAndFollowsTheDamageFormula)
{
    UnitDamageBreakdown noFormula;
    // Without a formula the damage passed in is used: 25 * 0.5 = 12.5 goes to the even 12, and 27
    // * 0.5 = 13.5 to the even 14. A ratio of zero gives no text at all.
    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillDamageText(noFormula, 25, 0.5f), "12");
    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillDamageText(noFormula, 27, 0.5f), "14");
    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillDamageText(noFormula, 27, 0), "");

    UnitDamageBreakdown damageFormula;
    damageFormula.HasFormula = true;
    damageFormula.Total = 40;
    // A damage formula takes precedence over the damage passed in: 40 * 1.5 = 60, and the 999 is
    // ignored.
    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillDamageText(damageFormula, 999, 1.5f), "60");
    // The total is now a duration and cannot serve as damage, so the value passed in counts again:
    // 10 * 1.5 = 15.
    damageFormula.TargetStat = UnitFormulaTargetStat::Duration;
    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillDamageText(damageFormula, 10, 1.5f), "15");

    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillValue({.HasComponent = true, .Effective = 2.96f}), "3");
    EXPECT_EQ(UnitFormulaTextBuilder::BuildSubSkillValue({.HasComponent = false, .Effective = 2.96f}), "");
    EXPECT_EQ(UnitFormulaTextBuilder::GetStatLabelKey(UnitFormulaTargetStat::Mining),
              LocalizationKeys::UnitFormulaStatMining);
    // A value outside the enum falls back to the damage label.
    EXPECT_EQ(UnitFormulaTextBuilder::GetStatLabelKey(static_cast<UnitFormulaTargetStat>(42)),
              LocalizationKeys::UnitFormulaStatDamage);
}

struct AttackCase
{
    UnitAttackPreview Preview;
    std::string Expected;
};

// The attack line reads the same in every language, German too: thousands grouped with a comma and a
// decimal point, so 1,234 and 2.5s where German would write 1.234 and 2,5s.
TEST(UnitAttackTextBuilderTests, ShowsEachKindWithTheGreenBonusOnlyWhenItIsPositive)
{
    // The bonus is the final value minus the base, for example 1500 - 1234 = 266. An equal or
    // lower final value shows the base alone. Mining ranges are the exception to the grouping:
    // 1234~5678 has no commas.
    const AttackCase cases[] = {
        {UnitAttackPreview::Damage(1234, 1500), "1,234 <color=#00FF00>+266</color>"},
        {UnitAttackPreview::Damage(1234, 1234), "1,234"},
        {UnitAttackPreview::Damage(1234, 1000), "1,234"},
        {UnitAttackPreview::Damage(999, 2500), "999 <color=#00FF00>+1,501</color>"},
        {UnitAttackPreview::Duration(2.5f), "2.5s"},
        {UnitAttackPreview::Duration(0.35f), "0.4s"},
        {UnitAttackPreview::Duration(3.0f), "3s"},
        {UnitAttackPreview::Mining(3, 7), "3~7"},
        {UnitAttackPreview::Mining(1234, 5678), "1234~5678"},
        {UnitAttackPreview::None(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitAttackTextBuilder::BuildValue(c.Preview), c.Expected);
    // The base arrives as finished text and is kept as it is; only the bonus is formatted here.
    EXPECT_EQ(UnitAttackTextBuilder::AppendBonus("1,500", 1120), "1,500 <color=#00FF00>+1,120</color>");
    EXPECT_EQ(UnitAttackTextBuilder::AppendBonus("1,500", 0), "1,500");
    EXPECT_EQ(UnitAttackTextBuilder::LabelKey(UnitAttackDisplayKind::Mining), LocalizationKeys::UiUnitMiningYield);
    EXPECT_EQ(UnitAttackTextBuilder::LabelKey(UnitAttackDisplayKind::None), LocalizationKeys::UiUnitAttack);
}

TEST(UnitDetailIconRegistryTests, KnowsTheElevenUnitsOnly)
{
    EXPECT_EQ(UnitDetailIconRegistry::TryGetAddress(1), "Sprites/Icon_Unit_Burn");
    EXPECT_EQ(UnitDetailIconRegistry::TryGetAddress(11), "Sprites/Icon_Unit_Keycat_Outgame");
    // An id past the last one gives no value, not a substitute picture.
    EXPECT_EQ(UnitDetailIconRegistry::TryGetAddress(12), std::nullopt);
}

// Every key reads as a template with the placeholders that the test fills; numbers are the language's.
class TemplateLocalization final : public ILocalizationService
{
public:
    explicit TemplateLocalization(Language language)
        : _language(language)
    {}
    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _language; }
    // The key is ignored, so the test does not depend on which key the builder asks for.
    std::string Get(std::string_view) const override { return "{radius} around, {formula}"; }
    // The arguments are dropped and the placeholders stay in the text, so the code under test has
    // to fill them.
    std::string Get(std::string_view key, std::span<const Engine::FormatArg>) const override { return Get(key); }
    std::optional<std::string> TryGet(std::string_view key) const override { return Get(key); }
    void SetLanguage(Language language) override { _language.SetValue(language); }
    Engine::NumberCulture NumberFormat() const override { return LanguageCode::NumberCultureOf(_language.Value()); }

private:
    Tavrik::DataExtensions::ObservableField<Language> _language;
};

// The radius grows by one a level; the battle itself is at level 1.
class LevelledSubSkills final : public IUnitSubSkillStatsResolver
{
public:
    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId) const override
    {
        // This overload gives a radius of 1.5 + 1 = 2.5, so a builder that read the battle's level
        // by mistake would miss the 5.5 expected for level 4.
        return TryGetEffective(subSkillId, 1);
    }
    std::optional<UnitSubSkillConfig> TryGetEffective(std::int32_t subSkillId, std::int32_t level) const override
    {
        UnitSubSkillConfig row;
        row.Id = subSkillId;
        row.Radius = 1.5f + static_cast<float>(level);
        return row;
    }
    SubSkillUpgradeBreakdown GetUpgradeBreakdown(std::int32_t, std::int32_t level) const override
    {
        // The same figure as the radius above, so both placeholders read alike for a given level.
        return {.HasComponent = true, .Effective = 1.5f + static_cast<float>(level)};
    }
};

struct DetailCase
{
    Language Lang;
    // Chooses between the resolver and a null one. With null the radius comes from the config row,
    // 1.5, and the formula part stays empty.
    bool Levelled;
    std::string Expected;
};

// The detail is written the same in German as in English: the language's decimal comma does not reach it.
TEST(UnitSkillDetailTextBuilderTests, ASubSkillDetailReadsTheRowAtTheLevelAskedFor)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    UnitSubSkillConfig row;
    row.Id = 7;
    row.Radius = 1.5f;
    configs.AddConfigs<UnitSubSkillConfig>([](const auto& r) { return r.Id; }, std::vector{row});
    const LevelledSubSkills resolver;
    UnitLevelEffectConfig effect;
    effect.UnitId = 1;
    effect.SubSkillId = 7;
    const DetailCase cases[] = {
        {Language::En, true, "5.5 around, 5.5"},
        {Language::De, true, "5.5 around, 5.5"},
        {Language::En, false, "1.5 around, "},
        {Language::De, false, "1.5 around, "},
    };
    for (const auto& c : cases)
    {
        const TemplateLocalization localization(c.Lang);
        // The detail is asked for at level 4, so the resolver's figures are 1.5 + 4 = 5.5.
        EXPECT_EQ(UnitSkillDetailTextBuilder::BuildSubSkillDetail(effect, localization, configs,
                                                                  c.Levelled ? &resolver : nullptr, nullptr, 4),
                  c.Expected)
            << LanguageCode::ToServerCode(c.Lang) << (c.Levelled ? " levelled" : " row");
    }
}

} // namespace
} // namespace Quellmark

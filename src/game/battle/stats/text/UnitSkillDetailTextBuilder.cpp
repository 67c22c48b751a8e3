/*
 * Assembles the detail texts from a localized template, the config row and the optional resolvers,
 * leaving number formatting to the other text builders. A missing resolver drops or simplifies its
 * part of the text instead of failing. Both paths run the level formatter over the template; the
 * sub-skill path fills its named placeholders first.
 */
#include "game/battle/stats/text/UnitSkillDetailTextBuilder.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/stats/text/LevelEffectDescriptionFormatter.h"
#include "game/battle/stats/text/SubSkillDetailFormatter.h"
#include "game/battle/stats/text/UnitFormulaTextBuilder.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/battle/UnitDiagnostics.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"

namespace Quellmark {

std::string UnitSkillDetailTextBuilder::BuildSubSkillDetail(const UnitLevelEffectConfig& effect,
                                                            const ILocalizationService& localization,
                                                            const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                            const IUnitSubSkillStatsResolver* subSkillResolver,
                                                            IUnitStatsResolver* statsResolver,
                                                            std::int32_t upgradeLevel)
{
    // The sub-skill's own detail text is preferred; the effect's general description is used only
    // when there is none.
    auto detail = localization.TryGet(UnitSubSkillLocalization::DetailKey(effect.SubSkillId));
    std::string text = detail ? std::move(*detail) : localization.Get(effect.DescriptionKey);
    const auto row = configs.TryGetConfig<UnitSubSkillConfig>(effect.SubSkillId);
    if (!row)
        return text;
    std::optional<UnitSubSkillConfig> effective;
    if (subSkillResolver)
        effective = subSkillResolver->TryGetEffective(effect.SubSkillId, upgradeLevel);
    // The plain row steps in both without a resolver and when the resolver has no answer, so the
    // value read below is always present.
    if (!effective)
        effective = row;

    const std::string formula = UnitFormulaTextBuilder::BuildSubSkillValue(
        subSkillResolver ? subSkillResolver->GetUpgradeBreakdown(effect.SubSkillId, upgradeLevel)
                         : SubSkillUpgradeBreakdown{});
    std::string damage;
    if (statsResolver)
    {
        const auto breakdown = statsResolver->GetDamageBreakdown(effect.UnitId, upgradeLevel);
        const bool fromFormula = breakdown.HasFormula && breakdown.TargetStat == UnitFormulaTargetStat::Damage;
        // BuildSubSkillDamageText makes the same test and then ignores this argument, so the 0 is
        // never multiplied and a needless resolve is spared. The two conditions must stay alike,
        // or the 0 would reach the text as the damage.
        const float resolvedBase = fromFormula ? 0.0f : statsResolver->Resolve(effect.UnitId).BaseDamage;
        damage = UnitFormulaTextBuilder::BuildSubSkillDamageText(breakdown, resolvedBase, effective->DamageMultiplier);
    }
    // Placeholders go first, because a filled number may be part of a level expression: with a
    // first integer of 5, "{{int1}*upgrade}" becomes "{5*upgrade}" and then 15 at level 3. In the
    // other order the product would stay unevaluated.
    return LevelEffectDescriptionFormatter::Format(SubSkillDetailFormatter::Format(text, *effective, formula, damage),
                                                   upgradeLevel);
}

std::string UnitSkillDetailTextBuilder::BuildMainSkillDetail(std::int32_t unitConfigId,
                                                             const UnitLevelEffectConfig& effect,
                                                             const ILocalizationService& localization,
                                                             IUnitStatsResolver* statsResolver,
                                                             std::int32_t upgradeLevel, bool inGame)
{
    std::string description =
        LevelEffectDescriptionFormatter::Format(localization.Get(effect.DescriptionKey), upgradeLevel);
    if (!statsResolver)
        return description;
    // In battle the resolver picks the upgrade level itself, while the description above uses the
    // one passed in. A battle caller therefore has to pass the live level for the two to agree.
    const auto breakdown = inGame ? statsResolver->GetDamageBreakdown(unitConfigId)
                                  : statsResolver->GetDamageBreakdown(unitConfigId, upgradeLevel);
    // A unit without an upgrade formula gets its description alone, with no damage line.
    if (!breakdown.HasFormula)
        return description;
    const std::int32_t total = Engine::RoundToInt(static_cast<double>(breakdown.Total));
    // The argument refers to its text, which must outlive the call.
    const std::string totalText = std::to_string(total);
    const Engine::FormatArg args[] = {totalText};
    // The label is itself a localized template that takes the total as its one argument, so each
    // language places the number where it belongs. The empty line sets it apart from the
    // description.
    return description + "\n\n" + localization.Get(UnitFormulaTextBuilder::GetStatLabelKey(breakdown.TargetStat), args);
}

} // namespace Quellmark

/*
 * Builds the rates texts by filling localized patterns with values, and maps reward kinds to name
 * keys and icon addresses. It keeps no state, and a key from the kind mapping can go straight into
 * FormatCountLabel.
 */
#include "game/meta/skills/gacha/ui/SkillGachaLabelFormatter.h"

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

namespace Quellmark::Ui {

namespace {

std::string Percent(float percent)
{
    return Engine::Format("{0:0.####}", percent);
}

} // namespace

std::string SkillGachaLabelFormatter::FormatCountProbability(const ILocalizationService& texts, std::int32_t count,
                                                             float percent)
{
    // The percent goes in as finished text, so the localized pattern decides its place but not its
    // decimals.
    const auto shown = Percent(percent);
    const std::array args{Engine::FormatArg(count), Engine::FormatArg(shown)};
    return texts.Get(LocalizationKeys::UiGachaProbabilityCountFormat, args);
}

std::string SkillGachaLabelFormatter::FormatItemProbability(const ILocalizationService& texts, float percent)
{
    const auto shown = Percent(percent);
    const std::array args{Engine::FormatArg(shown)};
    return texts.Get(LocalizationKeys::UiGachaProbabilityItemFormat, args);
}

std::string SkillGachaLabelFormatter::FormatCountLabel(const ILocalizationService& texts, std::string_view nameKey,
                                                       std::int32_t amount)
{
    // The name is translated first and then becomes argument 0 of a second localized pattern, with
    // the amount as argument 1.
    const auto name = texts.Get(nameKey);
    const std::array args{Engine::FormatArg(name), Engine::FormatArg(amount)};
    return texts.Get(LocalizationKeys::UiGachaRewardCountFormat, args);
}

std::string_view SkillGachaLabelFormatter::ResolveItemNameKey(SkillGachaRewardKind kind)
{
    switch (kind)
    {
    case SkillGachaRewardKind::Gold: return LocalizationKeys::UiGachaRewardGold;
    case SkillGachaRewardKind::Gem: return LocalizationKeys::UiGachaRewardGem;
    case SkillGachaRewardKind::ReinforcementStone: return LocalizationKeys::UiGachaRewardStone;
    // Skill has no case of its own and lands here too.
    default: return LocalizationKeys::UiGachaRewardUnknown;
    }
}

std::optional<std::string_view> SkillGachaLabelFormatter::ResolveItemIconAddress(SkillGachaRewardKind kind)
{
    switch (kind)
    {
    case SkillGachaRewardKind::Gold: return "Icons/Gold";
    case SkillGachaRewardKind::Gem: return "Icons/Gem";
    case SkillGachaRewardKind::ReinforcementStone: return "Icons/ReinforcementStone";
    // Skill and values without a case get no address, so a caller must test the result before
    // using it.
    default: return std::nullopt;
    }
}

} // namespace Quellmark::Ui

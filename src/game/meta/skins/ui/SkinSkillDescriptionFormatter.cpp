/*
 * Turns a body skin's group and rank into the texts and icon of its skill. The skill service
 * resolves the rank to a row with text keys, three values and a target skill; the texts come from
 * localization and the icon from the skill table. Only an unresolved skill yields no display at
 * all, whereas missing texts are left empty and a missing icon is replaced by the caller's.
 */
#include "game/meta/skins/ui/SkinSkillDescriptionFormatter.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/TextTokens.h"

#include <cmath>

namespace Quellmark::Ui {

namespace {

std::string TextOf(const ILocalizationService* localization, const std::string& key)
{
    // A missing service, key or translation gives empty text, which TryBuild takes as nothing to
    // fill in.
    if (!localization || key.empty())
        return {};
    return localization->TryGet(key).value_or("");
}

std::string IconOf(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t skillId)
{
    // Ids below 1 name no skill, so the table is not asked.
    if (!configs || skillId < 1)
        return {};
    try
    {
        const auto row = configs->TryGetConfig<SkillConfig>(skillId);
        return row ? row->IconAddressable : std::string();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // No skill table: the skin's own icon stands in, as for a skill without a row.
        return {};
    }
}

} // namespace

std::string SkinSkillDescriptionFormatter::FormatValue(float value)
{
    const auto whole = Engine::RoundToInt(value);
    // 2.99999 lies within 0.0001 of 3 and gives "3"; 0.5 is too far from any whole number and goes
    // on to the decimal form.
    if (std::fabs(value - static_cast<float>(whole)) < 0.0001f)
        return std::to_string(whole);
    return Engine::FormatValue(value, "0.##");
}

std::optional<SkinSkillDisplay> SkinSkillDescriptionFormatter::TryBuild(
    const Contracts::ISkinSkillEffectService* skills, const ILocalizationService* localization,
    const Tavrik::DataExtensions::IConfigsProvider* configs, Data::Skins::SkinSlotType slot, std::string_view groupKey,
    std::int32_t rank, std::string_view fallbackIconAddress)
{
    if (!skills || slot != Data::Skins::SkinSlotType::Body || groupKey.empty())
        return std::nullopt;
    const auto resolved = skills->TryResolve(groupKey, rank);
    if (!resolved)
        return std::nullopt;
    auto description = TextOf(localization, resolved->DescriptionKey);
    // The display is still built without a description; the rank-up panel then opens no bubble on
    // a tap.
    if (!description.empty())
    {
        TextTokens::Fill(description, "{a}", FormatValue(resolved->ValueA));
        TextTokens::Fill(description, "{b}", FormatValue(resolved->ValueB));
        TextTokens::Fill(description, "{c}", FormatValue(resolved->ValueC));
    }
    auto icon = IconOf(configs, resolved->TargetSkillId);
    if (icon.empty())
        icon = std::string(fallbackIconAddress);
    // The requested rank becomes the display's level.
    return SkinSkillDisplay(TextOf(localization, resolved->NameKey), std::move(description), rank, std::move(icon));
}

} // namespace Quellmark::Ui

/*
 * Fills the skill section of a rank-up panel from two skill displays, one for the shown rank and
 * one for the next. Wire hooks the panel's two skill buttons, and Apply stores both descriptions,
 * so a tap shows whatever text the last Apply left. The icon comes later from a coroutine; a
 * counter raised by Apply tells it whether its request is still the newest.
 */
#include "game/meta/skins/ui/SkinRankUpSkillBinder.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/SkinRankUpPanelView.h"
#include "game/meta/skins/ui/SkinSkillDescriptionFormatter.h"
#include "game/meta/skins/ui/SkinSprites.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

#include <array>

namespace Quellmark::Ui {

SkinRankUpSkillBinder::SkinRankUpSkillBinder(const Contracts::ISkinSkillEffectService* skills,
                                             const ILocalizationService* localization,
                                             const Tavrik::DataExtensions::IConfigsProvider* configs)
    : _skills(skills)
    , _localization(localization)
    , _configs(configs)
{}

void SkinRankUpSkillBinder::Wire(const Engine::Handle<SkinRankUpPanelView>& panel)
{
    if (!panel)
        return;
    // Either button may be missing from a layout. The listeners read the descriptions at tap time,
    // so Wire may run before the first Apply.
    if (panel->CurrentSkillButton())
        panel->CurrentSkillButton()->AddListener({_lifetime, [this, panel] { ShowCurrent(panel); }});
    if (panel->NextSkillButton())
        panel->NextSkillButton()->AddListener({_lifetime, [this, panel] { ShowNext(panel); }});
}

void SkinRankUpSkillBinder::ShowCurrent(const Engine::Handle<SkinRankUpPanelView>& panel)
{
    // Apply empties both texts when there is nothing to compare, and a tap then opens no bubble.
    if (panel && !_currentDescription.empty())
        CurrencyTooltipBinder::Show(panel->CurrentSkillAnchor(), _currentDescription);
}

void SkinRankUpSkillBinder::ShowNext(const Engine::Handle<SkinRankUpPanelView>& panel)
{
    if (panel && !_nextDescription.empty())
        CurrencyTooltipBinder::Show(panel->NextSkillAnchor(), _nextDescription);
}

std::string SkinRankUpSkillBinder::Localize(std::int32_t level) const
{
    if (!_localization)
        return {};
    return _localization->Get(LocalizationKeys::UiSkinSkillLevelFormat, std::array{Engine::FormatArg(level)});
}

void SkinRankUpSkillBinder::Apply(const Engine::Handle<SkinRankUpPanelView>& panel,
                                  const Contracts::SkinDefinition* displayed, std::int32_t nextRank)
{
    if (!panel || !displayed)
        return;
    // Raised before the outcome is known, so that hiding the section also outdates an icon still
    // loading for an earlier skin.
    const auto generation = ++_generation;
    auto current =
        SkinSkillDescriptionFormatter::TryBuild(_skills, _localization, _configs, displayed->Slot(),
                                                displayed->GroupKey(), displayed->Rank(), displayed->IconAddress());
    std::optional<SkinSkillDisplay> next;
    // A comparison needs both ranks. With nextRank 0, next stays empty and the section is hidden
    // even though the current rank has a skill.
    if (current && nextRank > 0)
        next = SkinSkillDescriptionFormatter::TryBuild(_skills, _localization, _configs, displayed->Slot(),
                                                       displayed->GroupKey(), nextRank, displayed->IconAddress());
    if (current && next)
    {
        _currentDescription = current->Description;
        _nextDescription = next->Description;
        panel->SetSkillComparisonVisible(true);
        // The reset comes before the load starts, as a load that finishes without waiting would
        // otherwise have its icon wiped.
        panel->SetSkillIcons(nullptr, nullptr);
        panel->SetSkillLevels(Localize(current->Level), Localize(next->Level));
        (void)LoadIconAsync(panel, current->IconAddress, generation);
        return;
    }
    _currentDescription.clear();
    _nextDescription.clear();
    panel->SetSkillComparisonVisible(false);
    panel->SetSkillIcons(nullptr, nullptr);
}

Engine::Task<> SkinRankUpSkillBinder::LoadIconAsync(Engine::Handle<SkinRankUpPanelView> panel, std::string address,
                                                    std::int32_t generation)
{
    auto sprite = co_await SkinSprites::LoadAsync(std::move(address));
    // During the wait the panel may have gone or another Apply may have run; a late sprite would
    // then belong to the wrong skin.
    if (generation != _generation || !panel)
        co_return;
    // Both ranks share the current rank's icon; a failed load passes null here.
    panel->SetSkillIcons(sprite, sprite);
}

} // namespace Quellmark::Ui

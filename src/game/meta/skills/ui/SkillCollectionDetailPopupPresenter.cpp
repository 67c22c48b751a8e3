/*
 * Fills the skill detail popup from the collection, the configs and the bonuses, and carries out
 * its level-up button. OnSetData marks the skill viewed and draws it, OnOpened connects the
 * buttons, and a successful level-up draws everything again. RefreshView computes all figures anew
 * from the services, so no displayed value is stored here. The service pointers are looked up
 * once, by whichever entry point runs first.
 */
#include "game/meta/skills/ui/SkillCollectionDetailPopupPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/contracts/SkillResearchBonus.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillCollectionDetailPopupPresenter> registrar;

// Returns a pointer that does not own the service, or null when none is registered; callers must
// test it.
template <typename T>
T* TryResolveRaw()
{
    auto found = MainInstaller::TryResolve<T>();
    return found && *found ? found->get() : nullptr;
}

// The cast cuts off the fraction: a result of 125.6 is shown as 125.
std::int32_t PreviewDamage(const Contracts::SkillResearchBonus& bonus, float coefficient)
{
    return static_cast<std::int32_t>(SkillCollectionDetailPopupPresenter::PreviewBaseDamage *
                                     bonus.ApplyDamageChannels(coefficient));
}

} // namespace

// The first three services are required and used without a test. Research and skin effects may be
// null, and RefreshView then leaves their bonus out.
void SkillCollectionDetailPopupPresenter::ResolveServices()
{
    if (_resolved)
        return;
    _resolved = true;
    _collection = MainInstaller::Resolve<ISkillCollectionService>().get();
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    _research = TryResolveRaw<Contracts::ISkillResearchService>();
    _skinSkillEffects = TryResolveRaw<Contracts::ISkinSkillEffectService>();
}

void SkillCollectionDetailPopupPresenter::OnSetData()
{
    ResolveServices();
    const auto skill = Data().SkillId;
    if (_collection->IsNew(skill))
        _collection->MarkViewed(skill);
    RefreshView();
}

// All three end with the close.
void SkillCollectionDetailPopupPresenter::OnOpened()
{
    ResolveServices();
    Bind(View().CloseButton(), {this, &SkillCollectionDetailPopupPresenter::CloseClicked});
    Bind(View().LevelUpButton(), {this, &SkillCollectionDetailPopupPresenter::LevelUpClicked});
    Bind(View().BackgroundButton(), {this, &SkillCollectionDetailPopupPresenter::CloseClicked});
    View().Show();
}

void SkillCollectionDetailPopupPresenter::CloseClicked()
{
    Close();
}

// The view is refreshed before the effect plays, so the effect runs over the new level and
// figures.
void SkillCollectionDetailPopupPresenter::LevelUpClicked()
{
    ResolveServices();
    if (!_collection->TryLevelUp(Data().SkillId))
        return;
    RefreshView();
    View().PlayEnhanceSuccessEffect();
}

void SkillCollectionDetailPopupPresenter::RefreshView()
{
    const auto data = Data();
    const auto skill = data.SkillId;
    const auto configId = skill.ToConfigId();
    const auto rows = _configs->GetConfigsList<SkillConfig>();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [configId](const SkillConfig& r) { return r.Id == configId; });
    // Without a config row there are no names or base values to show, so the popup closes itself.
    if (row == rows.end())
    {
        Close();
        return;
    }
    auto& view = View();
    // Comes before the figures are passed to the view, so that they can be written in the player's
    // number format.
    view.SetNumberCulture(_localization->NumberFormat());

    const auto level = _collection->GetSkillLevel(skill);
    const auto maxLevel = _collection->GetMaxLevel();
    const bool owned = _collection->IsUnlocked(skill);
    const bool atMax = level >= maxLevel;

    view.SetSkillInfo(_localization->Get(row->NameKey),
                      owned ? "Lv." + std::to_string(level) : _localization->Get(LocalizationKeys::UiUnitNotOwned),
                      _localization->Get(row->DescriptionKey));
    view.SetIcon(data.IconSprite);
    // The upgrade material is shown with the skill's own icon.
    view.SetMaterialIcon(data.IconSprite);
    view.SetIconBackground(skill.GradeIndex());
    view.SetGradeName(_localization->Get(skill.ToGradeNameKey()));
    view.SetGradeFrame(data.GradeFrameSprite);

    // Both stay 0 at the maximum level or when the collection has no cost for the skill.
    std::int32_t required = 0;
    std::int32_t gold = 0;
    if (const auto cost = _collection->GetUpgradeCost(skill); cost && !atMax)
    {
        required = cost->RequiredMaterials;
        gold = cost->GoldCost;
    }
    if (owned)
        view.SetMaterialInfo(_collection->GetMaterialCount(skill), required);
    else
        view.SetMaterialInfo(0, 1);

    // Starts from the research bonus, or a neutral one, and lets the skin effects change it. The
    // same bonus serves the current and the next level, so the gain reflects the level alone.
    auto bonus = _research ? _research->GetBonus(configId) : Contracts::SkillResearchBonus::Identity();
    if (_skinSkillEffects)
        _skinSkillEffects->ApplyTo(bonus, configId);
    const auto damage = PreviewDamage(bonus, _collection->GetDamageMultiplier(skill) * row->SkillDamageCoefficient);
    // The reduction is a fraction here: 0.1 on a base cooldown of 5 gives 0.9 * 5 = 4.5.
    const float cooldown = (1.0f - _collection->GetCooldownReduction(skill)) * row->BaseCooldown;

    // Gains stay 0 at the maximum level and when the next level has no config.
    std::int32_t damageGain = 0;
    float cooldownGain = 0;
    if (!atMax)
        if (const auto next = _collection->GetLevelConfig(level + 1))
        {
            // The level config holds percentages, hence the division: a coefficient of 1.5 with 20
            // percent becomes 1.5 * 1.2 = 1.8 before the bonus.
            const auto nextDamage =
                PreviewDamage(bonus, row->SkillDamageCoefficient * (1.0f + next->DamageMultPercent / 100.0f));
            // Taken from the two rounded-down figures, so the shown damage plus the gain equals
            // the damage shown after the level-up. A drop counts as 0.
            damageGain = std::max(0, nextDamage - damage);
            // A cooldown improves by shrinking, so the next value is subtracted from the current
            // one: from 4.5, a next level with 12 percent on a base of 5 gives 4.4 and a gain of
            // 0.1.
            cooldownGain =
                std::max(0.0f, cooldown - row->BaseCooldown * (1.0f - next->CooldownReductionPercent / 100.0f));
        }
    view.SetStats(damage, damageGain, cooldown, cooldownGain);
    view.SetLevelUpState(_collection->CanLevelUp(skill), gold, atMax, owned);
}

} // namespace Quellmark::Ui

/*
 * Shows the balance against the prices and drives the finish animation in two stages.
 * PlayFinishEffect stores the grade, hides the effects and fires the finish trigger; when the
 * animator raises the reveal event, the handler switches on the effect of the stored grade.
 * ResetToIdle hides the effects again and sends the animator back to idle. Without an animator no
 * reveal event arrives, so PlayFinishEffect only hides the effects.
 */
#include "game/meta/skills/gacha/ui/SkillGachaPopupView.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

void SkillGachaPopupView::DescribeReferences(Engine::ReferenceList<SkillGachaPopupView>& list)
{
    // The presenter binds these three buttons without a test, so a layout must have them.
    list.Required("singlePullButton", &SkillGachaPopupView::_singlePullButton);
    list.Required("tenPullButton", &SkillGachaPopupView::_tenPullButton);
    list.Required("closeButton", &SkillGachaPopupView::_closeButton);
    list.Optional("probabilityInfoButton", &SkillGachaPopupView::_probabilityInfoButton);
    list.Optional("singlePullCostText", &SkillGachaPopupView::_singlePullCostText);
    list.Optional("tenPullCostText", &SkillGachaPopupView::_tenPullCostText);
    list.Optional("effectAnimator", &SkillGachaPopupView::_effectAnimator);
    list.Optional("gradeFinishEffects", &SkillGachaPopupView::_gradeFinishEffects);
}

std::string SkillGachaPopupView::GetCostFormat(std::int32_t owned, std::int32_t cost)
{
    const std::array args{Engine::FormatArg(owned), Engine::FormatArg(cost)};
    // Only a balance below the price turns red: 10 against 10 uses the plain format, while 9
    // against 10 gets the color tag.
    return Engine::FormatComposite(owned < cost ? InsufficientOwnedFormat : CostFormat, args);
}

void SkillGachaPopupView::Awake()
{
    if (_effectAnimator)
        _effectAnimator->Events().Add({this, &SkillGachaPopupView::OnAnimationEvent});
}

void SkillGachaPopupView::OnDestroy()
{
    if (_effectAnimator)
        _effectAnimator->Events().Remove({this, &SkillGachaPopupView::OnAnimationEvent});
}

void SkillGachaPopupView::OnAnimationEvent(std::string_view name)
{
    if (name == RevealEvent)
        ActivateFinishVFXByRarity();
}

void SkillGachaPopupView::SetCounts(std::int32_t ownedSkill, std::int32_t singleCost, std::int32_t tenCost)
{
    SetPlainText(_singlePullCostText, GetCostFormat(ownedSkill, singleCost));
    SetPlainText(_tenPullCostText, GetCostFormat(ownedSkill, tenCost));
}

void SkillGachaPopupView::PlayFinishEffect(std::int32_t grade)
{
    _pendingGrade = grade;
    SetGradeEffect(0);
    if (!_effectAnimator)
        return;
    // The opposite trigger is cleared first, so that one still waiting cannot pull the animator
    // back; ResetToIdle does the same the other way round.
    _effectAnimator->ResetTrigger(IdleTrigger);
    _effectAnimator->SetTrigger(FinishTrigger);
}

void SkillGachaPopupView::SetGradeEffect(std::int32_t grade)
{
    if (!_gradeFinishEffects)
        return;
    const auto count = static_cast<std::int32_t>(_gradeFinishEffects->ChildCount());
    // Grades count from 1 and children from 0: with six children, grade 3 shows index 2, grade 8
    // is held at index 5, and grade 0 gives -1, which matches no child, so all go off.
    const std::int32_t shown = grade < 1 ? -1 : std::min(grade - 1, count - 1);
    for (std::int32_t i = 0; i < count; ++i)
        if (auto effect = _gradeFinishEffects->Child(static_cast<std::size_t>(i)))
            effect->SetActive(i == shown);
}

void SkillGachaPopupView::ActivateFinishVFXByRarity()
{
    SetGradeEffect(_pendingGrade);
}

void SkillGachaPopupView::ResetToIdle()
{
    SetGradeEffect(0);
    if (!_effectAnimator)
        return;
    _effectAnimator->ResetTrigger(FinishTrigger);
    _effectAnimator->SetTrigger(IdleTrigger);
}

std::vector<bool> SkillGachaPopupView::GradeEffectsShown() const
{
    std::vector<bool> shown;
    // Without the effects' parent the list stays empty; with it, each child adds one entry, on or
    // off.
    if (_gradeFinishEffects)
        for (std::size_t i = 0; i < _gradeFinishEffects->ChildCount(); ++i)
            shown.push_back(_gradeFinishEffects->ChildInPlace(i).IsActiveSelf());
    return shown;
}

} // namespace Quellmark::Ui

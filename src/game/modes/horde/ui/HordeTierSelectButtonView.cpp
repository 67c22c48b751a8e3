/*
 * Joins a tier's badge with the marks for the player's tier and the selection, and reports a tap
 * on the badge to the callback given to Initialize. The tier is not stored here but set on the
 * badge and read back from it.
 */
#include "game/modes/horde/ui/HordeTierSelectButtonView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeTierSelectButtonView> registrar{"HordeTierSelectButtonView"};
} // namespace

void HordeTierSelectButtonView::DescribeReferences(Engine::ReferenceList<HordeTierSelectButtonView>& list)
{
    list.Optional("tierIcon", &HordeTierSelectButtonView::_tierIcon);
    list.Optional("myPositionIndicator", &HordeTierSelectButtonView::_myPositionIndicator);
    list.Optional("selectedIndicator", &HordeTierSelectButtonView::_selectedIndicator);
}

void HordeTierSelectButtonView::Initialize(std::int32_t tier, bool isMyTier,
                                           Engine::Callback<void(HordeTierSelectButtonView*)> onSelected)
{
    _onSelected = std::move(onSelected);
    if (_tierIcon)
    {
        _tierIcon->SetTier(static_cast<HordeTier>(tier));
        // The badge calls this object's own handler, which reads the current callback, so one hook
        // serves all later calls of Initialize. Adding it again would report a tap twice.
        if (!_clickHooked)
        {
            _clickHooked = true;
            _tierIcon->Clicked().Add({this, &HordeTierSelectButtonView::OnBadgeClicked});
        }
    }
    SetMyPosition(isMyTier);
    // The player's own tier starts out selected; SetSelected later changes that mark alone.
    SetSelected(isMyTier);
}

void HordeTierSelectButtonView::OnDestroy()
{
    // Keeps the badge from calling a destroyed button; with the badge gone there is nothing to
    // unhook.
    if (_tierIcon && _clickHooked)
        _tierIcon->Clicked().Remove({this, &HordeTierSelectButtonView::OnBadgeClicked});
}

void HordeTierSelectButtonView::SetSelected(bool selected)
{
    SetPartActive(_selectedIndicator, selected);
}

void HordeTierSelectButtonView::SetMyPosition(bool isMyTier)
{
    SetPartActive(_myPositionIndicator, isMyTier);
}

HordeTier HordeTierSelectButtonView::Tier() const
{
    return _tierIcon ? _tierIcon->Tier() : HordeTier::None;
}

void HordeTierSelectButtonView::OnBadgeClicked()
{
    if (_onSelected)
        _onSelected(this);
}

} // namespace Quellmark::Ui

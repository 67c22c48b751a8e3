/*
 * Shows the state of one skill cell and passes taps on with the config id that was last set.
 * SetLocked and SetUnlocked each write every part that depends on the state, so a cell can switch
 * between them in either direction. Both go through SetUpgradeArrow, which starts or stops the
 * bobbing; disabling or destroying the cell stops it as well. The getters at the end read the
 * state back from the view parts themselves.
 */
#include "game/meta/skills/ui/SkillCollectionCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <string>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillCollectionCellView> registrar{"SkillCollectionCellView"};

} // namespace

// Every part is optional, so the code tests each handle before using it, and a template may leave
// parts out.
void SkillCollectionCellView::DescribeReferences(Engine::ReferenceList<SkillCollectionCellView>& list)
{
    list.Optional("backgroundImage", &SkillCollectionCellView::_backgroundImage);
    list.Optional("iconImage", &SkillCollectionCellView::_iconImage);
    list.Optional("lockOverlay", &SkillCollectionCellView::_lockOverlay);
    list.Optional("levelText", &SkillCollectionCellView::_levelText);
    list.Optional("newBadge", &SkillCollectionCellView::_newBadge);
    list.Optional("upgradeArrow", &SkillCollectionCellView::_upgradeArrow);
    list.Optional("cellButton", &SkillCollectionCellView::_cellButton);
}

void SkillCollectionCellView::Awake()
{
    if (_cellButton)
        _cellButton->AddListener({this, &SkillCollectionCellView::OnClicked});
}

// A hidden cell needs no running tween; the next SetUnlocked with canUpgrade set starts it again.
void SkillCollectionCellView::OnDisable()
{
    StopBob();
}

void SkillCollectionCellView::OnDestroy()
{
    // Names the same object and method as in Awake, which is how the listener is found again.
    if (_cellButton)
        _cellButton->RemoveListener({this, &SkillCollectionCellView::OnClicked});
    StopBob();
}

void SkillCollectionCellView::SetBackground(std::shared_ptr<Engine::Sprite> sprite)
{
    if (_backgroundImage && sprite)
        _backgroundImage->SetSprite(std::move(sprite));
}

void SkillCollectionCellView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    if (_iconImage && sprite)
        _iconImage->SetSprite(std::move(sprite));
}

void SkillCollectionCellView::SetUnlocked(std::int32_t configId, std::int32_t level, bool isNew, bool canUpgrade)
{
    _configId = configId;
    SetPlainText(_levelText, "Lv." + std::to_string(level));
    // White at full opacity undoes the dim tint that SetLocked leaves on the icon.
    if (_iconImage)
        _iconImage->SetColor(Engine::Color{1, 1, 1, 1});
    SetPartActive(_lockOverlay, false);
    SetPartActive(_newBadge, isNew);
    SetUpgradeArrow(canUpgrade);
}

void SkillCollectionCellView::SetLocked(std::int32_t configId)
{
    _configId = configId;
    SetPlainText(_levelText, {});
    if (_iconImage)
        _iconImage->SetColor(LockedIconColor);
    SetPartActive(_lockOverlay, true);
    SetPartActive(_newBadge, false);
    SetUpgradeArrow(false);
}

void SkillCollectionCellView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    _clickCallback = std::move(callback);
}

void SkillCollectionCellView::RemoveClickListener()
{
    _clickCallback = {};
}

// The id is read at the time of the tap, so the listener stays valid when the cell is given
// another skill.
void SkillCollectionCellView::OnClicked()
{
    if (_clickCallback)
        _clickCallback(_configId);
}

void SkillCollectionCellView::SetUpgradeArrow(bool show)
{
    if (!_upgradeArrow)
        return;
    // The resting height is taken once, before the first bob. Reading it later could catch the
    // arrow in mid-swing, and each restart would then shift it further.
    if (!_upgradeArrowBaseYCaptured)
    {
        _upgradeArrowBaseY = _upgradeArrow->AnchoredPosition().Y;
        _upgradeArrowBaseYCaptured = true;
    }
    if (_upgradeArrow->Owner().IsActiveSelf() != show)
        _upgradeArrow->Owner().SetActive(show);
    if (!show)
    {
        StopBob();
        return;
    }
    // A running bob is left alone, so repeated refreshes do not make the arrow jump back to its
    // start.
    if (!_upgradeArrowBobTween)
        _upgradeArrowBobTween = UiAnimationUtility::PlayLoopBob(_upgradeArrow, _upgradeArrowBaseY,
                                                                UpgradeArrowBobOffsetY, UpgradeArrowBobDuration, this);
}

void SkillCollectionCellView::StopBob()
{
    if (!_upgradeArrowBobTween)
        return;
    _upgradeArrowBobTween->Kill();
    _upgradeArrowBobTween.reset();
    // The tween may end anywhere in its swing: with a base of 10 and the arrow at 14, Y goes back
    // to 10 while X stays as it is.
    if (_upgradeArrow && _upgradeArrowBaseYCaptured)
        _upgradeArrow->SetAnchoredPosition({_upgradeArrow->AnchoredPosition().X, _upgradeArrowBaseY});
}

bool SkillCollectionCellView::IsLockShown() const
{
    return _lockOverlay && _lockOverlay->IsActiveSelf();
}

bool SkillCollectionCellView::IsNewShown() const
{
    return _newBadge && _newBadge->IsActiveSelf();
}

bool SkillCollectionCellView::IsUpgradeArrowShown() const
{
    return _upgradeArrow && _upgradeArrow->Owner().IsActiveSelf();
}

std::string SkillCollectionCellView::LevelText() const
{
    return _levelText ? std::string(_levelText->Text()) : std::string();
}

Engine::Color SkillCollectionCellView::IconColor() const
{
    return _iconImage ? _iconImage->Color() : Engine::Color{};
}

const std::shared_ptr<Engine::Sprite>& SkillCollectionCellView::IconSprite() const
{
    // The function returns a reference, so the empty case needs an object that outlives the call;
    // a temporary would leave the caller with a dangling reference.
    static const std::shared_ptr<Engine::Sprite> none;
    return _iconImage ? _iconImage->Sprite() : none;
}

const std::shared_ptr<Engine::Sprite>& SkillCollectionCellView::BackgroundSprite() const
{
    static const std::shared_ptr<Engine::Sprite> none;
    return _backgroundImage ? _backgroundImage->Sprite() : none;
}

} // namespace Quellmark::Ui

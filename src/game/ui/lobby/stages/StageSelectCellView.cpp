/*
 * Draws one entry of the stage list and reports its clicks. Awake ties the three buttons to
 * private handlers, which raise the cell's events with the stage id that Bind stored. Bind sets
 * the name, hint and state; the dot, background and box have their own setters and are left alone
 * by it. Later state changes go through SetState, which does not touch the texts. OnDestroy undoes
 * the button bindings and empties the events.
 */
#include "game/ui/lobby/stages/StageSelectCellView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"

namespace Quellmark::Ui {

namespace {

// Registers the class under the name given in the string.
const Engine::TemplateClassRegistrar<StageSelectCellView> registrar{"StageSelectCellView"};

} // namespace

using Contracts::StageButtonState;

namespace {

// Writes only on a real change, so refreshing a whole list of cells does not switch objects that
// are already right.
void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active)
{
    if (object && object->IsActiveSelf() != active)
        object->SetActive(active);
}

} // namespace

void StageSelectCellView::DescribeReferences(Engine::ReferenceList<StageSelectCellView>& list)
{
    // All references are optional, so the methods below have to cope with an empty handle.
    list.Optional("mainButton", &StageSelectCellView::_mainButton);
    list.Optional("infoButton", &StageSelectCellView::_infoButton);
    list.Optional("stageNameText", &StageSelectCellView::_stageNameText);
    list.Optional("lockHintText", &StageSelectCellView::_lockHintText);
    list.Optional("backgroundImage", &StageSelectCellView::_backgroundImage);
    list.Optional("selectedFrame", &StageSelectCellView::_selectedFrame);
    list.Optional("arrowBox", &StageSelectCellView::_arrowBox);
    list.Optional("currentBadge", &StageSelectCellView::_currentBadge);
    list.Optional("lockOverlay", &StageSelectCellView::_lockOverlay);
    list.Optional("comingSoonOverlay", &StageSelectCellView::_comingSoonOverlay);
    list.Optional("redDot", &StageSelectCellView::_redDot);
    list.Optional("stageBoxRoot", &StageSelectCellView::_stageBoxRoot);
    list.Optional("stageBoxButton", &StageSelectCellView::_stageBoxButton);
    list.Optional("stageBoxIcon", &StageSelectCellView::_stageBoxIcon);
    list.Optional("stageBoxCountText", &StageSelectCellView::_stageBoxCountText);
}

void StageSelectCellView::Awake()
{
    // The handlers read _stageId at the time of the click, so binding the buttons before Bind has
    // run is fine; until then the id is 0.
    ButtonBinding::Bind(_mainButton, {this, &StageSelectCellView::OnMainClicked});
    ButtonBinding::Bind(_infoButton, {this, &StageSelectCellView::OnInfoClicked});
    ButtonBinding::Bind(_stageBoxButton, {this, &StageSelectCellView::OnStageBoxClicked});
}

void StageSelectCellView::OnDestroy()
{
    // Needs the same object and method pairs as in Awake, since the pair identifies the binding to
    // remove.
    ButtonBinding::Unbind(_mainButton, {this, &StageSelectCellView::OnMainClicked});
    ButtonBinding::Unbind(_infoButton, {this, &StageSelectCellView::OnInfoClicked});
    ButtonBinding::Unbind(_stageBoxButton, {this, &StageSelectCellView::OnStageBoxClicked});
    _mainClicked.Clear();
    _infoClicked.Clear();
    _stageBoxClicked.Clear();
}

void StageSelectCellView::OnMainClicked()
{
    _mainClicked.Invoke(_stageId);
}

void StageSelectCellView::OnInfoClicked()
{
    _infoClicked.Invoke(_stageId);
}

void StageSelectCellView::OnStageBoxClicked()
{
    _stageBoxClicked.Invoke(_stageId);
}

void StageSelectCellView::Bind(std::int32_t stageId, const std::string& displayName, StageButtonState state,
                               const std::string& lockHint)
{
    _stageId = stageId;
    SetPlainText(_stageNameText, displayName);
    SetPlainText(_lockHintText, lockHint);
    SetState(state);
}

// Sets every state marker on each call, so no earlier state lingers. Going from Selected to Locked
// hides the frame, arrow and badge, shows the lock overlay and disables the info button. Unlocked
// shows none of the markers.
void StageSelectCellView::SetState(StageButtonState state)
{
    const bool selected = state == StageButtonState::Selected;
    SetActive(_selectedFrame, selected);
    SetActive(_arrowBox, selected);
    SetActive(_currentBadge, selected);
    SetActive(_lockOverlay, state == StageButtonState::Locked);
    SetActive(_comingSoonOverlay, state == StageButtonState::ComingSoon);
    // Details are open for stages the player can enter, the selected one included; locked and
    // coming soon stages keep the button but it does not respond.
    if (_infoButton)
        _infoButton->SetInteractable(state == StageButtonState::Unlocked || selected);
}

void StageSelectCellView::SetRedDotPath(const std::string& path)
{
    if (_redDot)
        _redDot->SetNodePath(path);
}

void StageSelectCellView::SetBackground(std::shared_ptr<Engine::Sprite> sprite)
{
    if (sprite && _backgroundImage)
        _backgroundImage->SetSprite(std::move(sprite));
}

void StageSelectCellView::SetStageBox(std::shared_ptr<Engine::Sprite> icon, const std::string& countText)
{
    // Also brings the box back after HideStageBox.
    SetActive(_stageBoxRoot, true);
    if (_stageBoxIcon)
    {
        // Read before the move below, which leaves the pointer empty.
        const bool hasIcon = icon != nullptr;
        if (hasIcon)
            _stageBoxIcon->SetSprite(std::move(icon));
        // Without an icon the image is switched off, so no picture from the template or an earlier
        // call is shown; the count still appears.
        _stageBoxIcon->SetEnabled(hasIcon);
    }
    SetStageBoxCount(countText);
}

void StageSelectCellView::SetStageBoxCount(const std::string& countText)
{
    SetPlainText(_stageBoxCountText, countText);
}

void StageSelectCellView::HideStageBox()
{
    SetActive(_stageBoxRoot, false);
}

// Asks the scene object itself rather than a separate flag. Without a box root it is false even
// after SetStageBox.
bool StageSelectCellView::IsStageBoxShown() const
{
    return _stageBoxRoot && _stageBoxRoot->IsActiveSelf();
}

} // namespace Quellmark::Ui

/*
 * Puts ready-made strings into the two columns of a save comparison and passes clicks on its two
 * buttons to whoever set the listeners. The template fills the handles by name, and Awake finds a
 * title label if none was given. The view formats nothing and decides nothing. A click goes from
 * the button to a private handler, and from there to the stored callback. RemoveListeners undoes
 * both halves of that path.
 */
#include "game/ui/lobby/account/AccountDataComparisonPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {
void AccountDataComparisonPopupView::DescribeReferences(Engine::ReferenceList<AccountDataComparisonPopupView>& list)
{
    using View = AccountDataComparisonPopupView;
    // The title alone may be missing, since Awake has a fallback for it. The quoted names are the
    // keys a template uses, so renaming one here means changing the templates too.
    list.Optional("titleText", &View::_titleText);
    list.Required("descriptionText", &View::_descriptionText);
    list.Required("descriptionText2", &View::_descriptionText2);
    list.Required("guestLevelText", &View::_guestLevelText);
    list.Required("guestGoldText", &View::_guestGoldText);
    list.Required("guestGemText", &View::_guestGemText);
    list.Required("guestStageText", &View::_guestStageText);
    list.Required("guestLastSaveTimeText", &View::_guestLastSaveTimeText);
    list.Required("platformLevelText", &View::_platformLevelText);
    list.Required("platformGoldText", &View::_platformGoldText);
    list.Required("platformGemText", &View::_platformGemText);
    list.Required("platformStageText", &View::_platformStageText);
    list.Required("platformLastSaveTimeText", &View::_platformLastSaveTimeText);
    list.Required("linkAndOverwriteButton", &View::_linkAndOverwriteButton);
    list.Required("linkAndOverwriteButtonText", &View::_linkAndOverwriteButtonText);
    list.Required("cancelButton", &View::_cancelButton);
    list.Required("cancelButtonText", &View::_cancelButtonText);
}

void AccountDataComparisonPopupView::Awake()
{
    // A label named by the template wins; the popup frame's own title is used only when there is
    // none.
    if (!_titleText)
        if (auto frame = Owner().GetComponent<PopupFrame>())
            _titleText = frame->Title();
}

void AccountDataComparisonPopupView::SetTexts(const std::string& title, const std::string& description,
                                              const std::string& description2)
{
    SetPlainText(_titleText, title);
    SetPlainText(_descriptionText, description);
    SetPlainText(_descriptionText2, description2);
}

void AccountDataComparisonPopupView::SetGuestData(const std::string& level, const std::string& gold,
                                                  const std::string& gem, const std::string& stage,
                                                  const std::string& lastSaveTime)
{
    SetPlainText(_guestLevelText, level);
    SetPlainText(_guestGoldText, gold);
    SetPlainText(_guestGemText, gem);
    SetPlainText(_guestStageText, stage);
    SetPlainText(_guestLastSaveTimeText, lastSaveTime);
}

void AccountDataComparisonPopupView::SetPlatformData(const std::string& level, const std::string& gold,
                                                     const std::string& gem, const std::string& stage,
                                                     const std::string& lastSaveTime)
{
    SetPlainText(_platformLevelText, level);
    SetPlainText(_platformGoldText, gold);
    SetPlainText(_platformGemText, gem);
    SetPlainText(_platformStageText, stage);
    SetPlainText(_platformLastSaveTimeText, lastSaveTime);
}

void AccountDataComparisonPopupView::SetUseGuestButtonText(const std::string& text)
{
    // The guest choice sits on the button held as "cancel", so its caption goes there.
    // SetUseGuestListener makes the same crossing, and the two must stay in step or a caption
    // would describe the other button's action.
    SetPlainText(_cancelButtonText, text);
}

void AccountDataComparisonPopupView::SetUsePlatformButtonText(const std::string& text)
{
    SetPlainText(_linkAndOverwriteButtonText, text);
}

void AccountDataComparisonPopupView::SetUseGuestListener(Listener callback)
{
    // The button is bound to a handler of this view and not to the callback itself, so a later
    // call can swap the callback while the bound handler stays the same.
    _useGuestCallback = std::move(callback);
    ButtonBinding::Bind(_cancelButton, {this, &AccountDataComparisonPopupView::OnUseGuestClicked});
}

void AccountDataComparisonPopupView::SetUsePlatformListener(Listener callback)
{
    _usePlatformCallback = std::move(callback);
    ButtonBinding::Bind(_linkAndOverwriteButton, {this, &AccountDataComparisonPopupView::OnUsePlatformClicked});
}

void AccountDataComparisonPopupView::SetInteractable(bool interactable)
{
    // Each button is checked by itself, so a missing one does not keep the other from being
    // switched.
    if (_cancelButton)
        _cancelButton->SetInteractable(interactable);
    if (_linkAndOverwriteButton)
        _linkAndOverwriteButton->SetInteractable(interactable);
}

void AccountDataComparisonPopupView::RemoveListeners()
{
    // Unbinding names the same object and method as the binding did, which is how the handler is
    // matched. The callbacks are emptied as well, so the view no longer holds on to its listener.
    ButtonBinding::Unbind(_cancelButton, {this, &AccountDataComparisonPopupView::OnUseGuestClicked});
    ButtonBinding::Unbind(_linkAndOverwriteButton, {this, &AccountDataComparisonPopupView::OnUsePlatformClicked});
    _useGuestCallback = {};
    _usePlatformCallback = {};
}

void AccountDataComparisonPopupView::OnUseGuestClicked()
{
    // Calls a copy, because the listener may close the popup, and RemoveListeners then empties the
    // member while the call is still running. With no listener set, the click does nothing.
    if (auto callback = _useGuestCallback)
        callback();
}

void AccountDataComparisonPopupView::OnUsePlatformClicked()
{
    // Copied for the same reason as in OnUseGuestClicked: choosing the platform save closes the
    // popup too.
    if (auto callback = _usePlatformCallback)
        callback();
}

} // namespace Quellmark::Ui

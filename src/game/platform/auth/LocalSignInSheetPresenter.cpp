#include "game/platform/auth/LocalSignInSheetPresenter.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/auth/LocalSignInSheetView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

std::string Text(const std::shared_ptr<ILocalizationService>& localization, std::string_view key)
{
    return localization ? localization->Get(key) : std::string(key);
}

} // namespace

LocalSignInSheetView* LocalSignInSheetPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<LocalSignInSheetView>();
    return _view.TryGet();
}

void LocalSignInSheetPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    const auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    const auto data = Data();
    view->SetTexts(Engine::Format(Text(localization, LocalizationKeys::SigninSheetPlatform), data.Platform),
                   Text(localization, LocalizationKeys::SigninSheetNote));
    // The newest identities first.
    _slotIdentities.clear();
    for (std::size_t i = data.Identities.size(); i-- > 0 && _slotIdentities.size() < ShownIdentities;)
        _slotIdentities.push_back(i);
    for (int slot = 0; slot < LocalSignInSheetView::SlotCount; ++slot)
    {
        if (static_cast<std::size_t>(slot) >= _slotIdentities.size())
        {
            view->HideSlot(slot);
            continue;
        }
        const auto& identity = data.Identities[_slotIdentities[static_cast<std::size_t>(slot)]];
        view->ShowSlot(slot, identity.Email.empty() ? identity.Name : identity.Name + "\n" + identity.Email);
    }
}

void LocalSignInSheetPresenter::OnOpened()
{
    _answered = false;
    if (auto* view = View())
    {
        view->SetSlotListener({this, &LocalSignInSheetPresenter::ChooseSlot});
        view->SetNewListener({this, &LocalSignInSheetPresenter::ChooseNew});
        view->SetCancelListener({this, &LocalSignInSheetPresenter::Cancel});
    }
}

void LocalSignInSheetPresenter::OnClosed()
{
    if (auto* view = View())
        view->RemoveListeners();
    Answer({});
}

void LocalSignInSheetPresenter::ChooseSlot(int slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= _slotIdentities.size())
        return;
    Answer({LocalSignInAnswer::Kind::Existing, _slotIdentities[static_cast<std::size_t>(slot)]});
    Close(true);
}

void LocalSignInSheetPresenter::ChooseNew()
{
    Answer({LocalSignInAnswer::Kind::New, 0});
    Close(true);
}

void LocalSignInSheetPresenter::Cancel()
{
    Close(true);
}

void LocalSignInSheetPresenter::Answer(LocalSignInAnswer answer)
{
    if (_answered)
        return;
    _answered = true;
    if (auto callback = Data().OnAnswer)
        callback(answer);
}

} // namespace Quellmark

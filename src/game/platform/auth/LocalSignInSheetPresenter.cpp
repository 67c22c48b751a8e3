/*
 * Fills the sign-in sheet with the identities it is handed and turns a button press into one
 * answer for the caller. OnSetData maps slots to identity indexes in _slotIdentities, and
 * ChooseSlot reads that map back, so the two must agree on slot order. Each choice goes through
 * Answer before Close, which lets OnClosed report a cancel without overriding it.
 */
#include "game/platform/auth/LocalSignInSheetPresenter.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/auth/LocalSignInSheetView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<LocalSignInSheetPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

namespace {

// With no localization service the key itself is shown.
std::string Text(const std::shared_ptr<ILocalizationService>& localization, std::string_view key)
{
    return localization ? localization->Get(key) : std::string(key);
}

} // namespace

void LocalSignInSheetPresenter::OnSetData()
{
    auto& view = View();
    const auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    const auto data = Data();
    view.SetTexts(Engine::Format(Text(localization, LocalizationKeys::SigninSheetPlatform), data.Platform),
                  Text(localization, LocalizationKeys::SigninSheetNote));
    // The newest identities first.
    _slotIdentities.clear();
    // The index drops before the body runs, so it stays in range: six identities give slots 5, 4,
    // 3 and 2, and an empty list gives none.
    for (std::size_t i = data.Identities.size(); i-- > 0 && _slotIdentities.size() < ShownIdentities;)
        _slotIdentities.push_back(i);
    for (int slot = 0; slot < LocalSignInSheetView::SlotCount; ++slot)
    {
        if (static_cast<std::size_t>(slot) >= _slotIdentities.size())
        {
            view.HideSlot(slot);
            continue;
        }
        const auto& identity = data.Identities[_slotIdentities[static_cast<std::size_t>(slot)]];
        view.ShowSlot(slot, identity.Email.empty() ? identity.Name : identity.Name + "\n" + identity.Email);
    }
}

void LocalSignInSheetPresenter::OnOpened()
{
    // Cleared on each opening; left set, it would make Answer drop the next choice.
    _answered = false;
    for (int slot = 0; slot < LocalSignInSheetView::SlotCount; ++slot)
        Bind(View().SlotButton(slot), {Engine::OwnerRef(this), [this, slot] { ChooseSlot(slot); }});
    Bind(View().NewButton(), {this, &LocalSignInSheetPresenter::ChooseNew});
    Bind(View().CancelButton(), {this, &LocalSignInSheetPresenter::Cancel});
}

// Closed without an answer: the caller hears none.
void LocalSignInSheetPresenter::OnClosed()
{
    // An empty answer carries Kind::Cancel; after a choice, Answer discards it.
    Answer({});
}

void LocalSignInSheetPresenter::ChooseSlot(int slot)
{
    // A slot with no identity behind it neither answers nor closes the sheet.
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
    // Set before the callback runs, so a callback that closes the sheet cannot cause a second
    // answer.
    _answered = true;
    if (auto callback = Data().OnAnswer)
        callback(answer);
}

} // namespace Quellmark

/*
 * Fills the profile popup and handles its buttons. OnOpened resolves the services first, because
 * the refresh methods and click handlers read the stored pointers, then binds the buttons, watches
 * the equipped ids and fills the view. Picking a new icon or frame is left to the edit popup; a
 * change comes back here through the two observed ids, not through a direct call.
 */
#include "game/meta/profile/ui/ProfilePopupPresenter.h"

#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/meta/profile/ui/NicknameChangePopupPresenter.h"
#include "game/meta/profile/ui/ProfileEditPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerService.h"
#include "game/ui/kit/names/MembershipNameComponent.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ProfilePopupPresenter> registrar;
} // namespace

// Every binding ends with the close.
void ProfilePopupPresenter::OnOpened()
{
    // The members hold plain pointers and own nothing. These services are required, while the
    // optional ones are looked up with ResolveOrNull where they are used.
    _profile = MainInstaller::Resolve<IUserProfileModel>().get();
    _server = MainInstaller::Resolve<Server::IServerService>().get();
    _cosmetics = MainInstaller::Resolve<Contracts::IProfileCosmeticService>().get();
    auto& cosmeticModel = *MainInstaller::Resolve<IProfileCosmeticModel>();

    auto& view = View();
    Bind(view.ChangeNicknameButton(), {this, &ProfilePopupPresenter::OnChangeNicknameClicked});
    Bind(view.EditButton(), {this, &ProfilePopupPresenter::OnEditClicked});
    Bind(view.CloseButton(), {this, &ProfilePopupPresenter::OnCloseClicked});
    Bind(view.GamerIdCopyButton(), {this, &ProfilePopupPresenter::OnGamerIdCopyClicked});
    Bind(view.DimBackground(), {this, &ProfilePopupPresenter::OnCloseClicked});
    // The callback ignores the old and new ids and asks the cosmetic service again, since the view
    // needs the sprite address and not the id.
    Observe(cosmeticModel.EquippedIconId(),
            {this, [this](const std::int32_t&, const std::int32_t&) { RefreshIcon(); }});
    Observe(cosmeticModel.EquippedFrameId(),
            {this, [this](const std::int32_t&, const std::int32_t&) { RefreshFrame(); }});

    // The membership service is optional, so PlayerType may be given a null pointer.
    view.SetNickname(
        _profile->Nickname().Value(),
        MembershipNameComponent::PlayerType(MainInstaller::ResolveOrNull<Contracts::IMembershipService>().get()));
    view.SetLevel(_profile->Level().Value());
    view.SetExp(_profile->Experience().Value(), _profile->MaxExperienceForCurrentLevel());
    view.SetGamerId(_server->GamerId());
    RefreshIcon();
    RefreshFrame();
}

void ProfilePopupPresenter::RefreshIcon()
{
    // With nothing equipped the view keeps the picture it has.
    if (auto icon = _cosmetics->TryGetEquippedIcon())
        View().SetIconAddressable(icon->SpriteAddressable);
}

void ProfilePopupPresenter::RefreshFrame()
{
    if (auto frame = _cosmetics->TryGetEquippedFrame())
        View().SetFrameAddressable(frame->SpriteAddressable);
}

void ProfilePopupPresenter::OnChangeNicknameClicked()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<NicknameChangePopupPresenter>();
}

void ProfilePopupPresenter::OnEditClicked()
{
    // The open is started, not awaited, and this popup is not closed here.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<ProfileEditPopupPresenter>();
}

void ProfilePopupPresenter::OnGamerIdCopyClicked()
{
    const std::string gamerId = _server->GamerId();
    auto* host = Engine::Ui::UiSystem::Current().TextInputHost();
    // An empty id or a missing text input host ends here, with no toast claiming a copy that did
    // not happen.
    if (gamerId.empty() || !host)
        return;
    host->SetClipboardText(gamerId);
    auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    // The copy is already done, so a missing toast or localization service costs only the message.
    if (auto toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>(); toasts && localization)
        toasts->Show(localization->Get(LocalizationKeys::ToastGamerIdCopied), ToastSeconds);
}

void ProfilePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui

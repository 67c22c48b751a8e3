#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/profile/ui/ProfilePopupView.h"

namespace Quellmark::Ui {

// The player's profile, opened from the lobby's profile plate. The nickname, level, experience and
// account id are read when it opens; the icon and frame follow the equipped ones while it is open.
class ProfilePopupPresenter final : public Tavrik::UiService::ViewPresenter<ProfilePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfilePopupPresenter> Declared{"Quellmark.Ui",
                                                                                       "ProfilePopupPresenter"};

    void OnChangeNicknameClicked();
    void OnEditClicked();
    void OnCloseClicked();
    void OnGamerIdCopyClicked();

    static constexpr float ToastSeconds = 1.0f;

protected:
    void OnOpened() override;

private:
    void RefreshIcon();
    void RefreshFrame();

    IUserProfileModel* _profile = nullptr;
    const Server::IServerService* _server = nullptr;
    const Contracts::IProfileCosmeticService* _cosmetics = nullptr;
};

} // namespace Quellmark::Ui

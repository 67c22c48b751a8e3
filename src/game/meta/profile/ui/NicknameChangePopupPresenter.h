#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/profile/ui/NicknameChangePopupView.h"

namespace Quellmark {
class IProfileService;
} // namespace Quellmark

namespace Quellmark::Ui {

// Changes the nickname through the profile service, which tells every outcome. The first change is
// free and the button says so; later ones show their gem cost. It stays open after a change. While a
// change is on its way, further taps are refused, so that a second change is never sent and charged
// behind a label that still read free.
class NicknameChangePopupPresenter final : public Tavrik::UiService::ViewPresenter<NicknameChangePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NicknameChangePopupPresenter> Declared{
        "Quellmark.Ui", "NicknameChangePopupPresenter"};

    void OnChangeClicked();
    void OnCloseClicked();
    bool IsChangePending() const { return _pending; }

protected:
    void OnOpened() override;

private:
    void RefreshCost();
    Engine::Task<> ChangeAsync();

    IProfileService* _profile = nullptr;
    const ILocalizationService* _localization = nullptr;
    bool _pending = false;
};

} // namespace Quellmark::Ui

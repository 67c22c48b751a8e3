#include "game/modes/ark/ui/lobby/ArkRulePopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkRulePopupPresenter> registrar;
} // namespace

void ArkRulePopupPresenter::OnInitialized()
{
    _hasView = static_cast<bool>(Owner().GetComponent<ArkRulePopupView>());
    if (!_hasView)
    {
        DevLog::LogError("[Ark] ArkRulePopupPresenter 에 ArkRulePopupView 참조가 없습니다.");
        return;
    }
    Bind(View().CloseButton(), {this, &ArkRulePopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &ArkRulePopupPresenter::OnCloseClicked});
}

void ArkRulePopupPresenter::OnOpened()
{
    if (!_hasView)
        return;
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    View().SetBody(_localization ? _localization->Get(BodyKey) : std::string(BodyKey));
}

void ArkRulePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui

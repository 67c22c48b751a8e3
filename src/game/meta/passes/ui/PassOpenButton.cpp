#include "game/meta/passes/ui/PassOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/passes/ui/AllPassPopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<PassOpenButton> registrar{"PassOpenButton"};
} // namespace

void PassOpenButton::Awake()
{
    _button = Owner().GetComponent<Engine::Ui::Button>();
    ButtonBinding::Bind(_button, {this, &PassOpenButton::Open});
}

void PassOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &PassOpenButton::Open});
}

void PassOpenButton::Open()
{
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<AllPassPopupPresenter>(AllPassPopupData{.PassId = 0});
}

} // namespace Quellmark

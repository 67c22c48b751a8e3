/*
 * Opens the skin collection popup on its body tab when the button on the same object is tapped;
 * the listener is added in Awake and taken off in OnDestroy.
 */
#include "game/meta/skins/ui/SkinOpenButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/skins/ui/SkinCollectionPopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SkinOpenButton> registrar{"SkinOpenButton"};
} // namespace

// The template has nothing to name, as Awake finds the button on its own object.
void SkinOpenButton::DescribeReferences(Engine::ReferenceList<SkinOpenButton>&)
{}

void SkinOpenButton::Awake()
{
    _button = Owner().GetComponent<Engine::Ui::Button>();
    if (_button)
        _button->AddListener({this, &SkinOpenButton::Open});
}

void SkinOpenButton::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &SkinOpenButton::Open});
}

void SkinOpenButton::Open()
{
    // The service is looked up at each tap, so it need not exist when the button wakes. Without it
    // the tap does nothing, and the opening is not waited for.
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<SkinCollectionPopupPresenter>(
            SkinCollectionPopupData{.InitialTab = SkinCollectionTab::Body});
}

} // namespace Quellmark::Ui

/*
 * Turns a tap on the referenced button into a request to open the special shop's popup, with the
 * tap handler bound from waking until destruction.
 */
#include "game/shop/special/ui/SpecialShopOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/shop/special/ui/SpecialShopPopupPresenter.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SpecialShopOpenButton> registrar{"SpecialShopOpenButton"};
} // namespace

void SpecialShopOpenButton::DescribeReferences(Engine::ReferenceList<SpecialShopOpenButton>& list)
{
    list.Required("specialShopButton", &SpecialShopOpenButton::_button);
}

void SpecialShopOpenButton::Awake()
{
    ButtonBinding::Bind(_button, {this, &SpecialShopOpenButton::Open});
}

void SpecialShopOpenButton::OnDestroy()
{
    // Names the same object and method pair that Awake bound.
    ButtonBinding::Unbind(_button, {this, &SpecialShopOpenButton::Open});
}

void SpecialShopOpenButton::Open()
{
    // The UI service is looked up at each tap instead of being held, so a tap while none is
    // registered does nothing.
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<SpecialShopPopupPresenter>();
}

} // namespace Quellmark::Ui

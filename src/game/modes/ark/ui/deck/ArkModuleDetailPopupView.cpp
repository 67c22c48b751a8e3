#include "game/modes/ark/ui/deck/ArkModuleDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void ArkModuleDetailPopupView::DescribeReferences(Engine::ReferenceList<ArkModuleDetailPopupView>& list)
{
    list.Optional("iconImage", &ArkModuleDetailPopupView::_iconImage);
    list.Optional("nameText", &ArkModuleDetailPopupView::_nameText);
    list.Optional("descriptionText", &ArkModuleDetailPopupView::_descriptionText);
    list.Optional("closeButton", &ArkModuleDetailPopupView::_closeButton);
}

Engine::Handle<Engine::Ui::Button> ArkModuleDetailPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkModuleDetailPopupView::SetTexts(std::string name, std::string description)
{
    SetPlainText(_nameText, std::move(name));
    SetPlainText(_descriptionText, std::move(description));
}

} // namespace Quellmark::Ui

/*
 * Sets the name and description of the module popup through the shared detail view, whose
 * references it also uses, adding none of its own.
 */
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

void ArkModuleDetailPopupView::DescribeReferences(Engine::ReferenceList<ArkModuleDetailPopupView>& list)
{
    DescribeDetailReferences(list);
}

void ArkModuleDetailPopupView::SetTexts(std::string name, std::string description)
{
    SetName(std::move(name));
    SetPlainText(DescriptionText(), std::move(description));
}

} // namespace Quellmark::Ui

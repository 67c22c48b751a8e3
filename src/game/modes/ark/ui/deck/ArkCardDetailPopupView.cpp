#include "game/modes/ark/ui/deck/ArkCardDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

namespace Quellmark::Ui {

void ArkCardDetailPopupView::DescribeReferences(Engine::ReferenceList<ArkCardDetailPopupView>& list)
{
    list.Optional("iconImage", &ArkCardDetailPopupView::_iconImage);
    list.Optional("nameText", &ArkCardDetailPopupView::_nameText);
    list.Optional("descriptionText", &ArkCardDetailPopupView::_descriptionText);
    list.Optional("closeButton", &ArkCardDetailPopupView::_closeButton);
}

Engine::Handle<Engine::Ui::Button> ArkCardDetailPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkCardDetailPopupView::SetName(std::string text)
{
    SetPlainText(_nameText, std::move(text));
}

// The popup is filled before it wakes, so the glossary is found on first need.
void ArkCardDetailPopupView::SetDescription(std::string text, std::vector<GlossaryRuntimeTerm> terms)
{
    if (!_descriptionGlossary && _descriptionText)
        _descriptionGlossary = _descriptionText->Owner().GetComponent<GlossaryLinkTextView>();
    GlossaryLinkTextView::SetTextOrFallback(_descriptionGlossary.TryGet(), _descriptionText.TryGet(), std::move(text),
                                            std::move(terms));
}

} // namespace Quellmark::Ui

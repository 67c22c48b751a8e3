#include "game/modes/ark/ui/deck/ArkCardDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

namespace Quellmark::Ui {

void ArkCardDetailPopupView::DescribeReferences(Engine::ReferenceList<ArkCardDetailPopupView>& list)
{
    DescribeDetailReferences(list);
}

// The popup is filled before it wakes, so the glossary is found on first need.
void ArkCardDetailPopupView::SetDescription(std::string text, std::vector<GlossaryRuntimeTerm> terms)
{
    const auto& label = DescriptionText();
    if (!_descriptionGlossary && label)
        _descriptionGlossary = label->Owner().GetComponent<GlossaryLinkTextView>();
    GlossaryLinkTextView::SetTextOrFallback(_descriptionGlossary.TryGet(), label.TryGet(), std::move(text),
                                            std::move(terms));
}

} // namespace Quellmark::Ui

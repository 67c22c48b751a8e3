/*
 * Adds to the shared detail popup a description whose glossary terms are passed along with its
 * text.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/modes/ark/ui/deck/ArkDetailPopupView.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <string>
#include <vector>

namespace Quellmark {
class GlossaryLinkTextView;
}

namespace Quellmark::Ui {

// The face of one Ark card: its picture, name and description, whose terms open their bubbles.
class ArkCardDetailPopupView final : public Engine::TemplateBound<ArkCardDetailPopupView, ArkDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardDetailPopupView> Declared{"Quellmark.Ui",
                                                                                        "ArkCardDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkCardDetailPopupView>& list);

    // Text and terms go out in one call, together with the plain label as the fallback for a popup
    // without a glossary component.
    void SetDescription(std::string text, std::vector<GlossaryRuntimeTerm> terms);

private:
    // Empty until SetDescription finds it on the description label's owner; later calls reuse it.
    Engine::Handle<GlossaryLinkTextView> _descriptionGlossary;
};

} // namespace Quellmark::Ui

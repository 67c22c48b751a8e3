#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class GlossaryLinkTextView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// The face of one Ark card: its picture, name and description, whose terms open their bubbles.
class ArkCardDetailPopupView final : public Engine::TemplateBound<ArkCardDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardDetailPopupView> Declared{"Quellmark.Ui",
                                                                                        "ArkCardDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkCardDetailPopupView>& list);

    // The dim of the popup's frame.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Image>& IconImage() const { return _iconImage; }

    void SetName(std::string text);
    void SetDescription(std::string text, std::vector<GlossaryRuntimeTerm> terms);

private:
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<GlossaryLinkTextView> _descriptionGlossary;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui

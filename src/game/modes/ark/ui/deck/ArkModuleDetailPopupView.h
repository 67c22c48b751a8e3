#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The face of one Ark module: its picture, name and what it does with its numbers.
class ArkModuleDetailPopupView final : public Engine::TemplateBound<ArkModuleDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleDetailPopupView> Declared{"Quellmark.Ui",
                                                                                          "ArkModuleDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkModuleDetailPopupView>& list);

    // The dim of the popup's frame.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Image>& IconImage() const { return _iconImage; }

    void SetTexts(std::string name, std::string description);

private:
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui

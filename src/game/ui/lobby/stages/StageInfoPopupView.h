/*
 * Declares the passive side of the stage info popup: the presenter pushes two texts in and takes
 * two buttons out to bind its close handler to.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The stage info popup's title and description, and its close button; the dim is the frame's own.
class StageInfoPopupView final : public Engine::TemplateBound<StageInfoPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageInfoPopupView> Declared{"Quellmark.Ui",
                                                                                    "StageInfoPopupView"};

    static void DescribeReferences(Engine::ReferenceList<StageInfoPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Returned by value because it is looked up on the frame at the call, whereas CloseButton
    // refers to a stored field. It may be empty.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    // The texts are taken by value so that a caller can move them in.
    void SetTitle(std::string text);
    void SetDescription(std::string text);

private:
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui

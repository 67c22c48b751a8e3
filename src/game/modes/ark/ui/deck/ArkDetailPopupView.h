#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// What the face of an Ark detail popup has, a card's or a module's: the picture, the name, the
// description's label, the close button and the frame's dim. A detail view derives from
// `Engine::TemplateBound<ItsView, ArkDetailPopupView>` and lists `DescribeDetailReferences`.
class ArkDetailPopupView : public Engine::Component
{
public:
    template <typename Derived>
    static void DescribeDetailReferences(Engine::ReferenceList<Derived>& list)
    {
        list.Optional("iconImage", Member<Derived>(&ArkDetailPopupView::_iconImage));
        list.Optional("nameText", Member<Derived>(&ArkDetailPopupView::_nameText));
        list.Optional("descriptionText", Member<Derived>(&ArkDetailPopupView::_descriptionText));
        list.Optional("closeButton", Member<Derived>(&ArkDetailPopupView::_closeButton));
    }

    // The dim of the popup's frame.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Image>& IconImage() const { return _iconImage; }

    void SetName(std::string text);

protected:
    const Engine::Handle<Engine::Ui::Label>& DescriptionText() const { return _descriptionText; }

private:
    template <typename Derived, typename U>
    static Engine::Handle<U> Derived::* Member(Engine::Handle<U> ArkDetailPopupView::* member)
    {
        return static_cast<Engine::Handle<U> Derived::*>(member);
    }

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui

#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The parts that a <Popup> builds around the template's own content: the dim behind it, whose tap is
// the background button, the framed body that the content lies in, and the title on its plate.
class PopupFrame final : public Engine::Component
{
public:
    PopupFrame() = default;
    PopupFrame(const PopupFrame&) = default;

    const Engine::Handle<Engine::Ui::Button>& Background() const { return _background; }
    const Engine::Handle<Engine::Ui::RectTransform>& Body() const { return _body; }
    // Empty for a popup without a title.
    const Engine::Handle<Engine::Ui::Label>& Title() const { return _title; }

    // Where the body's middle stands: the canvas's middle, or lower for a popup that a guide speaks over.
    Engine::Vector2 BodyPlace() const { return _bodyPlace; }

    void Set(Engine::Handle<Engine::Ui::Button> background, Engine::Handle<Engine::Ui::RectTransform> body,
             Engine::Handle<Engine::Ui::Label> title, Engine::Vector2 bodyPlace);

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::Ui::Button> _background;
    Engine::Handle<Engine::Ui::RectTransform> _body;
    Engine::Handle<Engine::Ui::Label> _title;
    Engine::Vector2 _bodyPlace;
};

// Registers the kit's template elements, once:
//
//     <Popup title="key" width="1240">   a dimmed, framed popup that scales in; its content is a column
//     <Well height="340">                a sunken panel that lays out what it holds as a column
//     <Grid cell="260" gap="60" columns="3"/>   square cells, or cell-height="164" for taller or flatter ones
//     <Column gap="20"/>  <Row gap="20"/>
//     <Text key="common.confirm" style="body"/>      a label in the current language; outside a
//                                                    column or row it takes anchors, a position and a width
//     <TextButton style="confirm" text="common.confirm"/>  a lipped button with its caption
void RegisterKitElements();

} // namespace Quellmark

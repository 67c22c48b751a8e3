#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// A button that opens one event's shop in its own popup. The event is the text of the template's hidden
// `eventType` label, read once as the button wakes.
class EventShopOpenButton final : public Engine::TemplateBound<EventShopOpenButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<EventShopOpenButton>& list);

    const std::string& EventType() const { return _eventType; }
    void SetEventType(std::string eventType) { _eventType = std::move(eventType); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Label> _eventTypeLabel;
    std::string _eventType;
};

} // namespace Quellmark::Ui

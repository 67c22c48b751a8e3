#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One event's tab of the event shop: its label, and its mark while it is the one shown.
class EventShopTabButtonView final : public Engine::TemplateBound<EventShopTabButtonView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<EventShopTabButtonView>& list);

    const std::string& EventType() const { return _eventType; }

    void Setup(std::string eventType, std::string label, Engine::Callback<void(const std::string&)> onClicked);
    void SetSelected(bool selected);

protected:
    void OnDestroy() override;

private:
    void OnClicked();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Label> _labelText;
    Engine::Handle<Engine::SceneObject> _activeMark;
    std::string _eventType;
    Engine::Callback<void(const std::string&)> _onClicked;
};

} // namespace Quellmark::Ui

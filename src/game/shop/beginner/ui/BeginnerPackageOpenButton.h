#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace Engine::Ui {
class Button;
}
namespace Tavrik::Services {
class IMessageBrokerService;
}

namespace Quellmark {
struct BeginnerPackageStateChangedMessage;
}

namespace Quellmark::Ui {

// The lobby's way to the beginner packages: a tap opens their popup, and the button goes once every
// package is bought and fully claimed. It hides its content, or itself when it names none.
class BeginnerPackageOpenButton final : public Engine::TemplateBound<BeginnerPackageOpenButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<BeginnerPackageOpenButton>& list);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Open();
    void OnStateChanged(const BeginnerPackageStateChangedMessage& message);
    void UpdateVisibility();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _content;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
};

} // namespace Quellmark::Ui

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
struct FirstPurchaseStateChangedMessage;
}

namespace Quellmark::Ui {

// The lobby's way to the first-purchase reward: a tap opens its popup, and the button goes once the
// reward is claimed. It hides its content, or itself when it names none.
class FirstPurchaseOpenButton final : public Engine::TemplateBound<FirstPurchaseOpenButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<FirstPurchaseOpenButton>& list);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Open();
    void OnStateChanged(const FirstPurchaseStateChangedMessage& message);
    void UpdateVisibility();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _content;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
};

} // namespace Quellmark::Ui

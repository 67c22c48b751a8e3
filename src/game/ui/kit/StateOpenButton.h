#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/ui/kit/ButtonBinding.h"

#include <memory>
#include <string>

namespace Quellmark::Ui {

// A lobby button to a feature's popup that shows while the feature has something to offer: a tap
// opens the popup, and each `StateMessage` asks the feature again. It hides its content, or itself
// when it names none. `Derived` names its button's id in `DescribeReferences` through
// `DescribeButtonReferences`.
template <typename Derived, typename StateMessage>
class StateOpenButton : public Engine::TemplateBound<Derived>
{
protected:
    static void DescribeButtonReferences(Engine::ReferenceList<Derived>& list, std::string buttonId)
    {
        using Base = StateOpenButton;
        list.Required(std::move(buttonId), static_cast<Engine::Handle<Engine::Ui::Button> Derived::*>(&Base::_button));
        list.Optional("content", static_cast<Engine::Handle<Engine::SceneObject> Derived::*>(&Base::_content));
    }

    // Whether the feature has something to offer; asked on every enable and state message.
    virtual bool IsShown() const = 0;
    virtual void Open() = 0;

    void Awake() override { ButtonBinding::Bind(_button, {this, &StateOpenButton::OnClick}); }
    void OnDestroy() override { ButtonBinding::Unbind(_button, {this, &StateOpenButton::OnClick}); }

    void OnEnable() override
    {
        _messageBroker = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
        if (_messageBroker)
            _messageBroker->template Subscribe<StateMessage>({this, &StateOpenButton::OnStateChanged});
        UpdateVisibility();
    }

    void OnDisable() override
    {
        if (_messageBroker)
            _messageBroker->template Unsubscribe<StateMessage>(this);
        _messageBroker.reset();
    }

private:
    void OnClick() { Open(); }
    void OnStateChanged(const StateMessage&) { UpdateVisibility(); }

    void UpdateVisibility()
    {
        const bool visible = IsShown();
        if (_content)
            _content->SetActive(visible);
        else
            this->Owner().SetActive(visible);
    }

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _content;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
};

} // namespace Quellmark::Ui

#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <optional>
#include <string>

namespace Engine::Ui {
class Label;
}

namespace Tavrik::UiService {

// How a click finds its link.
enum class InteractableTextType
{
    // The link whose characters hold the click point.
    IntersectingLink = 0,
    // The link nearest to the click point.
    NearestLink = 1,
};

// Turns a click on a rich-text label's links into one event that carries the link's id. It sits on an
// element above the label (the first label below it, unless given one): the label takes the clicks on
// its links itself and hands every other click up to this view, which in the nearest mode gives it to
// the nearest link and otherwise passes it on up.
class InteractableTextView final : public Engine::Component, public Engine::Ui::IPointerClickHandler
{
public:
    InteractableTextView() = default;
    InteractableTextView(const InteractableTextView& other);

    Engine::CallbackList<void(const std::string&)>& OnLinkedInfoClicked() { return _onLinkedInfoClicked; }
    InteractableTextType InteractableType = InteractableTextType::IntersectingLink;

    const Engine::Handle<Engine::Ui::Label>& Text() const { return _text; }
    void SetText(Engine::Handle<Engine::Ui::Label> text);

    void OnPointerClick(Engine::Ui::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void OnLinkClicked(const std::string& link);
    std::optional<std::string> NearestLink(Engine::Vector2 world);

    Engine::CallbackList<void(const std::string&)> _onLinkedInfoClicked;
    Engine::Handle<Engine::Ui::Label> _text;
};

} // namespace Tavrik::UiService

/*
 * Small helpers for views that wire up buttons, labels and template parts; an empty handle makes
 * each of them a quiet no-op.
 */
#include "game/ui/kit/ButtonBinding.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/LocalizedTextView.h"

namespace Quellmark {

void ButtonBinding::Bind(const Engine::Handle<Engine::Ui::Button>& button, const Engine::Callback<void()>& handler)
{
    if (!button)
        return;
    // Drains earlier copies of the handler until RemoveListener reports none left, so the add
    // below leaves exactly one.
    while (button->RemoveListener(handler))
    {
    }
    button->AddListener(handler);
}

void ButtonBinding::Unbind(const Engine::Handle<Engine::Ui::Button>& button, const Engine::Callback<void()>& handler)
{
    // One removal is enough for a handler added through Bind.
    if (button)
        button->RemoveListener(handler);
}

void SetPlainText(const Engine::Handle<Engine::Ui::Label>& label, std::string text)
{
    if (!label)
        return;
    if (auto localized = label->Owner().GetComponent<LocalizedTextView>())
        localized->SetEnabled(false);
    label->SetText(std::move(text));
}

void SetPartActive(const Engine::Handle<Engine::SceneObject>& part, bool active)
{
    if (part && part->IsActiveSelf() != active)
        part->SetActive(active);
}

} // namespace Quellmark

/*
 * Writes the text of a localization key to a label. SetKey, SetFormatArgs and language changes all
 * end in Render, which needs both the label and the service. The service is held only between
 * OnEnable and OnDisable, so a key or arguments set outside that time are stored without being
 * drawn.
 */
#include "game/ui/kit/LocalizedTextView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

LocalizedTextView::LocalizedTextView(const LocalizedTextView& other)
    : Component(other)
    , _key(other._key)
    , _text(other._text)
    , _formatArgs(other._formatArgs)
{}

void LocalizedTextView::SetKey(std::string key)
{
    // The same key is not drawn again; new arguments are, even when they equal the old ones.
    if (key == _key)
        return;
    _key = std::move(key);
    Render();
}

void LocalizedTextView::SetFormatArgs(std::vector<Engine::FormatArg> values)
{
    _formatArgs = std::move(values);
    Render();
}

void LocalizedTextView::OnEnable()
{
    if (!_text)
        _text = Owner().GetComponent<Engine::Ui::Label>();
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (!service || !*service)
        return;
    // Stored before observing, because Render does nothing without it and would ignore a callback
    // made during that call.
    _service = *service;
    _service->CurrentLanguage().InvokeObserve({this, &LocalizedTextView::OnLanguageChanged});
}

void LocalizedTextView::OnDisable()
{
    if (_service)
        _service->CurrentLanguage().StopObserving({this, &LocalizedTextView::OnLanguageChanged});
    _service.reset();
}

void LocalizedTextView::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _text = map.Remap(_text);
}

void LocalizedTextView::OnLanguageChanged(const Language&, const Language&)
{
    Render();
}

void LocalizedTextView::Render()
{
    if (!_text || !_service)
        return;
    // An empty key clears the label without asking the service.
    if (_key.empty())
        _text->SetText("");
    else if (!_formatArgs.empty())
        _text->SetText(_service->Get(_key, _formatArgs));
    else
        _text->SetText(_service->Get(_key));
}

} // namespace Quellmark

/*
 * Sets the upper limit of a label's automatic text size from the current language. OnEnable finds
 * the label if none was given and observes the language; each change goes through ResolveMaxSize
 * to Apply. Without the service the base size is applied once, and the service is not looked for
 * again until the next enable.
 */
#include "game/ui/kit/LocalizedTextSizeView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

#include <algorithm>

namespace Quellmark {

LocalizedTextSizeView::LocalizedTextSizeView(const LocalizedTextSizeView& other)
    : Component(other)
    , _text(other._text)
    , _baseMaxSize(other._baseMaxSize)
    , _overrides(other._overrides)
    , _forceEnableAutoSizing(other._forceEnableAutoSizing)
{}

void LocalizedTextSizeView::Configure(Engine::Handle<Engine::Ui::Label> label, float baseMaxSize,
                                      std::vector<LanguageSizeOverride> overrides, bool forceEnableAutoSizing)
{
    _text = std::move(label);
    _baseMaxSize = baseMaxSize;
    _overrides = std::move(overrides);
    _forceEnableAutoSizing = forceEnableAutoSizing;
}

float LocalizedTextSizeView::ResolveMaxSize(Language language) const
{
    // The first match wins, so a later entry for the same language has no effect.
    for (const auto& entry : _overrides)
        if (entry.Language == language)
            return entry.MaxSize;
    return _baseMaxSize;
}

void LocalizedTextSizeView::OnEnable()
{
    if (!_text)
        _text = Owner().GetComponent<Engine::Ui::Label>();
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (!service || !*service)
    {
        Apply(_baseMaxSize);
        return;
    }
    _service = *service;
    _service->CurrentLanguage().InvokeObserve({this, &LocalizedTextSizeView::OnLanguageChanged});
}

void LocalizedTextSizeView::OnDisable()
{
    // Observing has to stop before the reset, since the language is reached through the service.
    if (_service)
        _service->CurrentLanguage().StopObserving({this, &LocalizedTextSizeView::OnLanguageChanged});
    _service.reset();
}

void LocalizedTextSizeView::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _text = map.Remap(_text);
}

void LocalizedTextSizeView::Refresh()
{
    Apply(_service ? ResolveMaxSize(_service->CurrentLanguage().Value()) : _baseMaxSize);
}

void LocalizedTextSizeView::OnLanguageChanged(const Language&, const Language& current)
{
    Apply(ResolveMaxSize(current));
}

void LocalizedTextSizeView::Apply(float size)
{
    if (!_text)
        return;
    if (!_text->AutoSizes())
    {
        if (!_forceEnableAutoSizing)
            return;
        // Turned on with the label's present limits, before the size is checked, so a size of zero
        // still enables automatic sizing.
        _text->SetAutoSize(true, _text->AutoSizeMin(), _text->AutoSizeMax());
    }
    if (size <= 0)
        return;
    const float minSize = _text->AutoSizeMin();
    // The ceiling never falls below the label's minimum: a size of 20 with a minimum of 24 gives
    // 24.
    _text->SetAutoSize(true, minSize, std::max(size, minSize));
}

} // namespace Quellmark

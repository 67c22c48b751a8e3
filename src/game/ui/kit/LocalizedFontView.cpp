/*
 * Sets a label's font language from the config while the component is enabled. Awake settles the
 * label and the fallback face, OnEnable starts observing the language, OnLanguageChanged applies
 * it and OnDisable stops. The config must be set before enabling, since OnEnable gives up without
 * one.
 */
#include "game/ui/kit/LocalizedFontView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

// The service is not copied, so a copy observes nothing until its own OnEnable.
LocalizedFontView::LocalizedFontView(const LocalizedFontView& other)
    : Component(other)
    , _text(other._text)
    , _fontConfig(other._fontConfig)
    , _defaultFont(other._defaultFont)
{}

std::string LocalizedFontView::LanguageTagOf(Engine::FontFace face)
{
    switch (face)
    {
    case Engine::FontFace::Japanese: return "ja";
    case Engine::FontFace::TraditionalChinese: return "zh-TW";
    // Korean shares the final return with values outside the enum's listed cases.
    case Engine::FontFace::Korean: break;
    }
    return "ko";
}

void LocalizedFontView::Awake()
{
    // A label given through SetLabel wins over the one on this object.
    if (!_text)
        _text = Owner().GetComponent<Engine::Ui::Label>();
    // A language that the config leaves out returns to the face the label came with.
    if (_text)
        _defaultFont = _text->Language();
}

void LocalizedFontView::OnEnable()
{
    if (!_fontConfig)
        return;
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (!service || !*service)
        return;
    _service = *service;
    _service->CurrentLanguage().InvokeObserve({this, &LocalizedFontView::OnLanguageChanged});
}

void LocalizedFontView::OnDisable()
{
    // The same object and method as in OnEnable, so that this very subscription ends.
    if (_service)
        _service->CurrentLanguage().StopObserving({this, &LocalizedFontView::OnLanguageChanged});
    _service.reset();
}

void LocalizedFontView::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _text = map.Remap(_text);
}

void LocalizedFontView::OnLanguageChanged(const Language&, const Language& current)
{
    if (!_text || !_fontConfig)
        return;
    const auto face = _fontConfig->GetFontReference(current);
    _text->SetLanguage(face ? LanguageTagOf(*face) : _defaultFont);
}

} // namespace Quellmark

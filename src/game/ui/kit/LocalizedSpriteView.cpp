/*
 * Picks a sprite for the current language and puts it on an image for as long as the component is
 * enabled. OnEnable tries Bind at once; if the service can't be resolved, RetryBindAsync tries
 * again each frame until it succeeds or the wait is out of date. Once bound, language changes
 * arrive at OnLanguageChanged and go on to Render, until OnDisable stops observing and drops the
 * service.
 */
#include "game/ui/kit/LocalizedSpriteView.h"

#include "engine/async/Waits.h"
#include "engine/render/Sprite.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

// The service and the wait counter are left out, so a copy starts unbound and binds in its own
// OnEnable.
LocalizedSpriteView::LocalizedSpriteView(const LocalizedSpriteView& other)
    : Component(other)
    , _image(other._image)
    , _spriteEn(other._spriteEn)
    , _spriteKo(other._spriteKo)
    , _spriteJa(other._spriteJa)
    , _spriteZhTw(other._spriteZhTw)
    , _hideUntilResolved(other._hideUntilResolved)
{}

void LocalizedSpriteView::Configure(Engine::Handle<Engine::Ui::Image> image, Sprites sprites, bool hideUntilResolved)
{
    _image = std::move(image);
    _spriteEn = std::move(sprites.En);
    _spriteKo = std::move(sprites.Ko);
    _spriteJa = std::move(sprites.Ja);
    _spriteZhTw = std::move(sprites.ZhTw);
    _hideUntilResolved = hideUntilResolved;
}

const std::shared_ptr<Engine::Sprite>& LocalizedSpriteView::SpriteFor(Language language) const
{
    const std::shared_ptr<Engine::Sprite>* own = &_spriteEn;
    switch (language)
    {
    case Language::ZhTW: own = &_spriteZhTw; break;
    case Language::Ja: own = &_spriteJa; break;
    case Language::Ko: own = &_spriteKo; break;
    default: break;
    }
    // A language without its own sprite gets the English one; the result is still null when that
    // is missing too, and Render then leaves the image's sprite alone.
    return *own ? *own : _spriteEn;
}

void LocalizedSpriteView::OnEnable()
{
    ++_waitRoutine;
    if (Bind())
        return;
    if (_hideUntilResolved && _image)
        _image->SetEnabled(false);
    (void)RetryBindAsync();
}

void LocalizedSpriteView::OnDisable()
{
    ++_waitRoutine;
    if (_service)
        _service->CurrentLanguage().StopObserving({this, &LocalizedSpriteView::OnLanguageChanged});
    _service.reset();
}

void LocalizedSpriteView::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _image = map.Remap(_image);
}

bool LocalizedSpriteView::Bind()
{
    // Already bound: drawing again is enough, and no second observer is added.
    if (_service)
    {
        Render(_service->CurrentLanguage().Value());
        return true;
    }
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (!service || !*service)
        return false;
    _service = *service;
    _service->CurrentLanguage().InvokeObserve({this, &LocalizedSpriteView::OnLanguageChanged});
    return true;
}

Engine::Task<> LocalizedSpriteView::RetryBindAsync()
{
    const auto destroyed = DestroyToken();
    const auto routine = _waitRoutine;
    while (true)
    {
        co_await Engine::NextFrame();
        // The token comes first, so no member is read after destruction. Enabling, disabling and
        // enabling again takes the counter from 0 to 3, so a loop started at 1 ends here.
        if (destroyed.IsCancellationRequested() || routine != _waitRoutine || Bind())
            co_return;
    }
}

void LocalizedSpriteView::OnLanguageChanged(const Language&, const Language& current)
{
    Render(current);
}

void LocalizedSpriteView::Render(Language language)
{
    if (!_image)
        return;
    if (const auto& sprite = SpriteFor(language))
        _image->SetSprite(sprite);
    if (_hideUntilResolved)
        _image->SetEnabled(true);
}

} // namespace Quellmark

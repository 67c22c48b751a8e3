/*
 * Turns a change of element into a timed key press. ApplyElement stores a new element as pending
 * and asks the facade for a tap; the tap event starts a countdown that Update runs down, and
 * OnTapPressed then makes the pending element the applied one and restarts the glow. The first
 * element after enabling skips the tap and shows at once. OnDisable resets both elements to None,
 * so the next enable starts the same way.
 */
#include "game/battle/units/KeycatCopyElementView.h"

#include "engine/async/Loop.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/upgrades/ISkillElementRankTracker.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/types/UnitVfxKeys.h"
#include "game/platform/audio/IAudioService.h"

#include <algorithm>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;

bool IsCopyElement(ElementType element)
{
    return element == ElementType::Fire || element == ElementType::Ice || element == ElementType::Thunder;
}

// Anything but fire and ice gets the thunder colour, so callers filter with IsCopyElement before
// an element is applied.
Engine::Color BaseColorOf(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return KeycatCopyElementView::KeycapColorFire;
    case ElementType::Ice: return KeycatCopyElementView::KeycapColorIce;
    default: return KeycatCopyElementView::KeycapColorThunder;
    }
}

std::string_view PressEffectOf(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return UnitVfxKeys::KeycatElementFire;
    case ElementType::Ice: return UnitVfxKeys::KeycatElementIce;
    default: return UnitVfxKeys::KeycatElementThunder;
    }
}

} // namespace

void KeycatCopyElementView::DescribeReferences(Engine::ReferenceList<KeycatCopyElementView>& list)
{
    // Both references may be absent: without a keycap SetKeyColor does nothing, and without an
    // anchor the sparks start at the owner's own position.
    list.Optional("keycap", &KeycatCopyElementView::_keycapRenderer);
    list.Optional("keycapEffectAnchor", &KeycatCopyElementView::_elementEffectAnchor);
}

Engine::Color KeycatCopyElementView::EvaluateGlowColor(ElementType element, float secondsSincePress)
{
    const Engine::Color base = BaseColorOf(element);
    const auto rest = [](float channel) { return channel + (1 - channel) * RestWhiteBlend; };
    // Hue and brightness fade on separate clocks: the flash is gone after 2 seconds, the hue after
    // 3. For fire's green channel, 0.45 with a rest value of 0.89, the result is 0.45 * 2.5 =
    // 1.125 at the press, about 0.597 * 1.75 = 1.04 after one second, and 0.89 from three seconds
    // on. Channels may exceed 1 while the flash lasts.
    const float hue = 1 - std::clamp(secondsSincePress / GlowDecaySeconds, 0.0f, 1.0f);
    const float flash = 1 - std::clamp(secondsSincePress / IntensityDecaySeconds, 0.0f, 1.0f);
    const float intensity = 1 + (PressIntensity - 1) * flash;
    const auto channel = [&](float value) { return (rest(value) + (value - rest(value)) * hue) * intensity; };
    return {channel(base.R), channel(base.G), channel(base.B), 1};
}

void KeycatCopyElementView::Awake()
{
    _facade = Owner().GetComponent<UnitFacade>();
}

void KeycatCopyElementView::OnEnable()
{
    if (_facade)
        _facade->TapPlayed().Add({this, &KeycatCopyElementView::OnTapPlayed});
    _vfxService = MainInstaller::ResolveOrNull<Contracts::IVfxService>();
    _audioService = MainInstaller::ResolveOrNull<IAudioService>();
    // When the run draws the element at random, the tracker is ignored: the key starts on thunder
    // and changes through SetCopyElement.
    _rankTracker = Contracts::CurrentRunRules().CopyElementDrawnAtRandom
                       ? nullptr
                       : MainInstaller::ResolveOrNull<ISkillElementRankTracker>();
    if (!_rankTracker)
    {
        ApplyElement(ElementType::Thunder);
        return;
    }
    _rankTracker->TopElement().InvokeObserve({this, &KeycatCopyElementView::OnTopElementChanged});
}

void KeycatCopyElementView::OnDisable()
{
    ++_tapGeneration;
    // Below zero means that no press is waiting, so a tap cut short here does not press the key
    // after the next enable.
    _pressDelayRemaining = -1;
    if (_facade)
        _facade->TapPlayed().Remove({this, &KeycatCopyElementView::OnTapPlayed});
    // The observer has to be removed while the tracker pointer is still held, before it is cleared
    // below.
    if (_rankTracker)
        _rankTracker->TopElement().StopObserving({this, &KeycatCopyElementView::OnTopElementChanged});
    if (_keycapRenderer)
        _keycapRenderer->SetColor(Engine::Color::White());
    _rankTracker = nullptr;
    _vfxService = nullptr;
    _audioService = nullptr;
    // With None restored, the same element counts as new on the next enable and takes the
    // first-element path in ApplyElement.
    _appliedElement = ElementType::None;
    _pendingElement = ElementType::None;
    _glowElapsed = GlowDecaySeconds;
}

void KeycatCopyElementView::Update()
{
    const float deltaTime = Engine::Loop::Current().DeltaTime();
    if (_pressDelayRemaining >= 0)
    {
        _pressDelayRemaining -= deltaTime;
        if (_pressDelayRemaining <= 0)
        {
            // Cleared before the press, so one tap presses the key once.
            _pressDelayRemaining = -1;
            if (_pressGeneration == _tapGeneration)
                OnTapPressed();
        }
    }
    if (_glowElapsed < GlowDecaySeconds)
    {
        // The last step may overshoot the decay time; the clamp in EvaluateGlowColor then lands
        // exactly on the rest colour.
        _glowElapsed += deltaTime;
        SetKeyColor(EvaluateGlowColor(_appliedElement, _glowElapsed));
    }
}

void KeycatCopyElementView::SetCopyElement(ElementType element)
{
    if (IsCopyElement(element))
        ApplyElement(element);
}

void KeycatCopyElementView::OnTopElementChanged(const ElementType&, const ElementType& current)
{
    if (IsCopyElement(current))
        ApplyElement(current);
}

void KeycatCopyElementView::ApplyElement(ElementType element)
{
    // Compares with the pending element, not the applied one, so a repeat that arrives while the
    // press is waiting does not ask for a second tap.
    if (element == _pendingElement)
        return;
    _pendingElement = element;
    // The first element is shown in its rest colour, with no tap, click or sparks.
    if (_appliedElement == ElementType::None)
    {
        _appliedElement = element;
        SetKeyColor(EvaluateGlowColor(element, GlowDecaySeconds));
        return;
    }
    // The key is pressed by the cat's tap; a view that cannot tap presses it at once.
    if (!_facade || !_facade->PlayTap(1))
        OnTapPressed();
}

void KeycatCopyElementView::OnTapPlayed(float speed)
{
    ++_tapGeneration;
    _pressGeneration = _tapGeneration;
    // The delay shrinks with the tap's speed: at speed 2 the key goes down after 0.2 seconds. The
    // floor of 0.01 keeps a zero speed from dividing by zero. A tap during the countdown restarts
    // it, leaving a single press.
    _pressDelayRemaining = TapFeedbackDelaySeconds / std::max(speed, 0.01f);
}

void KeycatCopyElementView::OnTapPressed()
{
    // A tap without a change of element, such as a repeated cast, still flashes and sparks but
    // does not click.
    if (_appliedElement != _pendingElement)
    {
        _appliedElement = _pendingElement;
        if (_audioService)
            _audioService->PlaySfx(std::string(PressSound));
    }
    if (_vfxService)
    {
        const auto& anchor = _elementEffectAnchor ? *_elementEffectAnchor : Owner();
        const auto position = anchor.Transform().Position();
        _vfxService->SpawnEffect({position.X, position.Y}, PressEffectOf(_appliedElement));
    }
    _glowElapsed = 0;
    SetKeyColor(EvaluateGlowColor(_appliedElement, 0));
}

void KeycatCopyElementView::SetKeyColor(Engine::Color color)
{
    if (_keycapRenderer)
        _keycapRenderer->SetColor(color);
}

} // namespace Quellmark

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class SpriteRenderer;
class SceneObject;
} // namespace Engine

namespace Quellmark {

class ISkillElementRankTracker;
class UnitFacade;

// The keycap on the keycat's back, coloured in the element its next cast copies. A new element waits
// for the cat's tap (a cast plays one), then the key is pressed: it flashes, glows and fades back to a
// pale rest colour, with a click and a burst of the element's sparks.
class KeycatCopyElementView final : public Engine::TemplateBound<KeycatCopyElementView>
{
public:
    // The keycap's colour property: the tint of its renderer, whatever else the renderer carries.
    static constexpr std::string_view KeyColorId = "_KeyColor";
    static constexpr Engine::Color KeycapColorFire{1, 0.45f, 0.2f, 1};
    static constexpr Engine::Color KeycapColorIce{0.45f, 0.8f, 1, 1};
    static constexpr Engine::Color KeycapColorThunder{1, 0.9f, 0.35f, 1};
    static constexpr float TapFeedbackDelaySeconds = 0.4f;
    static constexpr float PressIntensity = 2.5f;
    static constexpr float GlowDecaySeconds = 3;
    static constexpr float IntensityDecaySeconds = 2;
    static constexpr float RestWhiteBlend = 0.8f;
    static constexpr std::string_view PressSound = "Ui_Click";

    static void DescribeReferences(Engine::ReferenceList<KeycatCopyElementView>& list);

    // An element chosen from outside (the Ark telegraph); only fire, ice and thunder count.
    void SetCopyElement(ElementType element);

    // The colour of a key pressed `secondsSincePress` ago: the base colour at full intensity, fading to
    // the pale rest colour.
    static Engine::Color EvaluateGlowColor(ElementType element, float secondsSincePress);

    // The unit's tint leaves this renderer alone.
    const Engine::Handle<Engine::SpriteRenderer>& Keycap() const { return _keycapRenderer; }
    ElementType AppliedElement() const { return _appliedElement; }
    ElementType PendingElement() const { return _pendingElement; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTapPlayed(float speed);
    void OnTopElementChanged(const ElementType& previous, const ElementType& current);
    void ApplyElement(ElementType element);
    void OnTapPressed();
    void SetKeyColor(Engine::Color color);

    Engine::Handle<Engine::SpriteRenderer> _keycapRenderer;
    Engine::Handle<Engine::SceneObject> _elementEffectAnchor;

    Engine::Handle<UnitFacade> _facade;
    std::shared_ptr<ISkillElementRankTracker> _rankTracker;
    std::shared_ptr<Contracts::IVfxService> _vfxService;
    std::shared_ptr<IAudioService> _audioService;
    ElementType _appliedElement = ElementType::None;
    ElementType _pendingElement = ElementType::None;
    std::uint32_t _tapGeneration = 0;
    // The press a tap is waiting for: the generation it belongs to and the time left.
    std::uint32_t _pressGeneration = 0;
    float _pressDelayRemaining = -1;
    float _glowElapsed = GlowDecaySeconds;
};

} // namespace Quellmark

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine {
class SceneObject;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark::Modes {

// The marker of the player's aim: a range sprite that points up from the bunker, stretched to the gun's
// reach and turned to the aim, fading in while shown and out when hidden, on real time.
class ArkAimIndicatorView final : public Engine::TemplateBound<ArkAimIndicatorView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkAimIndicatorView> Declared{"Quellmark.Modes",
                                                                                     "ArkAimIndicatorView"};
    // The world length of the range sprite at scale 1.
    static constexpr float SpriteWorldLength = 5.12f;

    static void DescribeReferences(Engine::ReferenceList<ArkAimIndicatorView>& list);

    void Show(Engine::Vector2 origin, Engine::Vector2 direction, float length);
    void UpdateAim(Engine::Vector2 origin, Engine::Vector2 direction);
    void SetLength(float length);
    void Hide() { _showing = false; }
    void HideImmediate();

    bool IsShowing() const { return _showing; }
    float Alpha() const { return _alpha; }
    // The world length the range sprite is stretched to.
    float Length() const;
    // Moves the alpha by one frame of the given real time.
    void StepFade(float unscaledDeltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyAlpha();

    Engine::Handle<Engine::SceneObject> _range;
    Engine::Handle<Engine::SpriteRenderer> _rangeSprite;
    float _maxAlpha = 0.39f;
    float _fadeInDuration = 0.12f;
    float _fadeOutDuration = 0.1f;
    float _alpha = 0;
    bool _showing = false;
};

} // namespace Quellmark::Modes

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class CanvasGroup;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// What a floating text shows and where: a number, or a ready word in place of it.
struct DamageTextSpawnData
{
    std::int32_t Damage = 0;
    Engine::Vector3 WorldPosition;
    Engine::Color Color;
    std::optional<std::string> Text;
    FloatingTextStyle Style = FloatingTextStyle::Damage;
    // The world Y that the text stays below, risen and at its largest: the bottom of the bar across the
    // top of the screen. Without one the top of the view.
    float CeilingWorldY = std::numeric_limits<float>::infinity();
    // The world Y that the text stays above: the top of the HUD's bottom stack, whose wave box would
    // otherwise be drawn over it. Without one the bottom of the view.
    float FloorWorldY = -std::numeric_limits<float>::infinity();

    DamageTextSpawnData() = default;
    DamageTextSpawnData(std::int32_t damage, Engine::Vector3 worldPosition, Engine::Color color,
                        FloatingTextStyle style = FloatingTextStyle::Damage);
    DamageTextSpawnData(std::string text, Engine::Vector3 worldPosition, Engine::Color color, FloatingTextStyle style);
};

// One pooled floating text: it pops up at its spot, rises, drifts and tilts back upright, then fades.
// Equal hits at the same place drift the same way. The template names the label and the fading group,
// and may give a mark that a critical hit shows behind its number; a critical number is also larger,
// so that it stands out by more than its colour.
class DamageTextView final : public Engine::TemplateBound<DamageTextView>,
                             public Tavrik::Services::Pooling::IPoolEntitySpawn<DamageTextSpawnData>,
                             public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr std::size_t LongestLabelCharacters = 24;
    static constexpr float DamageDuration = 0.85f;
    static constexpr float DamageRiseDistance = 0.9f;
    static constexpr float DamageDriftDistance = 0.22f;
    static constexpr float DamageTiltAngle = 5.0f;
    static constexpr float ImmuneDuration = 0.75f;
    static constexpr float ImmuneRiseDistance = 0.65f;
    static constexpr float PopEndProgress = 0.14f;
    static constexpr float SettleEndProgress = 0.32f;
    static constexpr float FadeStartProgress = 0.5f;
    static constexpr float StartScale = 0.78f;
    static constexpr float PeakScale = 1.22f;
    // The pop's back ease overshoots its peak by a tenth of its rise.
    static constexpr float LargestScale = PeakScale + (PeakScale - StartScale) * 0.1f;
    static constexpr float SpawnJitterRadius = 0.4f;
    static constexpr float CriticalFontScale = 1.3f;

    DamageTextView() = default;
    DamageTextView(const DamageTextView& other);

    static void DescribeReferences(Engine::ReferenceList<DamageTextView>& list);

    void OnSpawn(const DamageTextSpawnData& data) override;
    void OnDespawn() override;

    void UpdateAnimation(float deltaTime);
    // Starts the animation again at that spot, moved in from the view's edges and between the floor and the
    // ceiling as a new number is, keeping the style, drift and tilt.
    void RestartLifetime(Engine::Vector3 worldPosition, float ceilingWorldY = std::numeric_limits<float>::infinity(),
                         float floorWorldY = -std::numeric_limits<float>::infinity());
    void SetAccumulatedDamage(std::int32_t totalDamage);
    // The camera follows an open panel up and down, carrying the board with it, and the wave box rides up
    // above the panel: a text already rising moves down again under a ceiling that has come lower in the
    // world, and up again over a floor that has risen, so that it never slides under the top bar or the
    // wave box.
    void FollowBounds(float ceilingWorldY, float floorWorldY);

    bool IsFinished() const { return !_isAnimating; }
    float Duration() const { return _duration; }
    float RiseDistance() const { return _riseDistance; }
    float DriftDistance() const { return _driftDistance; }
    float TiltAngle() const { return _tiltAngle; }
    Engine::Color BaseColor() const { return _baseColor; }

    // In [-1, 1], from the damage and the spot as given.
    static float CalculateSignedJitter(const DamageTextSpawnData& data);
    // The scale factor at progress t: a pop past the peak, a settle, then 1.
    static float EvaluateScale(float t);
    // The group alpha at progress t.
    static float EvaluateAlpha(float t);
    // The label's text for a number: a whole number without separators.
    static std::string FormatNumber(std::int32_t value);

protected:
    void Awake() override;

private:
    void ApplyStyle(const DamageTextSpawnData& data);
    void ApplyEmphasis(bool critical);
    void ApplyPose(float scaleFactor, float degrees);
    void KeepWholeOnScreen(float ceilingWorldY, float floorWorldY);
    void ClampStart(float ceilingWorldY, float floorWorldY);

    Engine::Handle<Engine::Ui::Label> _damageText;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::SceneObject> _criticalMark;

    Engine::Color _baseColor;
    Engine::Vector3 _startPosition;
    Engine::Vector2 _defaultLocalScale{1.0f, 1.0f};
    float _defaultLocalRotation = 0.0f;
    float _defaultFontSize = 0.0f;
    float _elapsed = 0.0f;
    float _duration = DamageDuration;
    float _riseDistance = DamageRiseDistance;
    float _driftDistance = 0.0f;
    float _tiltAngle = 0.0f;
    bool _isAnimating = false;
    bool _defaultsRecorded = false;
    // How far the text reaches from its start, at its largest, drifted and risen; known once it is placed.
    float _sideReach = 0.0f;
    float _reachBelow = 0.0f;
    float _reachAbove = 0.0f;
    bool _reachKnown = false;
    float _ceilingWorldY = std::numeric_limits<float>::infinity();
    float _floorWorldY = -std::numeric_limits<float>::infinity();
};

} // namespace Quellmark

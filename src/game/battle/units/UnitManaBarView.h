#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {
class SpriteRenderer;
}

namespace Quellmark {

// The mana bar drawn above a unit on the board: a fill that grows from the left, red when empty and
// blue from half mana on, in its own blue while the unit is exhausted. The bar sits under the unit's
// mirrored body and mirrors itself back, so that it fills from the left in both facings.
class UnitManaBarView final : public Engine::TemplateBound<UnitManaBarView>
{
public:
    static constexpr float MinDisplayValue = 0.1f;
    static constexpr float MinDeltaToRefresh = 0.01f;
    static constexpr float FullColorRatio = 0.5f;
    static const Engine::Color EmptyColor;
    static const Engine::Color FullColor;
    static const Engine::Color ExhaustedColor;

    static void DescribeReferences(Engine::ReferenceList<UnitManaBarView>& list);

    void SetMana(float normalized);
    void SetExhausted(bool exhausted);
    void SetVisible(bool visible);
    void ApplyUnitFacingMirror(float unitScaleX);

    float ShownFill() const;
    Engine::Color FillColor() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Paint(float value);

    Engine::Handle<Engine::SpriteRenderer> _fill;
    Engine::Handle<Engine::SpriteRenderer> _back;
    float _lastNormalized = -1;
    bool _exhausted = false;
    Engine::Vector2 _baseScale = Engine::Vector2::One();
    bool _baseScaleCaptured = false;
};

} // namespace Quellmark

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Ui {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One line of the combat log.
class CombatLogEntry final : public Engine::TemplateBound<CombatLogEntry>
{
public:
    static void DescribeReferences(Engine::ReferenceList<CombatLogEntry>& list);

    void SetText(std::string text);
    void ApplyVisual(float y, float alpha);

private:
    Engine::Handle<Engine::Ui::Label> _text;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _rect;
};

// A short stack of fading lines, the newest at the bottom: older lines glide up a step with each new
// one and fade with age and height, all on real time. The lines come from a fixed pool; when every
// line is in use the oldest is taken.
class CombatLogView final : public Engine::TemplateBound<CombatLogView>
{
public:
    static constexpr std::int32_t PoolMargin = 3;

    static void DescribeReferences(Engine::ReferenceList<CombatLogView>& list);

    void Push(const std::string& text);
    void Clear();
    void SetPanelOffset(float panelHeight);

    // Lines on screen now.
    std::size_t ActiveCount() const { return _active.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct LogSlot
    {
        Engine::Handle<CombatLogEntry> Entry;
        std::int32_t StackIndex = 0;
        float Age = 0;
        float Y = 0;
        float YVelocity = 0;
    };

    void ReturnToPool(const Engine::Handle<CombatLogEntry>& entry);
    void RemoveSlot(std::size_t index);
    float StackAlpha(std::int32_t stackIndex) const;

    Engine::Handle<CombatLogEntry> _lineTemplate;
    std::int32_t _maxVisibleLines = 5;
    float _lineHeight = 56;
    float _lifetimeSeconds = 3;
    float _fadeOutSeconds = 0.4f;
    float _appearSeconds = 0.12f;
    float _shiftSmoothTime = 0.07f;
    float _alphaFalloffPerStep = 0.7f;
    float _expandedExtraMargin = 20;

    std::vector<Engine::Handle<CombatLogEntry>> _pool;
    std::vector<LogSlot> _active;
    std::vector<float> _stackAlphas;
    Engine::Handle<Engine::Ui::RectTransform> _rect;
    Engine::Vector2 _basePosition;
};

} // namespace Quellmark::Ui

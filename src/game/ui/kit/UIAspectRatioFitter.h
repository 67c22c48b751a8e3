#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

enum class EAspectRatioType
{
    // Splits the width from left to right.
    Horizontal = 0,
    // Splits the height from top to bottom.
    Vertical = 1,
};

// Splits its own rectangle among its child rectangles by whole-number weights, and again whenever
// the screen changes size.
class UIAspectRatioFitter final : public Engine::Component
{
public:
    UIAspectRatioFitter() = default;
    UIAspectRatioFitter(const UIAspectRatioFitter& other);

    void SetAspectRatioType(EAspectRatioType type) { _aspectRatioType = type; }
    void SetTargets(std::vector<Engine::Handle<Engine::Ui::RectTransform>> targets, std::vector<int> ratios);
    void SetShowDebugLog(bool show) { _showDebugLog = show; }

    void RefreshAspectRatios();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool Prepare();
    void RecordScreen();

    EAspectRatioType _aspectRatioType = EAspectRatioType::Horizontal;
    std::vector<Engine::Handle<Engine::Ui::RectTransform>> _targetRectTransforms;
    std::vector<int> _ratios;
    bool _showDebugLog = false;
    Engine::Handle<Engine::Ui::RectTransform> _selfRectTransform;
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
};

} // namespace Quellmark

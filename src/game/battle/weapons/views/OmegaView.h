#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/services/PrivateSeeds.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace Engine {
class LineRenderer;
class SceneObject;
} // namespace Engine

namespace Quellmark {

// Omega's floating body, hopping about the bunker, and the bowed laser lines it draws to its target
// while it fires: the first three lines bow to one side by a third, two thirds and all of the bend, the
// rest to the other side.
class OmegaView final : public Engine::TemplateBound<OmegaView>
{
public:
    static constexpr float BodyRadiusMin = 1.0f;
    static constexpr float BodyRadiusMax = 2.2f;
    static constexpr float HopMoveDurationMin = 0.25f;
    static constexpr float HopMoveDurationMax = 0.5f;
    static constexpr float PauseMin = 0.2f;
    static constexpr float PauseMax = 0.6f;
    static constexpr float CurveStrength = 0.35f;
    static constexpr std::size_t CurveSampleCount = 12;

    static void DescribeReferences(Engine::ReferenceList<OmegaView>& list);

    void Initialize(Engine::Vector2 bunkerCenter);
    void ShowLasers(bool show);
    void SetTarget(Engine::Vector2 targetWorldPos) { _target = targetWorldPos; }
    Engine::Vector2 Target() const { return _target; }
    bool LasersShown() const { return _lasersShown; }

    // The points of laser `index` from the body at `from` to `to`.
    static std::array<Engine::Vector2, CurveSampleCount> CurvePoints(Engine::Vector2 from, Engine::Vector2 to,
                                                                     std::size_t index);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    float Uniform(float min, float max);
    void Hop(float deltaTime);
    void DrawLasers();

    Engine::Handle<Engine::SceneObject> _body;
    std::vector<Engine::Handle<Engine::LineRenderer>> _lasers;
    Engine::Vector2 _center;
    Engine::Vector2 _target;
    bool _lasersShown = false;
    bool _forceRedraw = false;
    Engine::Vector2 _lastBody;
    Engine::Vector2 _lastTarget;
    Engine::Vector3 _hopStart;
    Engine::Vector3 _hopEnd;
    float _hopElapsed = 0;
    float _hopDuration = 0;
    float _pauseLeft = 0;
    std::minstd_rand _random{Tavrik::Services::PrivateSeeds::For("OmegaView")};
};

} // namespace Quellmark

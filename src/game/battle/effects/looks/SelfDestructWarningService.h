#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Quellmark {

namespace Contracts {
class IEffectQualityPolicy;
}

// Warns of an enemy that explodes on contact: as it nears the bunker it pulses reddish and wobbles in
// size, faster and harder the closer it gets. Stopping gives the enemy back its own size. The effect
// quality level may leave the pulse and wobble out; the enemy does the same either way.
class SelfDestructWarningService final : public Contracts::ISelfDestructWarningService
{
public:
    static constexpr float MinPulseHz = 1.5f;
    static constexpr float MaxPulseHz = 6.0f;
    static constexpr float MinAmplitude = 0.35f;
    static constexpr float MaxAmplitude = 0.95f;
    static constexpr float MinScaleHz = 9.0f;
    static constexpr float MaxScaleHz = 22.0f;
    static constexpr float MinScaleAmplitude = 0.02f;
    static constexpr float MaxScaleAmplitude = 0.09f;
    static constexpr Engine::Color PulseColor{0.9f, 0.35f, 0.3f, 1.0f};

    explicit SelfDestructWarningService(const Contracts::IEffectQualityPolicy* qualityPolicy);

    void Apply(std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& root,
               const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers, float intensity,
               float deltaTime) override;
    void Stop(std::int32_t instanceId) override;
    void ClearAll() override;

    // The pulse's flash amount and the size factor at a phase (seconds since the warning began).
    static float FlashAmountAt(float phase, float intensity);
    static float ScaleFactorAt(float phase, float intensity);

private:
    struct Entry
    {
        std::vector<Engine::Handle<Engine::SpriteRenderer>> Renderers;
        float Phase = 0.0f;
        Engine::Handle<Engine::SceneObject> RootTransform;
        Engine::Vector2 OriginalScale{1.0f, 1.0f};
    };

    static void Release(const Entry& entry);

    Entry& TakeEntry(std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& root);

    const Contracts::IEffectQualityPolicy* _qualityPolicy;
    std::map<std::int32_t, Entry> _entries;
    // Entries of warnings stopped, kept with their lists' storage for the next enemy that nears.
    std::vector<std::map<std::int32_t, Entry>::node_type> _spare;
};

} // namespace Quellmark

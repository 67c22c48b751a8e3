#pragma once

#include "engine/render/Renderer.h"
#include "game/contracts/battle/IDissolveService.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

namespace Contracts {
class IEffectQualityPolicy;
}

// Dissolves a dead enemy's sprite before its object goes back to the pool, and tells the spawner
// which dissolves ended in the last update. With the effect quality level against it, or without a
// sprite, the dissolve takes no time and ends on the next update.
class DissolveService final : public Contracts::IDissolveService
{
public:
    static constexpr float DissolveDuration = 0.6f;

    explicit DissolveService(const Contracts::IEffectQualityPolicy* qualityPolicy);

    void StartDissolve(std::int32_t instanceId, const Engine::Handle<Engine::SpriteRenderer>& renderer) override;
    void Update(float deltaTime) override;
    const std::vector<std::int32_t>& CompletedIds() const override { return _completedIds; }
    void CancelDissolve(std::int32_t instanceId) override;
    void ClearAll() override;

    std::size_t ActiveCount() const { return _entries.size(); }

private:
    struct DissolveEntry
    {
        std::int32_t InstanceId = 0;
        Engine::Handle<Engine::SpriteRenderer> Renderer;
        Engine::MaterialKind OriginalMaterial = Engine::MaterialKind::Sprite;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
    };

    static void Restore(const DissolveEntry& entry);

    const Contracts::IEffectQualityPolicy* _qualityPolicy;
    std::vector<DissolveEntry> _entries;
    std::vector<std::int32_t> _completedIds;
};

} // namespace Quellmark

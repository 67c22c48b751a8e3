#pragma once

#include "game/contracts/battle/IHitFlashService.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

namespace Contracts {
class IEffectQualityPolicy;
}

// Flashes an enemy that takes a hit and lives: its sprites turn to the flash colour and fade back
// linearly over a short moment. A second hit during a flash starts it again at full strength. The
// effect quality level may switch flashes off.
class HitFlashService final : public Contracts::IHitFlashService
{
public:
    static constexpr float FlashDuration = 0.08f;

    explicit HitFlashService(const Contracts::IEffectQualityPolicy* qualityPolicy);

    void StartHitFlash(std::int32_t instanceId,
                       const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers) override;
    void CancelHitFlash(std::int32_t instanceId) override;
    void ClearAll() override;
    void Update(float deltaTime) override;

    std::size_t ActiveCount() const { return _live; }

private:
    struct HitFlashEntry
    {
        std::int32_t InstanceId = 0;
        std::vector<Engine::Handle<Engine::SpriteRenderer>> Renderers;
        float Duration = FlashDuration;
        float Elapsed = 0.0f;
    };

    static void Apply(const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers, float amount);
    void Remove(std::size_t index);

    const Contracts::IEffectQualityPolicy* _qualityPolicy;
    // The flashes under way are the first `_live`, in the order they began; the ones after them ended and
    // keep their lists' storage for the next hit.
    std::vector<HitFlashEntry> _entries;
    std::size_t _live = 0;
};

} // namespace Quellmark

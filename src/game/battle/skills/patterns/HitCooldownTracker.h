#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quellmark {

// The time left before a standing effect may hit each enemy again, by enemy instance id.
class HitCooldownTracker final
{
public:
    bool IsOnCooldown(std::int32_t instanceId) const;
    void SetCooldown(std::int32_t instanceId, float duration);
    // Entries that run out are forgotten.
    void Tick(float deltaTime);
    void Clear();

private:
    std::unordered_map<std::int32_t, float> _cooldowns;
    std::vector<std::int32_t> _keysBuffer;
};

} // namespace Quellmark

#pragma once

#include "engine/render/Renderer.h"
#include "game/contracts/battle/IStealthService.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Quellmark {

// Draws a stealthed enemy as a faint ghost until it is revealed, then gives each of its sprites back
// the look it had. The look shows at every effect quality level: it tells the player what can be hit.
class StealthService final : public Contracts::IStealthService
{
public:
    void ApplyStealth(std::int32_t instanceId,
                      const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers) override;
    void RemoveStealth(std::int32_t instanceId) override;
    void ClearAll() override;

    bool IsStealthed(std::int32_t instanceId) const { return _entries.contains(instanceId); }

private:
    struct StealthEntry
    {
        std::vector<Engine::Handle<Engine::SpriteRenderer>> Renderers;
        // One a renderer; none where the renderer was missing.
        std::vector<std::optional<Engine::MaterialKind>> Originals;
    };

    static void Restore(const StealthEntry& entry);

    std::map<std::int32_t, StealthEntry> _entries;
    // The service's pool: entries of enemies shown again, kept with their lists' storage for the next one
    // hidden. It is never trimmed, so a new entry, or a kept one's lists growing, is its growth past the
    // most it has held, and counts as a pool's growth.
    std::vector<std::map<std::int32_t, StealthEntry>::node_type> _spare;
};

} // namespace Quellmark

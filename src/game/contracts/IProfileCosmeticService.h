#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ProfileConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// The profile's icons and frames: the catalogue in id order, what the player owns and shows, and the
// frames' timed effects.
class IProfileCosmeticService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProfileCosmeticService> Declared{"Quellmark.Contracts",
                                                                                         "IProfileCosmeticService"};

    virtual ~IProfileCosmeticService() = default;

    virtual const std::vector<ProfileIconConfig>& GetIcons() const = 0;
    virtual const std::vector<ProfileFrameConfig>& GetFrames() const = 0;
    virtual bool IsOwned(bool isFrame, std::int32_t id) const = 0;
    // As stored, whether or not it is still owned.
    virtual std::int32_t EquippedIconId() const = 0;
    virtual std::int32_t EquippedFrameId() const = 0;
    // The item to show: the equipped one while it is owned, else the lowest default one.
    virtual std::optional<ProfileIconConfig> TryGetEquippedIcon() const = 0;
    virtual std::optional<ProfileFrameConfig> TryGetEquippedFrame() const = 0;
    virtual bool Equip(bool isFrame, std::int32_t id) = 0;
    // True when the item was not owned before.
    virtual bool GrantOwnership(bool isFrame, std::int32_t id) = 0;
    // True for a frame with an effect; a later expiry than the stored one extends it.
    virtual bool GrantFrameEffect(std::int32_t frameId, Engine::DateTime expiryUtc) = 0;
    virtual std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t frameId) const = 0;
    // Removes the timed frame effects that have run out.
    virtual void SweepExpiredFrameEffects() = 0;
    virtual void MarkViewed(bool isFrame, std::int32_t id) = 0;
};

} // namespace Quellmark::Contracts

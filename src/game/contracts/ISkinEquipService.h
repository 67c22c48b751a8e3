#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/SkinRecords.h"

#include <cstdint>
#include <optional>

namespace Quellmark::Contracts {

// The player's bunker skins: which are owned and seen, which body and weapon skins are equipped, and
// the rank-up that replaces an owned rank by the next.
class ISkinEquipService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinEquipService> Declared{"Quellmark.Contracts",
                                                                                   "ISkinEquipService"};

    virtual ~ISkinEquipService() = default;

    virtual bool IsOwned(std::int32_t skinId) const = 0;
    // True when it was granted now.
    virtual bool Grant(std::int32_t skinId) = 0;
    virtual bool Revoke(std::int32_t skinId) = 0;
    // 0 or less is the default look; 0 for a slot other than Body and Weapon.
    virtual std::int32_t GetEquipped(Data::Skins::SkinSlotType slot) const = 0;
    virtual bool IsEquipped(std::int32_t skinId) const = 0;
    virtual bool Equip(Data::Skins::SkinSlotType slot, std::int32_t skinId) = 0;
    virtual void Unequip(Data::Skins::SkinSlotType slot) = 0;
    // The new rank's id on success.
    virtual std::optional<std::int32_t> TryRankUp(std::int32_t skinId) = 0;
    virtual bool IsNewUnseen(std::int32_t skinId) const = 0;
    virtual void MarkViewed(std::int32_t skinId) = 0;
};

} // namespace Quellmark::Contracts

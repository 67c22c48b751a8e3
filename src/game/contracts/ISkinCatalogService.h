#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/SkinConfigs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quellmark::Contracts {

// One rank of a bunker skin line, made from its config row and never changed.
class SkinDefinition final
{
public:
    explicit SkinDefinition(SkinConfig row)
        : _row(std::move(row))
    {}

    std::int32_t Id() const { return _row.Id; }
    Data::Skins::SkinSlotType Slot() const { return _row.Slot; }
    Data::Skins::SkinRarity Rarity() const { return _row.Rarity; }
    // Empty for a skin of no group.
    const std::string& GroupKey() const { return _row.GroupKey; }
    std::int32_t Rank() const { return _row.Rank; }
    const std::string& IconAddress() const { return _row.IconAddress; }
    const std::string& DisplaySpriteAddress() const { return _row.DisplaySpriteAddress; }
    const std::string& UiAnimClipAddress() const { return _row.UiAnimClipAddress; }
    const std::string& WeaponSpriteAddress() const { return _row.WeaponSpriteAddress; }
    std::int32_t RankUpCostGold() const { return _row.RankUpCostGold; }
    float EffectValue1() const { return _row.EffectValue1; }
    float EffectValue2() const { return _row.EffectValue2; }
    const std::string& DescriptionKey() const { return _row.DescriptionKey; }

private:
    SkinConfig _row;
};

using SkinDefinitionRef = std::shared_ptr<const SkinDefinition>;

// The read-only index of every bunker skin the player may see, by slot, id and group.
class ISkinCatalogService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinCatalogService> Declared{"Quellmark.Contracts",
                                                                                     "ISkinCatalogService"};

    virtual ~ISkinCatalogService() = default;

    // None for an id below 1 or an unknown one.
    virtual SkinDefinitionRef GetBody(std::int32_t id) const = 0;
    virtual SkinDefinitionRef GetWeapon(std::int32_t id) const = 0;
    // In registration order; empty for a slot other than Body and Weapon.
    virtual const std::vector<SkinDefinitionRef>& GetAll(Data::Skins::SkinSlotType slot) const = 0;
    // Ordered by id.
    virtual const std::vector<SkinDefinitionRef>& GetGroupHeads(Data::Skins::SkinSlotType slot) const = 0;
    virtual SkinDefinitionRef TryGetByGroupRank(Data::Skins::SkinSlotType slot, std::string_view groupKey,
                                                std::int32_t rank) const = 0;
    // 0 for an empty key or an unknown group.
    virtual std::int32_t GetMaxRank(Data::Skins::SkinSlotType slot, std::string_view groupKey) const = 0;
};

} // namespace Quellmark::Contracts

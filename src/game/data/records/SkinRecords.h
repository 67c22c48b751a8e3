#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save records of bunker skins and the skin enumerations.

namespace Quellmark::Data::Skins {

enum class SkinSlotType : std::int32_t
{
    Body = 0,
    Weapon = 1,
};
ENGINE_ENUM_NAMES(SkinSlotType, Body, Weapon)

enum class SkinRarity : std::int32_t
{
    Legendary = 0,
    Mythic = 1,
    Transcend = 2,
};
ENGINE_ENUM_NAMES(SkinRarity, Legendary, Mythic, Transcend)

// The bunker skins owned and seen, and those on the body and weapon slots (0 for none).
struct SkinEquipData
{
    static constexpr std::string_view TypeName = "SkinEquipData";
    std::vector<std::int32_t> OwnedSkinIds;
    std::vector<std::int32_t> ViewedSkinIds;
    std::int32_t EquippedBodyId = 0;
    std::int32_t EquippedWeaponId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("OwnedSkinIds", OwnedSkinIds);
        v("ViewedSkinIds", ViewedSkinIds);
        v("EquippedBodyId", EquippedBodyId);
        v("EquippedWeaponId", EquippedWeaponId);
    }
};

// The shards held of one skin group, keyed by the group's first skin.
struct SkinShardEntry
{
    static constexpr std::string_view TypeName = "SkinShardEntry";
    std::int32_t GroupHeadId = 0;
    std::int32_t Count = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("GroupHeadId", GroupHeadId);
        v("Count", Count);
    }
};

// The skin shards held, per skin group.
struct SkinShardData
{
    static constexpr std::string_view TypeName = "SkinShardData";
    std::vector<SkinShardEntry> Shards;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Shards", Shards);
    }
};

} // namespace Quellmark::Data::Skins

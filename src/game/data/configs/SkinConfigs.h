#pragma once

#include "game/data/records/SkinRecords.h"
#include "game/data/types/SkillResearchTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// A body or weapon skin at one rank of its group. Per group only the best owned skin counts. Rows
// with an Id below 1 or IsHidden are not in the catalogue, and a repeated Id keeps the first row.
// EffectValue1 adds bunker HP, EffectValue2 a damage bonus in percent.
struct SkinConfig
{
    static constexpr std::string_view TypeName = "SkinConfig";
    std::int32_t Id = 0;
    Data::Skins::SkinSlotType Slot = {};
    Data::Skins::SkinRarity Rarity = {};
    std::string GroupKey;
    std::int32_t Rank = 0;
    std::string IconAddress;
    std::string DisplaySpriteAddress;
    std::string UiAnimClipAddress;
    std::string WeaponSpriteAddress;
    std::string DescriptionKey;
    std::int32_t RankUpCostGold = 0;
    float EffectValue1 = 0;
    float EffectValue2 = 0;
    bool IsHidden = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Slot", Slot);
        v("Rarity", Rarity);
        v("GroupKey", GroupKey);
        v("Rank", Rank);
        v("IconAddress", IconAddress);
        v("DisplaySpriteAddress", DisplaySpriteAddress);
        v("UiAnimClipAddress", UiAnimClipAddress);
        v("WeaponSpriteAddress", WeaponSpriteAddress);
        v("DescriptionKey", DescriptionKey);
        v("RankUpCostGold", RankUpCostGold);
        v("EffectValue1", EffectValue1);
        v("EffectValue2", EffectValue2);
        v("IsHidden", IsHidden);
    }
};

// A skill bonus that a skin group gives, growing with the skin's rank, composed the way research
// node effects are.
struct BunkerSkinSkillConfig
{
    static constexpr std::string_view TypeName = "BunkerSkinSkillConfig";
    std::int32_t Id = 0;
    std::string GroupKey;
    std::int32_t TargetSkillId = 0;
    SkillResearchEffectParam EffectParam = {};
    SkillResearchEffectOp EffectOp = {};
    float ValueABase = 0;
    float ValueADelta = 0;
    float ValueBBase = 0;
    float ValueBDelta = 0;
    float ValueCBase = 0;
    float ValueCDelta = 0;
    float SizeMultiplier = 0;
    float DamageMultiplier = 0;
    std::string NameKey;
    std::string DescriptionKey;

    // base + delta for each rank above the first.
    static float Resolve(float base, float delta, std::int32_t rank)
    {
        return base + static_cast<float>(rank > 1 ? rank - 1 : 0) * delta;
    }
    float ResolveValueA(std::int32_t rank) const { return Resolve(ValueABase, ValueADelta, rank); }
    float ResolveValueB(std::int32_t rank) const { return Resolve(ValueBBase, ValueBDelta, rank); }
    float ResolveValueC(std::int32_t rank) const { return Resolve(ValueCBase, ValueCDelta, rank); }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("GroupKey", GroupKey);
        v("TargetSkillId", TargetSkillId);
        v("EffectParam", EffectParam);
        v("EffectOp", EffectOp);
        v("ValueABase", ValueABase);
        v("ValueADelta", ValueADelta);
        v("ValueBBase", ValueBBase);
        v("ValueBDelta", ValueBDelta);
        v("ValueCBase", ValueCBase);
        v("ValueCDelta", ValueCDelta);
        v("SizeMultiplier", SizeMultiplier);
        v("DamageMultiplier", DamageMultiplier);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
    }
};

// A box in which the player chooses a skin of one slot from a candidate group.
struct SkinSelectionBoxConfig
{
    static constexpr std::string_view TypeName = "SkinSelectionBoxConfig";
    std::int32_t Id = 0;
    Data::Skins::SkinSlotType BoxType = {};
    std::int32_t GroupId = 0;
    std::string BoxNameKey;
    Data::Skins::SkinRarity BoxRarity = {};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("BoxType", BoxType);
        v("GroupId", GroupId);
        v("BoxNameKey", BoxNameKey);
        v("BoxRarity", BoxRarity);
    }
};

// A candidate of a selection group, listed in Order.
struct SkinSelectionGroupConfig
{
    static constexpr std::string_view TypeName = "SkinSelectionGroupConfig";
    std::int32_t Id = 0;
    std::int32_t GroupId = 0;
    std::int32_t Order = 0;
    std::int32_t SkinShardSkinId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("GroupId", GroupId);
        v("Order", Order);
        v("SkinShardSkinId", SkinShardSkinId);
    }
};

} // namespace Quellmark

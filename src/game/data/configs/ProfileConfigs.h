#pragma once

#include "engine/core/EnumNames.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

enum class ProfileCosmeticUnlockType : std::int32_t
{
    // Owned from the start.
    Default = 0,
    // Owned once granted.
    Grant = 1,
};
ENGINE_ENUM_NAMES(ProfileCosmeticUnlockType, Default, Grant)

// 1 and 2 are not used.
enum class ProfileFrameEffectTarget : std::int32_t
{
    None = 0,
    BunkerHp = 3,
    Damage = 4,
};
ENGINE_ENUM_NAMES(ProfileFrameEffectTarget, None, BunkerHp, Damage)

// One account level, keyed by Level: the experience it takes to reach the next level and the bunker's
// base hit points at this level (0 or less falls back to the player settings row).
struct ProfileConfig
{
    static constexpr std::string_view TypeName = "ProfileConfig";
    std::int32_t Level = 0;
    std::int32_t RequiredExperience = 0;
    std::int32_t MaxHp = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Level", Level);
        v("RequiredExperience", RequiredExperience);
        v("MaxHp", MaxHp);
    }
};

// A profile icon, keyed by Id.
struct ProfileIconConfig
{
    static constexpr std::string_view TypeName = "ProfileIconConfig";
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    std::string SpriteAddressable;
    RewardRarity Rarity = RewardRarity::Normal;
    ProfileCosmeticUnlockType UnlockType = ProfileCosmeticUnlockType::Default;
    std::string UnlockDescriptionKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("SpriteAddressable", SpriteAddressable);
        v("Rarity", Rarity);
        v("UnlockType", UnlockType);
        v("UnlockDescriptionKey", UnlockDescriptionKey);
    }
};

// A profile frame, keyed by Id. An owned frame improves its target by EffectValue; with
// EffectDurationDays of 1 or more the effect lasts until the expiry stored when the frame was granted.
struct ProfileFrameConfig
{
    static constexpr std::string_view TypeName = "ProfileFrameConfig";
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    std::string SpriteAddressable;
    RewardRarity Rarity = RewardRarity::Normal;
    ProfileCosmeticUnlockType UnlockType = ProfileCosmeticUnlockType::Default;
    std::string UnlockDescriptionKey;
    std::string DescriptionKey;
    ProfileFrameEffectTarget EffectTarget = ProfileFrameEffectTarget::None;
    float EffectValue = 0;
    std::int32_t EffectDurationDays = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("SpriteAddressable", SpriteAddressable);
        v("Rarity", Rarity);
        v("UnlockType", UnlockType);
        v("UnlockDescriptionKey", UnlockDescriptionKey);
        v("DescriptionKey", DescriptionKey);
        v("EffectTarget", EffectTarget);
        v("EffectValue", EffectValue);
        v("EffectDurationDays", EffectDurationDays);
    }
};

} // namespace Quellmark

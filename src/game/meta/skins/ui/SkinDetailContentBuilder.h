#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/data/types/RewardItem.h"
#include "game/meta/skins/ui/SkinSkillDescriptionFormatter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Contracts {
class ISkinShardService;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

struct SkinDetailPopupData;

// Everything a skin detail popup shows of one skin at one rank.
struct SkinDetailContent
{
    Data::Skins::SkinSlotType Slot = Data::Skins::SkinSlotType::Body;
    Contracts::SkinDefinitionRef Definition;
    Contracts::SkinDefinitionRef GroupHead;
    std::int32_t Rank = 0;
    std::int32_t MaxRank = 0;
    bool Owned = false;
    std::string DisplayName;
    std::string SlotLabel;
    std::string Description;
    RewardRarity Rarity = RewardRarity::Normal;
    std::string RarityLabel;
    std::string IconAddress;
    // A weapon's picture; empty for a body.
    std::string PreviewAddress;
    // The body preview's animation state; empty for a weapon.
    std::string BodyAnimState;
    // The weapon of the body's group at the same rank; 0 for a weapon or without one.
    std::int32_t PairedWeaponSkinId = 0;
    float EffectValue1 = 0;
    float EffectValue2 = 0;
    std::int32_t ShardCount = 0;
    std::int32_t UnlockShardCost = 0;
    SkinSkillDisplay Skill;

    bool HasEffect() const { return EffectValue1 != 0 || EffectValue2 != 0; }
    bool HasSkill() const { return Skill.Has; }
    bool HasShardProgress() const { return !Owned && UnlockShardCost > 0; }
};

// Gathers a skin detail popup's content from the skin services; each missing service leaves its part
// out. Without a rank it shows the highest rank owned, or the group's first.
class SkinDetailContentBuilder final
{
public:
    SkinDetailContentBuilder() = delete;

    struct Services
    {
        const Contracts::ISkinCatalogService* Catalog = nullptr;
        const Contracts::ISkinEquipService* Equip = nullptr;
        const Contracts::ISkinShardService* Shards = nullptr;
        const Contracts::ISkinSkillEffectService* Skills = nullptr;
        const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
        const ILocalizationService* Localization = nullptr;
    };

    // None without a catalogue or for a skin it does not know.
    static std::optional<SkinDetailContent> TryBuild(const Services& services, const SkinDetailPopupData& data);

    // The rank of the group to show for `found` with `overrideRank` (0 for none).
    static Contracts::SkinDefinitionRef ChooseDisplayed(const Services& services, Contracts::SkinDefinitionRef found,
                                                        std::int32_t overrideRank);
};

} // namespace Quellmark::Ui

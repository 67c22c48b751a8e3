/*
 * Turns a skin id into the content of a detail popup. TryBuild finds the skin, lets
 * ChooseDisplayed swap it for another rank of its group, and from then on works from the shown
 * skin instead of the one asked for. Only the catalogue is essential: the other services may be
 * null, and the fields they feed then keep their defaults or take a fallback.
 */
#include "game/meta/skins/ui/SkinDetailContentBuilder.h"

#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/meta/skins/ui/SkinDetailPopupData.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/ui/kit/rewards/ItemDetailContentBuilder.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"

#include <algorithm>

namespace Quellmark::Ui {

using Contracts::SkinDefinitionRef;
using Data::Skins::SkinSlotType;

namespace {

SkinSlotType Other(SkinSlotType slot)
{
    return slot == SkinSlotType::Body ? SkinSlotType::Weapon : SkinSlotType::Body;
}

// Tells whether any rank of the skin's group is owned, not just the given one: with rank 3 shown
// by override and only rank 1 owned, the result is still true. It is false without an equip
// service, and also for a maxRank of 0, when the loop never runs. Ranks the catalogue does not
// return are skipped.
bool GroupOwned(const Contracts::ISkinCatalogService& catalog, const Contracts::ISkinEquipService* equip,
                const Contracts::SkinDefinition& skin, std::int32_t maxRank)
{
    if (!equip)
        return false;
    for (std::int32_t rank = maxRank; rank >= 1; --rank)
        if (auto member = catalog.TryGetByGroupRank(skin.Slot(), skin.GroupKey(), rank);
            member && equip->IsOwned(member->Id()))
            return true;
    return false;
}

} // namespace

SkinDefinitionRef SkinDetailContentBuilder::ChooseDisplayed(const Services& services, SkinDefinitionRef found,
                                                            std::int32_t overrideRank)
{
    const auto* catalog = services.Catalog;
    // Without a group key there are no other ranks to look up, so the skin is shown as found.
    if (!catalog || found->GroupKey().empty())
        return found;
    const auto slot = found->Slot();
    const auto& group = found->GroupKey();
    const auto maxRank = catalog->GetMaxRank(slot, group);
    if (maxRank <= 0)
        return found;
    if (overrideRank > 0)
    {
        // A rank above the top is clamped: 9 in a group of 5 ranks looks up rank 5. If that rank
        // is missing, the found skin is shown, not the nearest rank. Ownership plays no part here.
        auto member = catalog->TryGetByGroupRank(slot, group, std::min(overrideRank, maxRank));
        return member ? member : found;
    }
    // Walks down from the top so that the first hit is the highest owned rank: with ranks 1 and 3
    // of 5 owned, 5 and 4 fail and 3 is returned.
    if (services.Equip)
        for (std::int32_t rank = maxRank; rank >= 1; --rank)
            if (auto member = catalog->TryGetByGroupRank(slot, group, rank);
                member && services.Equip->IsOwned(member->Id()))
                return member;
    // Reached when no rank is owned or there is no equip service to ask.
    auto first = catalog->TryGetByGroupRank(slot, group, 1);
    return first ? first : found;
}

std::optional<SkinDetailContent> SkinDetailContentBuilder::TryBuild(const Services& services,
                                                                    const SkinDetailPopupData& data)
{
    const auto* catalog = services.Catalog;
    if (!catalog || data.SkinId < 1)
        return std::nullopt;
    // Bodies are tried first, the same order as in SkinDetailPopupOpener::Show, so both agree on
    // the slot of an id.
    auto found = catalog->GetBody(data.SkinId);
    if (!found)
        found = catalog->GetWeapon(data.SkinId);
    if (!found)
        return std::nullopt;

    const auto shown = ChooseDisplayed(services, found, data.OverrideRank);
    const auto slot = shown->Slot();
    const auto& group = shown->GroupKey();
    SkinDetailContent content;
    content.Slot = slot;
    content.Definition = shown;
    content.MaxRank = catalog->GetMaxRank(slot, group);
    auto head = catalog->TryGetByGroupRank(slot, group, 1);
    // Falls back to the shown skin when the group has no rank 1, so GroupHead is set in all
    // returned content.
    content.GroupHead = head ? head : shown;
    content.Rank = shown->Rank();
    content.Rarity = RewardRarityExtensions::FromSkinRarity(shown->Rarity());
    // The weapon must have exactly the shown rank; no lower one stands in. A body at rank 4 whose
    // group's weapons stop at 3 leaves PairedWeaponSkinId at 0.
    if (slot == SkinSlotType::Body && !group.empty())
        if (auto pair = catalog->TryGetByGroupRank(Other(slot), group, shown->Rank()))
            content.PairedWeaponSkinId = pair->Id();
    content.Owned = GroupOwned(*catalog, services.Equip, *shown, content.MaxRank);

    // Without localization the group key serves as the name, while the slot label and description
    // stay empty.
    if (const auto* localization = services.Localization)
    {
        content.DisplayName = SkinLocalization::ResolveName(*localization, shown.get());
        content.SlotLabel = SkinLocalization::ResolveSlotLabel(*localization, slot);
        content.Description = SkinLocalization::ResolveDescription(*localization, shown.get());
    }
    else
        content.DisplayName = group;
    content.RarityLabel = ItemDetailContentBuilder::ResolveRarityLabel(services.Localization, content.Rarity);

    content.IconAddress = shown->IconAddress();
    if (slot == SkinSlotType::Weapon)
        content.PreviewAddress =
            shown->WeaponSpriteAddress().empty() ? shown->IconAddress() : shown->WeaponSpriteAddress();
    else
        content.BodyAnimState = shown->UiAnimClipAddress();
    content.EffectValue1 = shown->EffectValue1();
    content.EffectValue2 = shown->EffectValue2();
    if (services.Shards)
    {
        // The count belongs to the shown skin's id. Without the shard service the cost stays 0,
        // which makes HasShardProgress false.
        content.ShardCount = services.Shards->GetShardCount(shown->Id());
        content.UnlockShardCost = services.Shards->UnlockShardCost();
    }
    if (auto skill = SkinSkillDescriptionFormatter::TryBuild(services.Skills, services.Localization, services.Configs,
                                                             slot, group, shown->Rank(), shown->IconAddress()))
        content.Skill = std::move(*skill);
    return content;
}

} // namespace Quellmark::Ui

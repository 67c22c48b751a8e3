#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/ISkinCatalogService.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quellmark {

// Indexes the skin rows once: per slot by id, in row order and by group head, and every group by rank.
// A missing or unreadable skin table leaves the catalogue empty.
class SkinCatalogService final : public Contracts::ISkinCatalogService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinCatalogService> Declared{"Quellmark.Skins",
                                                                                    "SkinCatalogService"};

    explicit SkinCatalogService(const Tavrik::DataExtensions::IConfigsProvider* configs);

    Contracts::SkinDefinitionRef GetBody(std::int32_t id) const override;
    Contracts::SkinDefinitionRef GetWeapon(std::int32_t id) const override;
    const std::vector<Contracts::SkinDefinitionRef>& GetAll(Data::Skins::SkinSlotType slot) const override;
    const std::vector<Contracts::SkinDefinitionRef>& GetGroupHeads(Data::Skins::SkinSlotType slot) const override;
    Contracts::SkinDefinitionRef TryGetByGroupRank(Data::Skins::SkinSlotType slot, std::string_view groupKey,
                                                   std::int32_t rank) const override;
    std::int32_t GetMaxRank(Data::Skins::SkinSlotType slot, std::string_view groupKey) const override;

private:
    struct SlotIndex
    {
        std::unordered_map<std::int32_t, Contracts::SkinDefinitionRef> ById;
        std::vector<Contracts::SkinDefinitionRef> All;
        std::vector<Contracts::SkinDefinitionRef> Heads;
    };
    // A row's own slot value keys its group, even when the row was listed with the body skins.
    using GroupKeyPair = std::pair<std::int32_t, std::string>;

    void Build(const std::vector<SkinConfig>& rows);
    const std::vector<Contracts::SkinDefinitionRef>* FindGroup(Data::Skins::SkinSlotType slot,
                                                               std::string_view groupKey) const;

    SlotIndex _body;
    SlotIndex _weapon;
    std::map<GroupKeyPair, std::vector<Contracts::SkinDefinitionRef>> _groups;
};

} // namespace Quellmark

/*
 * Holds one cached bonus per skin slot behind a single stale flag, which the public queries check
 * before they read. The catalogue, equip service and broker are kept by reference and must outlive
 * this object.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinEffectService.h"

namespace Quellmark {

namespace Contracts {
class ISkinCatalogService;
} // namespace Contracts

// The collection bonus of the owned skins: per group the best owned skin counts once, equipped or
// not. Recomputed on the first query after a grant or a rank-up.
class SkinEffectService final : public Contracts::ISkinEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinEffectService> Declared{"Quellmark.Skins",
                                                                                   "SkinEffectService"};

    SkinEffectService(const Contracts::ISkinCatalogService& catalog, const Contracts::ISkinEquipService& equip,
                      Tavrik::Services::IMessageBrokerService& broker);
    ~SkinEffectService() override;

    Contracts::SkinEffectTotals GetTotals(Data::Skins::SkinSlotType slot) override;
    // The reference points into the cache, and a later recompute refills the same vector, so copy
    // the list to keep it.
    const std::vector<Contracts::SkinEffectContribution>& GetContributions(Data::Skins::SkinSlotType slot) override;
    float GetBunkerHpFlat() override;
    float GetSkinDamageMultiplier() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    // Recompute writes both members from the same set of chosen skins, so they agree with each
    // other.
    struct SlotBonus
    {
        std::vector<Contracts::SkinEffectContribution> Contributions;
        Contracts::SkinEffectTotals Totals;
    };

    void RefreshIfStale();
    void Recompute(Data::Skins::SkinSlotType slot, SlotBonus& bonus);
    // Any slot other than weapon gives the body bonus.
    SlotBonus& Of(Data::Skins::SkinSlotType slot);

    Engine::LifetimeToken _lifetime;
    const Contracts::ISkinCatalogService& _catalog;
    const Contracts::ISkinEquipService& _equip;
    Tavrik::Services::IMessageBrokerService& _broker;
    SlotBonus _body;
    SlotBonus _weapon;
    // Starts true so that the first query computes without waiting for a message.
    bool _stale = true;
};

} // namespace Quellmark

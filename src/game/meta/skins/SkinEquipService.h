#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinEquipService.h"

#include <memory>
#include <string_view>
#include <unordered_set>

namespace Quellmark {

class WalletModel;

namespace Contracts {
class ISkinShardService;
} // namespace Contracts

// Keeps the skins the player owns and has seen and the equipped body and weapon skins in the skin
// record, ranks an owned skin up to the next rank of its group for a shard or a rank-up stone, and
// lights the red dots of new, rank-upable and unlockable skins. No gold is ever spent here.
class SkinEquipService final : public Contracts::ISkinEquipService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinEquipService> Declared{"Quellmark.Skins",
                                                                                  "SkinEquipService"};

    static constexpr std::int32_t RANKUP_SHARD_COST = 1;
    static constexpr std::int32_t RANKUP_STONE_COST = 1;

    // Everything after the broker may be absent: without toasts nothing shows, without texts a toast
    // shows its key, without the batch saves run alone, without the wallet or its commands stones
    // neither pay nor arrive, and without red dots no leaf is written.
    SkinEquipService(const Contracts::ISkinCatalogService& catalog, Tavrik::Services::IDataService& data,
                     Tavrik::Services::IMessageBrokerService& broker, Contracts::IToastService* toasts,
                     const ILocalizationService* localization, IDataPersistGate* persistGate, WalletModel* wallet,
                     Tavrik::Services::Commands::ICommandService<WalletModel>* walletCommands,
                     Contracts::IRedDotService* redDots);
    ~SkinEquipService() override;

    // Closes the cycle with the shard service and lights the rank-up red dots for the first time.
    void SetShardService(Contracts::ISkinShardService* shards);

    bool IsOwned(std::int32_t skinId) const override;
    bool Grant(std::int32_t skinId) override;
    bool Revoke(std::int32_t skinId) override;
    std::int32_t GetEquipped(Data::Skins::SkinSlotType slot) const override;
    bool IsEquipped(std::int32_t skinId) const override;
    bool Equip(Data::Skins::SkinSlotType slot, std::int32_t skinId) override;
    void Unequip(Data::Skins::SkinSlotType slot) override;
    std::optional<std::int32_t> TryRankUp(std::int32_t skinId) override;
    bool IsNewUnseen(std::int32_t skinId) const override;
    void MarkViewed(std::int32_t skinId) override;

    void RefreshRankUpableRedDots();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Contracts::SkinDefinitionRef Resolve(std::int32_t skinId) const;
    std::int32_t StoneBalance(Data::Skins::SkinSlotType slot) const;
    bool CanAffordRankUp(const Contracts::SkinDefinition& skin) const;
    bool CanRankUp(const Contracts::SkinDefinition& head) const;
    void SetEquippedId(Data::Skins::SkinSlotType slot, std::int32_t skinId);
    void AddStones(Data::Skins::SkinSlotType slot, std::int32_t amount);
    void SetLeaf(const std::string& path, bool lit);
    void SetNewLeaf(std::int32_t skinId, bool lit);
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    const Contracts::ISkinCatalogService& _catalog;
    Tavrik::Services::IDataService& _data;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IToastService* _toasts;
    const ILocalizationService* _localization;
    IDataPersistGate* _persistGate;
    WalletModel* _wallet;
    Tavrik::Services::Commands::ICommandService<WalletModel>* _walletCommands;
    Contracts::IRedDotService* _redDots;
    Contracts::ISkinShardService* _shards = nullptr;
    std::shared_ptr<Data::Skins::SkinEquipData> _record;
    std::unordered_set<std::int32_t> _owned;
    std::unordered_set<std::int32_t> _viewed;
};

} // namespace Quellmark

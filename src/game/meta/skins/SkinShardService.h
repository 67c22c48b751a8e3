#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinShardService.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace Quellmark {

class WalletModel;

// Keeps the skin shards in the shard record, per group under its rank-1 skin: a shard unlocks a group
// not owned yet, and shards of a group owned at its highest rank arrive as rank-up stones instead.
class SkinShardService final : public Contracts::ISkinShardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinShardService> Declared{"Quellmark.Skins",
                                                                                  "SkinShardService"};

    static constexpr std::int32_t UNLOCK_SHARD_COST = 1;

    // The toasts, the texts, the batch, the red dots and the wallet's commands may be absent.
    SkinShardService(const Contracts::ISkinCatalogService& catalog, Contracts::ISkinEquipService& equip,
                     Tavrik::Services::IDataService& data, Tavrik::Services::IMessageBrokerService& broker,
                     Contracts::IToastService* toasts, const ILocalizationService* localization,
                     IDataPersistGate* persistGate, Contracts::IRedDotService* redDots,
                     Tavrik::Services::Commands::ICommandService<WalletModel>* walletCommands);
    ~SkinShardService() override;

    std::int32_t UnlockShardCost() const override { return UNLOCK_SHARD_COST; }
    std::int32_t GetShardCount(std::int32_t skinId) const override;
    bool CanUnlock(std::int32_t skinId) const override;
    bool TryUnlock(std::int32_t skinId) override;
    void AddShards(std::int32_t skinId, std::int32_t amount) override;
    bool WillConvertToRankUpStone(std::int32_t skinId) const override;
    bool TrySpendShards(std::int32_t skinId, std::int32_t amount) override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Contracts::SkinDefinitionRef ResolveHead(std::int32_t skinId) const;
    std::int32_t CountOf(std::int32_t headId) const;
    bool IsOwnedAtLastRank(const Contracts::SkinDefinition& head) const;
    void SetCountByHead(std::int32_t headId, std::int32_t count);
    void RefreshUnlockableRedDots();
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    const Contracts::ISkinCatalogService& _catalog;
    Contracts::ISkinEquipService& _equip;
    Tavrik::Services::IDataService& _data;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IToastService* _toasts;
    const ILocalizationService* _localization;
    IDataPersistGate* _persistGate;
    Contracts::IRedDotService* _redDots;
    Tavrik::Services::Commands::ICommandService<WalletModel>* _walletCommands;
    std::shared_ptr<Data::Skins::SkinShardData> _record;
    std::unordered_map<std::int32_t, std::int32_t> _counts;
};

} // namespace Quellmark

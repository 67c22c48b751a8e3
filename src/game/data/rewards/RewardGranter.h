#pragma once

#include "framework/services/Commands/ICommandService.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <tsl/ordered_map.h>

namespace Quellmark {

class ArkWalletModel;
class IDataPersistGate;
class StaminaModel;
class UserProfileModel;
class WalletModel;

using RewardAmounts = tsl::ordered_map<StageRewardType, std::int32_t>;

// Turns rewards into changes of the player's data: currencies through their add commands, so the usual
// change messages follow, and the mode tickets through the mode services.
class IRewardGranter
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRewardGranter> Declared{"Quellmark.Data", "IRewardGranter"};

    virtual ~IRewardGranter() = default;

    // Grants one reward and saves at once; None, a non-positive amount or an unknown kind grant nothing.
    virtual void Grant(StageRewardType type, std::int32_t amount) = 0;
    // Grants every entry in its order inside one write batch.
    virtual void GrantAll(const RewardAmounts& rewards) = 0;
};

class RewardGranter final : public IRewardGranter
{
public:
    template <typename Model>
    using Commands = Tavrik::Services::Commands::ICommandService<Model>;

    // The persist gate and the Ark wallet's commands may be absent: then grants are not batched, and Ark
    // currencies are not granted.
    RewardGranter(Commands<UserProfileModel>& profileCommands, Commands<WalletModel>& walletCommands,
                  Commands<StaminaModel>& staminaCommands, IDataPersistGate* persistGate,
                  Commands<ArkWalletModel>* arkWalletCommands);

    void Grant(StageRewardType type, std::int32_t amount) override;
    void GrantAll(const RewardAmounts& rewards) override;

private:
    Commands<UserProfileModel>& _profileCommands;
    Commands<WalletModel>& _walletCommands;
    Commands<StaminaModel>& _staminaCommands;
    IDataPersistGate* _persistGate;
    Commands<ArkWalletModel>* _arkWalletCommands;
};

} // namespace Quellmark

#pragma once

#include "framework/services/Commands/ICommandService.h"
#include "game/data/models/ArkCurrencyType.h"

#include <cstdint>
#include <string>

// The data commands of the Ark wallet, stamina, the profile and the profile cosmetics. Each changes its
// model, which saves itself, and publishes its change message where it has one.

namespace Quellmark {

class ArkWalletModel;
class StaminaModel;
class UserProfileModel;
class ProfileCosmeticModel;

// Adds to one Ark currency; spends add a negative amount. A type outside the enumeration is an
// ArgumentError.
struct AddArkCurrencyCommand : Tavrik::Services::Commands::IGameCommand<ArkWalletModel>
{
    ArkCurrencyType Type = ArkCurrencyType::ArkGold;
    std::int32_t Amount = 0;

    void Execute(ArkWalletModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Every add, also of 0, starts the recovery interval over.
struct AddStaminaCommand : Tavrik::Services::Commands::IGameCommand<StaminaModel>
{
    std::int32_t Amount = 0;

    void Execute(StaminaModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Does nothing, and publishes nothing, when the stamina cannot cover the amount.
struct SpendStaminaCommand : Tavrik::Services::Commands::IGameCommand<StaminaModel>
{
    std::int32_t Amount = 0;

    void Execute(StaminaModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Adds experience and takes every level it reaches.
struct AddExperienceCommand : Tavrik::Services::Commands::IGameCommand<UserProfileModel>
{
    std::int32_t Amount = 0;

    void Execute(UserProfileModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// Applies the nickname and change count that the server confirmed; an empty name changes nothing.
struct ChangeNicknameCommand : Tavrik::Services::Commands::IGameCommand<UserProfileModel>
{
    std::string NewNickname{};
    std::int32_t ServerChangeCount = 0;

    void Execute(UserProfileModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct EquipProfileFrameCommand : Tavrik::Services::Commands::IGameCommand<ProfileCosmeticModel>
{
    std::int32_t Id = 0;

    void Execute(ProfileCosmeticModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct EquipProfileIconCommand : Tavrik::Services::Commands::IGameCommand<ProfileCosmeticModel>
{
    std::int32_t Id = 0;

    void Execute(ProfileCosmeticModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct GrantProfileFrameCommand : Tavrik::Services::Commands::IGameCommand<ProfileCosmeticModel>
{
    std::int32_t Id = 0;

    void Execute(ProfileCosmeticModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

// The expiry is the packed date-time of the save records.
struct GrantProfileFrameEffectCommand : Tavrik::Services::Commands::IGameCommand<ProfileCosmeticModel>
{
    std::int32_t Id = 0;
    std::int64_t ExpiryUtcBinary = 0;

    void Execute(ProfileCosmeticModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct GrantProfileIconCommand : Tavrik::Services::Commands::IGameCommand<ProfileCosmeticModel>
{
    std::int32_t Id = 0;

    void Execute(ProfileCosmeticModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

struct SweepExpiredFrameEffectsCommand : Tavrik::Services::Commands::IGameCommand<ProfileCosmeticModel>
{
    void Execute(ProfileCosmeticModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const;
};

} // namespace Quellmark

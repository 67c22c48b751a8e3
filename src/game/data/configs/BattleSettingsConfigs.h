#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// The arena: where the bunker stands, the circle on which enemies appear, the default shot
// direction and the distance beyond which objects are removed.
struct BoardConfig
{
    static constexpr std::string_view TypeName = "BoardConfig";
    float PlayerPositionX = 0;
    float PlayerPositionY = 0;
    float EnemySpawnRadius = 0;
    float ProjectileDirectionX = 0;
    float ProjectileDirectionY = 0;
    float DespawnDistance = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PlayerPositionX", PlayerPositionX);
        v("PlayerPositionY", PlayerPositionY);
        v("EnemySpawnRadius", EnemySpawnRadius);
        v("ProjectileDirectionX", ProjectileDirectionX);
        v("ProjectileDirectionY", ProjectileDirectionY);
        v("DespawnDistance", DespawnDistance);
    }
};

// The bunker's base values at the start of a run.
struct PlayerConfig
{
    static constexpr std::string_view TypeName = "PlayerConfig";
    std::int32_t MaxHp = 0;
    std::int32_t StartMineral = 0;
    std::int32_t StartGas = 0;
    float BaseAttackPower = 0;
    float BaseCriticalRate = 0;
    float BaseCriticalDamageMultiplier = 0;
    std::int32_t MaxSummonUnitTypeCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("MaxHp", MaxHp);
        v("StartMineral", StartMineral);
        v("StartGas", StartGas);
        v("BaseAttackPower", BaseAttackPower);
        v("BaseCriticalRate", BaseCriticalRate);
        v("BaseCriticalDamageMultiplier", BaseCriticalDamageMultiplier);
        v("MaxSummonUnitTypeCount", MaxSummonUnitTypeCount);
    }
};

// The stamina rules: cap, recovery, the ad and gem recharges, the battle cost and the stamina
// package. DiamondRechargeCostSteps holds the gem prices of a day's recharges, separated by "|".
struct StaminaConfig
{
    static constexpr std::string_view TypeName = "StaminaConfig";
    std::int32_t MaxStamina = 0;
    std::int32_t RecoveryIntervalSeconds = 0;
    std::int32_t AdRechargeAmount = 0;
    std::int32_t AdRechargeMaxPerDay = 0;
    std::int32_t DiamondRechargeAmount = 0;
    std::string DiamondRechargeCostSteps;
    std::int32_t DiamondRechargeMaxPerDay = 0;
    std::int32_t BattleCost = 0;
    std::string IapProductId;
    std::int32_t IapStaminaAmount = 0;
    std::int32_t IapSkillTicketAmount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("MaxStamina", MaxStamina);
        v("RecoveryIntervalSeconds", RecoveryIntervalSeconds);
        v("AdRechargeAmount", AdRechargeAmount);
        v("AdRechargeMaxPerDay", AdRechargeMaxPerDay);
        v("DiamondRechargeAmount", DiamondRechargeAmount);
        v("DiamondRechargeCostSteps", DiamondRechargeCostSteps);
        v("DiamondRechargeMaxPerDay", DiamondRechargeMaxPerDay);
        v("BattleCost", BattleCost);
        v("IapProductId", IapProductId);
        v("IapStaminaAmount", IapStaminaAmount);
        v("IapSkillTicketAmount", IapSkillTicketAmount);
    }
};

} // namespace Quellmark

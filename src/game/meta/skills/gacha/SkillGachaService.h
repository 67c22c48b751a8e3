#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkillGachaService.h"

#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

namespace Quellmark {

class WalletModel;
struct SkillGachaPityData;

namespace Contracts {
class ISkillGachaForceResultService;
} // namespace Contracts

// Turns unidentified skill tickets into skills of the collection. Each pull draws, grade by grade, how
// many skills of that grade it gives (each of a random element), rolls the bonus currencies one by one,
// and then applies the pity of grades 4 to 6: a grade whose threshold of drawn pulls passes without
// one adds one, until that grade has been acquired its maximum number of times, after which its pity
// ends for good. It is the only writer of the pity record ("skillgachapity") and keeps the two red
// dots that say whether a single or a ten pull is affordable.
class SkillGachaService final : public Contracts::ISkillGachaService
{
public:
    static constexpr std::int32_t PityGrade4 = 4;
    static constexpr std::int32_t PityGrade5 = 5;
    static constexpr std::int32_t PityGrade6 = 6;
    static constexpr float ToastSeconds = 1.0f;

    // The rows that stand for an empty table.
    static SkillGachaCostConfig DefaultCost();
    static std::vector<SkillGachaGradeCountConfig> DefaultGradeCounts();
    static std::vector<SkillGachaItemConfig> DefaultItems();

    // The red-dot service and the force buffer may be absent; their steps are skipped then.
    SkillGachaService(const Tavrik::DataExtensions::IConfigsProvider& configs, Tavrik::Services::IRngService& rng,
                      Tavrik::Services::IDataService& data,
                      Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands, WalletModel& wallet,
                      ISkillCollectionService& collection, Contracts::IToastService& toasts,
                      const ILocalizationService& localization, Contracts::IRedDotService* redDots,
                      Tavrik::Services::IMessageBrokerService& broker,
                      Contracts::ISkillGachaForceResultService* forcedResults);
    ~SkillGachaService() override;

    std::int32_t SinglePullCost() const override { return _cost.SinglePullCost; }
    std::int32_t TenPullCost() const override { return _cost.TenPullCost; }
    std::optional<Contracts::SkillGachaPullResult> TryPullSingle() override;
    std::optional<Contracts::SkillGachaPullResult> TryPullTen() override;
    const std::vector<SkillGachaGradeCountConfig>& GetGradeCountConfigs() const override { return _gradeCounts; }
    const std::vector<SkillGachaItemConfig>& GetItemConfigs() const override { return _items; }

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    using SkillCounts = tsl::ordered_map<std::int32_t, std::int32_t>;
    using CurrencyAmounts = tsl::ordered_map<SkillGachaRewardKind, std::int32_t>;

    void LoadCostConfig();
    void LoadGradeCountConfigs();
    void LoadItemConfigs();
    void RefreshRedDot(std::int32_t owned);
    void OnTicketsChanged(const std::int32_t& previous, const std::int32_t& current);

    std::optional<Contracts::SkillGachaPullResult> TryPullInternal(std::int32_t cost, std::int32_t pullCount);
    bool IsAnyPityActive() const;
    bool TryConsumeForcedResult(SkillCounts& skills, CurrencyAmounts& currencies);
    void DrawOnePull(SkillCounts& skills, CurrencyAmounts& currencies);
    void ApplyPity(std::int32_t grade, std::int32_t threshold, std::int32_t maxCount, std::int32_t naturalCount,
                   std::int32_t& pityCount, std::int32_t& acquiredCount, SkillCounts& skills);
    void AddRandomElementSkill(std::int32_t grade, SkillCounts& skills);
    std::vector<std::int32_t> ApplyAccumulatedRewards(const SkillCounts& skills, const CurrencyAmounts& currencies);
    static Contracts::SkillGachaPullResult BuildResult(const SkillCounts& skills, const CurrencyAmounts& currencies,
                                                       const std::vector<std::int32_t>& newlyUnlocked);

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::IDataService& _data;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    WalletModel& _wallet;
    ISkillCollectionService& _collection;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService* _redDots;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::ISkillGachaForceResultService* _forcedResults;

    SkillGachaCostConfig _cost;
    std::vector<SkillGachaGradeCountConfig> _gradeCounts;
    std::vector<SkillGachaItemConfig> _items;
    std::shared_ptr<SkillGachaPityData> _pityData;
    // Reused for every grade row of every pull.
    std::vector<std::int32_t> _gradeWeightBuffer;
};

} // namespace Quellmark

/*
 * Turns battle currency into skills through two services: one draws for minerals and merges
 * copies, the other crafts a chosen grade for gas. Both keep their own lookup from skill id to
 * config row, take chance from an injected generator and are given a command service for the
 * session model. GachaService also holds a weighted pool with a total and cached grade
 * percentages, and declares handlers for trail, unlock and probability messages.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/battle/skills/IGachaService.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkillConfigs.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark::Contracts {
class ITutorialGuardService;
} // namespace Quellmark::Contracts

namespace Quellmark {

// Forward declarations are enough here because the header uses these types only through pointers,
// references and parameters; code that calls into them needs their full headers.
class GameSessionModel;
class IGachaForceResultService;
class IHalfCostSaleService;
class ISummonProbabilityUpgradeService;
struct SkillTrailArrivedMessage;
struct SkillUnlockedMessage;
struct SummonProbabilityUpgradeChangedMessage;

// Draws a weighted random skill for minerals, the price rising with every draw, and merges copies of
// one skill into a random element of the next grade. Relics can make the next draw free and lift a
// drawn or merged skill one grade; a scripted sequence can force the results.
class GachaService final : public IGachaService
{
public:
    // Hides the member of the same name in IGachaService, so the class and its interface are
    // declared under two different names.
    static constexpr Tavrik::Services::TypeDeclaration<GachaService> Declared{"Quellmark.Battle", "GachaService"};

    // Tells a caller why a merge is refused, where CanMerge gives a bare yes or no: too few
    // copies, a grade with nothing above it, or a skill without a config row.
    enum class MergeValidation : std::int32_t
    {
        Ok = 0,
        InsufficientCount = 1,
        MaxGrade = 2,
        NoConfig = 3,
    };

    // Only the config provider, the command service, the generator and the battle model are required.
    GachaService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                 Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                 Tavrik::Services::IRngService& rngService, Contracts::IToastService* toastService,
                 const ILocalizationService* localizationService, GameSessionModel& gameSession,
                 const Contracts::IRelicService* relicService, Tavrik::Services::IMessageBrokerService* messageBroker,
                 const ISummonProbabilityUpgradeService* summonProbability,
                 IGachaForceResultService* forceResultService, Contracts::ITutorialGuardService* tutorialGuard,
                 const ISkillCollectionService* skillCollection, const IHalfCostSaleService* halfCostSale);
    ~GachaService() override;
    // Copying is off because the lifetime token stands for this one object, and the reference
    // members could not be reassigned anyway.
    GachaService(const GachaService&) = delete;
    GachaService& operator=(const GachaService&) = delete;

    std::int32_t GetCurrentCost() const override;
    bool CanDraw() const override;
    std::optional<SkillId> DrawSkill() override;
    std::optional<SkillId> DrawSkillFree(SkillAcquireSource source, Engine::Vector2 worldOrigin) override;
    bool CanMerge(SkillId skillId) const override;
    bool CanSynthesizeFurther(SkillId skillId) const override;
    std::optional<SkillId> MergeSkill(SkillId skillId) override;
    std::int32_t MergeRequiredCount() const override { return _gachaConfig.MergeRequiredCount; }
    // Hands out the member itself, not a copy: a caller that keeps the reference sees later
    // changes and must not outlive the service.
    const std::array<float, 6>& GetGradeProbabilities() const override { return _cachedGradeProbabilities; }
    void SyncCapacityBonus() override;

    MergeValidation ValidateMerge(SkillId skillId) const;
    // Not part of IGachaService, so a caller needs the concrete type; through the interface a
    // pending free draw shows as a cost of 0.
    bool IsNextDrawFree() const { return _nextDrawFree; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void RecomputeGachaWeights();
    void OnSkillTrailArrived(const SkillTrailArrivedMessage& message);
    void OnSkillUnlocked(const SkillUnlockedMessage& message);
    void OnSummonProbabilityChanged(const SummonProbabilityUpgradeChangedMessage& message);

    // The weighted pick, lifted by the grade-up relics.
    SkillId PickWeighted();
    SkillId TryAutoUpgrade(SkillId skillId);
    bool IsValidCandidate(SkillId skillId) const;
    const SkillConfig* FindConfig(SkillId skillId) const;
    bool Allows(std::string_view actionKey) const;
    float RelicEffect(std::int32_t effectId) const;
    bool RollPercent(float chance);
    void Toast(std::string_view key);

    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commandService;
    Tavrik::Services::IRngService& _rngService;
    // This and the other pointer members may be null, since the constructor requires just four
    // collaborators; test them before use.
    Contracts::IToastService* _toastService;
    const ILocalizationService* _localizationService;
    GameSessionModel& _gameSession;
    const Contracts::IRelicService* _relicService;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    const ISummonProbabilityUpgradeService* _summonProbability;
    IGachaForceResultService* _forceResultService;
    Contracts::ITutorialGuardService* _tutorialGuard;
    // A reference although the constructor takes a pointer, so the constructor has to bind a real
    // object even when it is given null.
    const ISkillCollectionService& _skillCollection;
    const IHalfCostSaleService* _halfCostSale;

    GachaConfig _gachaConfig;
    std::vector<SkillConfig> _gachaPool;
    std::vector<std::int32_t> _gachaWeights;
    std::unordered_map<SkillId, SkillConfig> _skillConfigBySkillId;
    // Percentages with grade 1 first, so the index is the grade minus one: grade 3 sits at index
    // 2. The braces zero the array until it is filled.
    std::array<float, 6> _cachedGradeProbabilities{};
    std::array<std::int32_t, 6> _unlockedCountByGrade{};
    std::vector<SkillId> _mergeResultCandidates;
    std::int32_t _totalWeight = 0;
    // Starts false, so a new service has no free draw pending.
    bool _nextDrawFree = false;
    Engine::LifetimeToken _lifetime;
};

// Crafts a random element of a chosen grade, 3 to 5, for gas.
class CraftService final : public ICraftService
{
public:
    // Prices for the craftable grades from the lowest up: grade 3 costs 1 gas, grade 4 costs 3 and
    // grade 5 costs 7.
    static constexpr std::array<std::int32_t, 3> CraftGasCosts{1, 3, 7};

    // The config provider is not kept as a member, unlike in GachaService, so config rows have to
    // be read during construction.
    CraftService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                 Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                 Tavrik::Services::IRngService& rngService, Contracts::IToastService* toastService,
                 const ILocalizationService* localizationService, GameSessionModel& gameSession,
                 Contracts::ITutorialGuardService* tutorialGuard, const ISkillCollectionService* skillCollection);

    std::int32_t GetCost(std::int32_t grade) const override;
    std::optional<SkillId> Craft(std::int32_t grade) override;
    std::int32_t MinCraftGrade() const override { return 3; }
    // Follows the length of the price list: 2 + 3 prices gives grade 5, and a fourth price would
    // raise it to 6. The 2 is one less than MinCraftGrade, so the two must change together.
    std::int32_t MaxCraftGrade() const override { return 2 + static_cast<std::int32_t>(CraftGasCosts.size()); }

private:
    void Toast(std::string_view key);

    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commandService;
    Tavrik::Services::IRngService& _rngService;
    Contracts::IToastService* _toastService;
    const ILocalizationService* _localizationService;
    GameSessionModel& _gameSession;
    Contracts::ITutorialGuardService* _tutorialGuard;
    const ISkillCollectionService& _skillCollection;
    std::unordered_map<SkillId, SkillConfig> _skillConfigBySkillId;
    std::vector<SkillId> _craftCandidates;
};

} // namespace Quellmark

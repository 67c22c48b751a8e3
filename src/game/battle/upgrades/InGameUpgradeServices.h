/*
 * Declares the upgrade tracks, each joining a public interface with the purchase logic of a base
 * it inherits privately. Outside code sees the public methods and not the base, while the base
 * reaches the track's table through the private overrides. The level lists are filled during
 * construction and only read after that. What changes in a battle is the base's current level, the
 * external bonus and the cached draw weights.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/battle/upgrades/InGameUpgradeServiceBase.h"

#include <array>
#include <vector>

// The five in-battle upgrade tracks: the unit upgrade, the element upgrade of each skill element and
// the draw-probability upgrade, each over its level table.

namespace Quellmark {

class ISkillElementRankTracker;

// Levels from every UnitInGameUpgradeConfig row, by Id.
class InGameUnitUpgradeService final : public IInGameUnitUpgradeService, private InGameUpgradeServiceBase
{
public:
    // The configs are read during construction and not kept. The command service, localization and
    // session are held by reference in the base, so they must outlive the track.
    InGameUnitUpgradeService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                             Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                             Tavrik::Services::IMessageBrokerService* messageBroker,
                             Contracts::IToastService* toastService, ILocalizationService& localization,
                             GameSessionModel& session, Contracts::ITutorialGuardService* guard);

    // The interface and the base both have a method of this name, and the base's is not virtual,
    // so it cannot fill the interface by itself and is forwarded to. The same holds for the other
    // methods the two share.
    std::int32_t CurrentLevel() const override;
    std::int32_t EffectiveLevel() const override;
    std::int32_t MaxLevel() const override;
    std::int32_t NextGasCost() const override;
    UpgradeCurrencyType NextCostCurrency() const override;
    bool CanUpgrade() const override;
    bool TryUpgrade() override;
    bool TryGrantFreeLevel() override;
    void ResetToBaseline() override;
    // Replaces the bonus instead of adding to it: calls with 2 and then 3 leave 3. A change is
    // announced, a repeat is not.
    void SetExternalBonus(std::int32_t bonusLevels) override;

private:
    // One table row cut down to what the base asks for; the level itself is not stored, as the
    // place in the list gives it.
    struct Level
    {
        std::int32_t Cost = 0;
        UpgradeCurrencyType Currency = UpgradeCurrencyType::Gas;
    };

    // This and the next overrides are reached by virtual calls from the base, which work although
    // they are private here.
    std::string UpgradeActionKey() const override;
    InGameUpgradeKind UpgradeKind() const override;
    std::int32_t GetCostForLevel(std::int32_t level) const override;
    UpgradeCurrencyType GetCurrencyForLevel(std::int32_t level) const override;
    // The bought level, not the effective one.
    void PublishChanged(std::int32_t newLevel) override;

    // Index 0 is level 1; LevelAt makes the shift by one.
    std::vector<Level> _levels;
    // Never negative. Kept apart from the bought level, so it changes neither the prices nor the
    // top level.
    std::int32_t _externalBonus = 0;
};

// Levels from the SkillElementUpgradeConfig rows of one element, by Level.
class SkillElementUpgradeService final : public ISkillElementUpgradeService, private InGameUpgradeServiceBase
{
public:
    // One instance serves one element. The rank tracker may be null, and then no ranks are
    // recorded.
    SkillElementUpgradeService(ElementType element, const Tavrik::DataExtensions::IConfigsProvider& configs,
                               Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                               Tavrik::Services::IMessageBrokerService* messageBroker,
                               Contracts::IToastService* toastService, ILocalizationService& localization,
                               GameSessionModel& session, Contracts::ITutorialGuardService* guard,
                               ISkillElementRankTracker* rankTracker);

    ElementType Element() const override { return _element; }
    std::int32_t CurrentLevel() const override;
    std::int32_t MaxLevel() const override;
    std::int32_t NextGasCost() const override;
    UpgradeCurrencyType NextCostCurrency() const override;
    // Computed on each call, so it follows a purchase or a new bonus at once.
    float IngameUpgradeModifier() const override;
    void SetExternalBonus(std::int32_t bonusLevels) override;
    bool CanUpgrade() const override;
    // Unlike the other two classes, this one offers no free level: the base's TryGrantFreeLevel
    // stays hidden behind the private inheritance.
    bool TryUpgrade() override;
    void ResetToBaseline() override;

private:
    struct Level
    {
        std::int32_t Cost = 0;
        UpgradeCurrencyType Currency = UpgradeCurrencyType::Gas;
    };

    std::string UpgradeActionKey() const override;
    InGameUpgradeKind UpgradeKind() const override;
    std::int32_t GetCostForLevel(std::int32_t level) const override;
    UpgradeCurrencyType GetCurrencyForLevel(std::int32_t level) const override;
    // Also called when only the bonus changes, so newLevel can equal the level announced before.
    void PublishChanged(std::int32_t newLevel) override;

    ElementType _element;
    std::vector<Level> _levels;
    std::int32_t _externalBonus = 0;
    // The service does not delete the tracker, which has to live as long as the service may
    // publish.
    ISkillElementRankTracker* _rankTracker;
};

// Levels from every SummonProbabilityUpgradeConfig row, by Id, each with the six grade weights.
class SummonProbabilityUpgradeService final : public ISummonProbabilityUpgradeService, private InGameUpgradeServiceBase
{
public:
    // Sizes the default and the per-level weights alike. If it grows, the default list and the
    // constructor's list must grow too, as an array entry without a value becomes 0.
    static constexpr std::int32_t GradeCount = 6;
    static constexpr std::array<float, GradeCount> DefaultWeights{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    SummonProbabilityUpgradeService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                    Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                                    Tavrik::Services::IMessageBrokerService* messageBroker,
                                    Contracts::IToastService* toastService, ILocalizationService& localization,
                                    GameSessionModel& session, Contracts::ITutorialGuardService* guard);

    std::int32_t CurrentLevel() const override;
    std::int32_t MaxLevel() const override;
    std::int32_t NextGasCost() const override;
    UpgradeCurrencyType NextCostCurrency() const override;
    // Hands out the cache itself and not a copy, so a kept reference shows new numbers after the
    // next level change.
    const std::vector<float>& GetGradeWeights() const override { return _cachedWeights; }
    bool CanUpgrade() const override;
    bool TryUpgrade() override;
    bool TryGrantFreeLevel() override;
    void ResetToBaseline() override;

private:
    struct Level
    {
        std::int32_t Cost = 0;
        UpgradeCurrencyType Currency = UpgradeCurrencyType::Gas;
        std::array<float, GradeCount> Weights{};
    };

    std::string UpgradeActionKey() const override;
    InGameUpgradeKind UpgradeKind() const override;
    std::int32_t GetCostForLevel(std::int32_t level) const override;
    UpgradeCurrencyType GetCurrencyForLevel(std::int32_t level) const override;
    void PublishChanged(std::int32_t newLevel) override;
    // Takes the level from CurrentLevel, so it must run after the level is stored and after the
    // list is filled.
    void RebuildWeights();

    std::vector<Level> _levels;
    // Holds GradeCount entries once construction is done, with or without a table.
    std::vector<float> _cachedWeights;
};

} // namespace Quellmark

#pragma once

#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkillResearchService.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Quellmark {

class WalletModel;
struct SkillLevelUpMessage;
struct SkillUnlockedMessage;
struct SkillResearchData;

// Keeps the acquired research nodes in the "skillresearch" save table, with the fingerprint of the
// tree they were taken on: a changed tree clears them once, for free, with a notice.
class SkillResearchService final : public Contracts::ISkillResearchService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchService> Declared{"Quellmark.Research",
                                                                                      "SkillResearchService"};

    // The write batch and the red-dot service may be absent; their steps are skipped then.
    SkillResearchService(std::vector<SkillResearchNodeConfig> nodes, std::vector<SkillResearchSettingsConfig> settings,
                         Tavrik::Services::IDataService& data, Tavrik::Services::IMessageBrokerService& broker,
                         const ISkillCollectionService& skillCollection, WalletModel& wallet,
                         Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                         Contracts::IToastService& toasts, const ILocalizationService& localization,
                         IDataPersistGate* persistGate, Contracts::IRedDotService* redDots);
    ~SkillResearchService() override;

    // The 64-bit FNV-1a hash of the rows' structure, as 16 hexadecimal digits.
    static std::string ComputeTreeFingerprint(const std::vector<SkillResearchNodeConfig>& nodes);
    // A whole value as an integer, else at most two decimals, with a point in every language.
    static std::string FormatValue(float value);

    std::int32_t MaxPoints() const override;
    std::int32_t UsedPoints() const override;
    std::int32_t RemainingPoints() const override;
    std::int32_t ResetCost() const override { return _resetCost; }
    const std::vector<SkillResearchNodeConfig>& GetNodes() const override { return _nodes; }
    bool IsAcquired(std::int32_t nodeId) const override;
    bool HasAnyAcquired() const override;
    bool CanResearch(std::int32_t nodeId, SkillResearchBlockReason* reason = nullptr) const override;
    bool TryResearch(std::int32_t nodeId) override;
    Contracts::SkillResearchBulkPlan GetBulkPlan(std::int32_t nodeId) override;
    bool TryResearchBulk(std::int32_t nodeId) override;
    bool TryResetAll() override;
    void ConsumeForcedResetNotice() override;
    Contracts::SkillResearchBonus GetBonus(std::int32_t skillConfigId) const override;
    float GetElementDamagePercent(ElementType element) const override;
    std::string BuildDescription(const SkillResearchNodeConfig& row) const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    const SkillResearchNodeConfig* FindRow(std::int32_t nodeId) const;
    void EnforceTreeFingerprint();
    // Fills the path, target first; the reason says why it failed.
    bool TryCollectBulkPath(std::int32_t nodeId, SkillResearchBlockReason& reason);
    void AfterChange(bool byResearch, std::string_view toastKey);
    void RefreshRedDot();
    void OnSkillLevelUp(const SkillLevelUpMessage& message);
    void OnSkillUnlocked(const SkillUnlockedMessage& message);
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    std::vector<SkillResearchNodeConfig> _nodes;
    std::unordered_map<std::int32_t, std::size_t> _rowById;
    std::int32_t _resetCost = 1;
    Tavrik::Services::IDataService& _data;
    Tavrik::Services::IMessageBrokerService& _broker;
    const ISkillCollectionService& _skillCollection;
    WalletModel& _wallet;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    IDataPersistGate* _persistGate;
    Contracts::IRedDotService* _redDots;
    std::shared_ptr<SkillResearchData> _record;
    std::unordered_set<std::int32_t> _acquired;
    mutable std::unordered_map<std::int32_t, Contracts::SkillResearchBonus> _bonusCache;
    mutable std::unordered_map<ElementType, float> _elementPercentCache;
    std::vector<std::int32_t> _bulkPath;
};

} // namespace Quellmark

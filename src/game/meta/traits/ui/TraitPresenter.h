#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/meta/traits/ui/TraitSlotCellView.h"
#include "game/meta/traits/ui/TraitView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark {

class ITraitService;
class SpriteHandleScope;
struct TraitSlotSnapshot;
struct TraitSlotsChangedMessage;

// The account's trait slots: the player holds slots back from rerolls with a tap and pays tickets to
// reroll the others, normal or premium (one premium slot draws from the S and SS weights). A reroll
// that the trait service grants spins a roulette in every rerolled row before the result settles,
// with a burst for an S or SS result; the buttons and rows take no taps meanwhile.
class TraitPresenter final : public Tavrik::UiService::ViewPresenter<TraitView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TraitPresenter> Declared{"Quellmark.Traits", "TraitPresenter"};
    static constexpr std::string_view LogTag = "[Trait]";
    static constexpr std::string_view ValueToken = "{a}";
    static constexpr std::string_view InsufficientColor = "#FF3B30";
    static constexpr int RouletteSpinCount = 24;

    const std::vector<Engine::Handle<TraitSlotCellView>>& Cells() const { return _cells; }
    bool IsRerolling() const { return _isRerolling; }
    // The grades that a normal row's roulette spins over, each once.
    const std::vector<TraitGrade>& RouletteGradePool() const { return _rouletteGradePool; }

    void OnCloseClicked();
    void OnHelpClicked();
    void OnTotalUnitLevelClicked();
    void OnNormalRerollClicked();
    void OnPremiumRerollClicked();
    void OnSlotClicked(std::int32_t slotIndex);
    Engine::Task<> RerollAsync(bool isNormal);
    std::vector<TraitRouletteFrame> BuildRouletteSpinFrames(bool isPremiumSlot);
    std::string BuildEffectText(const TraitConfig& config, std::int32_t value) const;
    static std::string FormatCost(std::int32_t cost, std::int32_t balance);

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    bool TryCacheTraitConfigs();
    void CreateRows();
    void Refresh();
    void RefreshCostsAndBalances();
    void ApplySlot(TraitSlotCellView& cell, const TraitSlotSnapshot& slot);
    Engine::Task<> LoadIconsAsync();
    Engine::Task<> PlayRerollAnimationAsync(std::int32_t premiumSlotIndex);
    Engine::Task<> PlaySlotRouletteAsync(Engine::Handle<TraitSlotCellView> cell, TraitRouletteFrame result,
                                         bool isPremiumSlot);
    std::optional<TraitConfig> TryPickRouletteConfig(bool isPremiumSlot);
    const TraitConfig* FindTrait(std::int32_t traitId) const;
    void SetInputEnabled(bool enabled);
    void OnBalanceChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnSlotsChanged(const TraitSlotsChangedMessage& message);

    ITraitService* _traitService = nullptr;
    IWalletModel* _walletModel = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    ILocalizationService* _localization = nullptr;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    IUnitCollectionService* _unitCollection = nullptr;
    std::vector<Engine::Handle<TraitSlotCellView>> _cells;
    std::unordered_map<std::int32_t, TraitConfig> _traitConfigs;
    std::map<TraitGrade, std::vector<TraitConfig>> _traitConfigsByGrade;
    std::vector<TraitGrade> _rouletteGradePool;
    std::shared_ptr<SpriteHandleScope> _sprites;
    bool _isRerolling = false;
};

} // namespace Quellmark

#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/PresenterBindings.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/lobby/ILobbyTabPresenter.h"
#include "game/meta/units/ui/UnitTabView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {
class ITraitService;
class SpriteHandleScope;
class UnitPoolCardView;
enum class Language : std::int32_t;
struct UnitConfig;
struct UnitLevelUpMessage;
struct UnitUnlockedMessage;
} // namespace Quellmark

namespace Quellmark::Contracts {
class ITutorialGuardService;
class ITutorialTargetRegistry;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

class AncientWeaponSubTabPresenter;

// The lobby's unit tab: every unit of the table as a card, locked ones with their gem price and
// owned ones with their level and stones towards the next, under the player's total unit level; the
// unit and ancient-weapon sub-tabs, and the entry to the trait screen. Built anew each time the tab is
// shown; the cards follow the stones, the account level, level-ups, unlocks and the language.
class UnitTabPresenter final : public Tavrik::UiService::ViewPart<UnitTabView>, public Contracts::ILobbyTabPresenter
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitTabPresenter> Declared{"Quellmark.Ui", "UnitTabPresenter"};
    static constexpr std::string_view CardSpriteAddressPrefix = "Sprites/Units/";
    static constexpr float PoolCardEntranceDuration = 0.3f;
    static constexpr float PoolCardEntranceStagger = 0.04f;
    static constexpr std::string_view TutorialPoolCardTargetPrefix = "Unit_PoolCard_Unit";
    static constexpr std::string_view TotalUnitLevelIconTag = "<sprite name=\"icon_nevigation_unit\">";

    void Initialize() override;
    void Cleanup() override;
    void RefreshAll();

    // Raised on every accepted sub-tab switch: true when the ancient-weapon sub-tab becomes current.
    Engine::CallbackList<void(bool)> AncientWeaponSubTabChanged;

    const std::vector<Engine::Handle<UnitPoolCardView>>& PoolCards() const { return _poolCards; }
    int CurrentSubTabIndex() const { return _currentSubTabIndex; }

    // The total unit level as the tab shows it: the unit icon, then the level with invariant grouping.
    static std::string FormatTotalUnitLevel(std::int32_t level);

private:
    void BuildPoolGrid();
    void ApplyCardState(UnitPoolCardView& card, const UnitConfig& row, std::int32_t maxLevel, std::int32_t stonesOwned);
    void ApplyEnhanceProgress(UnitPoolCardView& card, const UnitConfig& row, std::int32_t level, std::int32_t maxLevel,
                              std::int32_t stonesOwned);
    void RefreshAllCards();
    void RefreshTotalUnitLevel();
    void RefreshTraitLock();
    void RefreshSubTabLabels();
    void SwitchSubTab(int index);
    void OnSubTabClicked(int index) { SwitchSubTab(index); }
    void OpenTrait();
    void OnPoolCardClicked(std::int32_t unitId);
    Engine::Task<> ShowUnitDetailAsync(std::int32_t unitId);
    void ShowToast(std::string message);
    void Subscribe();
    void OnBalanceChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnProfileLevelChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnUnitLevelUp(const UnitLevelUpMessage& message);
    void OnUnitUnlocked(const UnitUnlockedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);
    Engine::Task<> LoadAllIconsAsync(Engine::CancellationToken token);

    std::shared_ptr<IUnitCollectionService> _units;
    std::shared_ptr<IWalletModel> _wallet;
    std::shared_ptr<IUserProfileModel> _profile;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    std::shared_ptr<Contracts::IToastService> _toasts;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<ITraitService> _traits;
    Contracts::ITutorialGuardService* _guard = nullptr;
    Contracts::ITutorialTargetRegistry* _targets = nullptr;

    const std::vector<UnitConfig>* _unitConfigs = nullptr;
    std::vector<Engine::Handle<UnitPoolCardView>> _poolCards;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::unordered_map<std::string, Engine::Handle<Engine::Ui::RectTransform>> _registeredTargets;
    std::optional<Engine::CancellationSource> _cts;
    int _currentSubTabIndex = 0;
    // The ancient weapon sub-tab, built on the first switch to it.
    Engine::Handle<AncientWeaponSubTabPresenter> _ancientWeaponSubTabPresenter;
    Tavrik::UiService::PresenterBindings _bindings;
};

} // namespace Quellmark::Ui

#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/PresenterBindings.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quellmark {
struct ArkCurrencyChangedMessage;
} // namespace Quellmark

namespace Quellmark::Modes {
class IArkCardService;
class IArkUnitSlotService;
} // namespace Quellmark::Modes

namespace Quellmark::Ui {

// The deck of the Ark lobby, a part that the lobby starts with its panel: the five positions (the
// bunker fixed, the others bought one by one), the units to choose in edit mode, the selection box
// with its select, edit and deselect buttons, the module row and the module list. A deck change that
// holds, and the close of a popup it opened, ask the lobby to redraw (`RefreshRequested`); without a
// listener the part redraws itself.
//
//     deck->Initialize();  deck->RefreshRequested.Add({this, &ArkLobbyPresenter::RefreshAll});
class ArkLobbyDeckPresenter final : public Tavrik::UiService::ViewPart<ArkLobbyDeckView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyDeckPresenter> Declared{"Quellmark.Ui",
                                                                                       "ArkLobbyDeckPresenter"};
    static constexpr std::int32_t DeckSlotCount = 5;
    static constexpr std::int32_t NoSlot = -1;

    // Binds the deck's controls and messages until Cleanup, and shows the deck out of edit mode.
    void Initialize();
    void Cleanup();
    // Draws the module row and the deck anew, and leaves any selection.
    void Refresh();
    void RefreshDeck();
    void RefreshModules();
    void SetEditMode(bool editing);
    bool IsEditMode() const { return _isEditMode; }

    Engine::CallbackList<void()> RefreshRequested;
    // The lobby lays its panel out for the deck's edit mode.
    Engine::CallbackList<void(bool)> EditModeChanged;

    // What the player's taps do, also for the tests.
    void OnSlotClicked(std::int32_t slotIndex);
    void OnUnitListSlotClicked(std::int32_t unitId);
    void OnUnitSelectClicked();
    void OnUnitEditClicked();
    void OnUnitDeselectClicked();
    void OnModuleClicked(std::int32_t moduleId);
    void OnModuleListClicked();

    std::int32_t SelectedUnitId() const { return _selectedUnitId; }
    bool HasSelectedTarget() const { return _hasSelectedTarget; }
    std::int32_t PendingEquipSlotIndex() const { return _pendingEquipSlotIndex; }
    std::int32_t PendingDetachSlotIndex() const { return _pendingDetachSlotIndex; }
    // Active modules first, then by id.
    static std::vector<std::int32_t> BuildOrderedModuleIds(const Contracts::IArkModuleService& modules);

private:
    void ResolveServices();
    void ClearSelectionState();
    void RefreshEquippedSlots();
    void RefreshUnitList();
    void ShowSelectionBoxOnSlot(std::int32_t slotIndex, bool canSelect, bool canDeselect);
    void ShowSelectionBoxOnListUnit(std::int32_t unitId);
    void TryUnlockSlot(std::int32_t slotIndex);
    void OnSlotUnlockConfirmed();
    void AfterDeckChange();
    void RequestRefresh();
    void OnEditModeRequested();
    void OnEditModeExitRequested();
    void OnArkCurrencyChanged(const ArkCurrencyChangedMessage& message);
    std::string ResolveModuleIconAddress(std::int32_t moduleId) const;
    void ShowToast(std::string_view key);
    std::string Localize(std::string_view key) const;
    template <typename TPresenter, typename TData>
    Engine::Task<> OpenPopupAndRefreshAsync(TData data);

    Tavrik::UiService::PresenterBindings _bindings;
    Modes::IArkUnitSlotService* _slotService = nullptr;
    Modes::IArkCardService* _cardService = nullptr;
    Contracts::IArkModuleService* _moduleService = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
    Contracts::IToastService* _toastService = nullptr;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;

    std::int32_t _selectedUnitId = 0;
    bool _hasSelectedTarget = false;
    std::int32_t _pendingEquipSlotIndex = NoSlot;
    std::int32_t _pendingDetachSlotIndex = NoSlot;
    bool _isEditMode = false;
    bool _initialized = false;
};

} // namespace Quellmark::Ui

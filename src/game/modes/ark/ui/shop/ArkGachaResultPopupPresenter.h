#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/modes/ark/ui/shop/ArkGachaResultPopupView.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark {
namespace Contracts {
class ITutorialSignalService;
} // namespace Contracts
namespace Data::Ark {
struct ArkPendingGachaEntry;
}
namespace Modes {
class IArkCardFormulaService;
class IArkCardService;
class IArkGachaService;
class IArkUnitSlotService;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

// The popup in which the player sees the candidates of an Ark gacha draw and keeps one. It shows the
// gacha service's pending row, never a copy: cell i is always candidate i. The cells turn face up one
// after another; a tap on one flies it to the deck button and has the service grant it, which closes
// the popup. Where the opener allows it, one ad deals the row again. Every awaited run checks the
// reveal generation, which each opening, closing, refresh and failed pick moves on, so that a run
// overtaken by another leaves the screen alone. The popup has no close button: a failure anywhere in a
// pick or a refresh must therefore hand the cells back. Beside the cells the player sees the deck's
// five positions and can slide up the units outside it, and open a unit's cards from either; what
// changed there shows when that popup closes.
class ArkGachaResultPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkGachaResultPopupView, Contracts::ArkGachaResultPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaResultPopupPresenter> Declared{
        "Quellmark.Ui", "ArkGachaResultPopupPresenter"};

    static constexpr std::int32_t DeckSlotCount = 5;
    static constexpr float ToastSeconds = 1.0f;
    static constexpr float RevealStartDelaySeconds = 0.5f;
    static constexpr float SelectHoldSeconds = 1.0f;
    static constexpr float SlotStaggerSeconds = 0.1f;
    static constexpr float FlipExtraDelaySeconds = 0.1f;
    static constexpr char EffectValueSeparator = '|';
    static constexpr std::string_view UnitIconAddressPrefix = "Sprites/Units/";
    static constexpr std::string_view OpenSound = "Sfx_Ark_Card_Open";
    static constexpr std::string_view RevealSound = "Sfx_Ark_Card_Reveal";
    static constexpr std::string_view OpenedSignal = "Tutorial.Ark.RewardGacha.Opened";
    static constexpr std::string_view SelectedSignal = "Tutorial.Ark.RewardGacha.Selected";

    bool IsSelecting() const { return _isSelecting; }
    bool IsRefreshing() const { return _isRefreshing; }
    std::int32_t ActiveSlotCount() const { return _activeSlotCount; }

    // The taps around the deck, also for the tests.
    void OnDeckSlotClicked(std::int32_t slotIndex);
    void OnUnitListSlotClicked(std::int32_t unitId);
    void OnUnitsClicked();
    void OnCloseUnitsClicked();

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    bool ResolveServices();
    void BindCandidates();
    void BindCandidate(ArkGachaSlotView& slot, std::int32_t index, const Data::Ark::ArkPendingGachaEntry& entry);
    void BindModule(ArkGachaSlotView& slot, std::int32_t moduleId);
    void BindCard(ArkGachaSlotView& slot, std::int32_t cardId);
    Engine::Task<> RevealAsync();
    void OnSlotClicked(std::int32_t index);
    void OnInfoClicked(std::int32_t index);
    Engine::Task<> SelectAsync(std::int32_t index);
    bool TrySelect(std::int32_t index);
    void EndFailedSelect(ArkGachaSlotView* flown);
    void OnRefreshClicked();
    Engine::Task<> RefreshAsync();
    void EndRefresh(bool refreshed);
    void RestartReveal();
    void RefreshDeck();
    void RefreshEquippedSlots();
    void RefreshUnitList();
    Engine::Task<> OpenUnitEditAsync(std::int32_t unitId);
    void ShowToast(std::string_view key);
    void PlaySound(std::string_view sound);
    void PublishSignal(std::string_view signal);

    Modes::IArkGachaService* _gachaService = nullptr;
    const ILocalizationService* _localizationService = nullptr;
    Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    Modes::IArkCardFormulaService* _cardFormulaService = nullptr;
    Modes::IArkUnitSlotService* _slotService = nullptr;
    Modes::IArkCardService* _cardService = nullptr;
    Contracts::IToastService* _toastService = nullptr;
    std::shared_ptr<IAudioService> _audioService;
    std::shared_ptr<Contracts::ITutorialSignalService> _tutorialSignalService;
    std::vector<GlossaryRuntimeTerm> _cardTerms;
    bool _isSelecting = false;
    bool _isRefreshing = false;
    bool _refreshUsed = false;
    std::int32_t _activeSlotCount = 0;
    std::uint32_t _revealGeneration = 0;
};

} // namespace Quellmark::Ui

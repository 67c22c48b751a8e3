#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/ui/battle/ArkTempCardPopupView.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
class IGameTimeService;
namespace Contracts {
class IArkProgressService;
}
namespace Modes {
class IArkCardFormulaService;
class IArkTempCardService;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

// The choice of a temporary card in an Ark run: the battle waits while the offered cards turn up face
// down and flip open; a tap picks one (with auto-progress on, a countdown of three seconds picks one at
// random), the pick goes to the temporary card service, and the next queued offer shows in the same
// popup. It has no close button: it closes once no offer is left.
class ArkTempCardPopupPresenter final : public Tavrik::UiService::ViewPresenter<ArkTempCardPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkTempCardPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "ArkTempCardPopupPresenter"};
    static constexpr float RevealStartDelaySeconds = 0.35f;
    static constexpr float SlotStaggerSeconds = 0.1f;
    static constexpr float FlipExtraDelaySeconds = 0.1f;
    static constexpr std::int32_t AutoSelectCountdownSeconds = 3;
    static constexpr std::string_view UnitIconAddressPrefix = "Sprites/Units/";
    static constexpr float SelectFlyDurationSeconds = 0.3f;

    ArkTempCardPopupPresenter();
    ArkTempCardPopupPresenter(const ArkTempCardPopupPresenter& other);
    ~ArkTempCardPopupPresenter() override;

    // The icon of a card: its own, else its unit's; none for a card of no unit.
    static std::string ResolveCardIconAddress(const ArkCardConfig& card);

    bool IsSelecting() const { return _isSelecting; }
    std::int32_t ActiveSlotCount() const { return _activeSlotCount; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    bool TryResolveServices();
    bool RebindPendingCandidates();
    void BindCard(std::int32_t index, std::int32_t cardId);
    std::string BuildCardDescription(const ArkCardConfig& card);
    std::optional<std::vector<GlossaryRuntimeTerm>> TakeCardTerms() const;
    Engine::Task<> PlayRevealAsync();
    void TryStartAutoSelect(std::int32_t generation);
    Engine::Task<> RunAutoSelectAsync(std::int32_t generation, std::shared_ptr<Engine::CancellationSource> source);
    Engine::Task<> SelectSlotAsync(std::int32_t index);
    void CancelAutoSelect();
    void RestoreDescriptionLabel();
    void OnSlotClicked(std::int32_t index);
    void OpenCardDetail(std::int32_t cardId);
    void PlaySound(std::string_view audioId);
    std::shared_ptr<IAudioService> ResolveAudioService();
    template <typename T>
    std::optional<T> TryGetConfig(std::int32_t id) const;

    std::shared_ptr<Modes::IArkTempCardService> _tempCardService;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Modes::IArkCardFormulaService> _cardFormulaService;
    std::shared_ptr<IGameTimeService> _gameTimeService;
    std::shared_ptr<Contracts::IArkProgressService> _progressService;
    std::shared_ptr<IAudioService> _audioService;
    std::mt19937 _autoSelectRng;
    std::vector<GlossaryRuntimeTerm> _cardTerms;
    bool _isSelecting = false;
    std::int32_t _activeSlotCount = 0;
    std::int32_t _revealGeneration = 0;
    // The countdown holds its source as well and lets it go when it ends.
    std::shared_ptr<Engine::CancellationSource> _autoSelectCts;
};

} // namespace Quellmark::Ui

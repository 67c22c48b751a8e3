/*
 * Runs one card offer after another inside a single popup. Opening resolves the services, pauses
 * the game time and binds the pending candidates to cells; the reveal then plays, unlocks the
 * cells and may start the automatic countdown. A tap or the countdown leads to SelectSlotAsync,
 * which hands the pick to the service and either reveals the next offer or closes. These
 * coroutines are not awaited by their callers, so each checks after its waits that the presenter
 * is alive and that _revealGeneration is unchanged, while _isSelecting keeps a second pick out.
 */
#include "game/modes/ark/ui/battle/ArkTempCardPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/modes/ark/battle/IArkTempCardService.h"
#include "game/modes/ark/texts/IArkCardFormulaService.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"

#include <exception>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkTempCardPopupPresenter> registrar;
} // namespace

ArkTempCardPopupPresenter::ArkTempCardPopupPresenter()
    : _autoSelectRng(Tavrik::Services::PrivateSeeds::For("ArkTempCardPopupPresenter"))
{}

// A copy asks for its own seed instead of taking over the other's generator state. The members not
// named here start from their defaults, so a copy resolves its own services and shares no
// countdown.
ArkTempCardPopupPresenter::ArkTempCardPopupPresenter(const ArkTempCardPopupPresenter& other)
    : ViewPresenter(other)
    , _autoSelectRng(Tavrik::Services::PrivateSeeds::For("ArkTempCardPopupPresenter"))
{}

ArkTempCardPopupPresenter::~ArkTempCardPopupPresenter() = default;

void ArkTempCardPopupPresenter::OnOpened()
{
    _isSelecting = false;
    _activeSlotCount = 0;
    // Makes a reveal, countdown or pick still waiting from an earlier opening stop at its next
    // generation check.
    ++_revealGeneration;
    if (!Owner().GetComponent<ArkTempCardPopupView>() || !TryResolveServices())
    {
        Close();
        return;
    }
    if (_gameTimeService)
        _gameTimeService->RequestPause(this);
    View().SetSelectionOverlayVisible(false);
    if (!RebindPendingCandidates())
    {
        Close();
        return;
    }
    PlaySound(AudioIds::Sfx_Ark_Card_Open);
    PlayRevealAsync();
}

void ArkTempCardPopupPresenter::OnClosed()
{
    _isSelecting = false;
    _activeSlotCount = 0;
    ++_revealGeneration;
    CancelAutoSelect();
    // OnOpened also closes the popup when this component is missing, so it is looked for again
    // before View() is used.
    if (Owner().GetComponent<ArkTempCardPopupView>())
    {
        View().SetSlotsInteractable(false);
        View().SetSelectionOverlayVisible(false);
    }
    if (_gameTimeService)
        _gameTimeService->ReleasePause(this);
}

bool ArkTempCardPopupPresenter::TryResolveServices()
{
    // _tempCardService doubles as the mark that resolving succeeded. It is cleared below if a
    // required service is missing, so the next opening tries them all again.
    if (_tempCardService)
        return true;
    _tempCardService = MainInstaller::ResolveOrNull<Modes::IArkTempCardService>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    if (!_tempCardService || !_localizationService || !_configsProvider)
    {
        _tempCardService.reset();
        return false;
    }
    // These three may stay null; the code that uses them checks first.
    _cardFormulaService = MainInstaller::ResolveOrNull<Modes::IArkCardFormulaService>();
    _gameTimeService = MainInstaller::ResolveOrNull<IGameTimeService>();
    _progressService = MainInstaller::ResolveOrNull<Contracts::IArkProgressService>();
    return true;
}

bool ArkTempCardPopupPresenter::RebindPendingCandidates()
{
    // A copy: a pick made from a cell's tap may change the service's list.
    const auto candidates = _tempCardService->PendingCandidateCardIds();
    if (candidates.empty())
    {
        _activeSlotCount = 0;
        return false;
    }
    // May be fewer than the candidates: five candidates with four cells bind the first four. Cell
    // i is bound to candidate i, which is why a cell's index can go straight to SelectCandidate.
    _activeSlotCount = View().PrepareSlots(static_cast<std::int32_t>(candidates.size()));
    for (std::int32_t i = 0; i < _activeSlotCount; ++i)
        BindCard(i, candidates[static_cast<std::size_t>(i)]);
    return _activeSlotCount > 0;
}

void ArkTempCardPopupPresenter::BindCard(std::int32_t index, std::int32_t cardId)
{
    auto slot = View().GetSlot(index);
    if (!slot)
        return;
    slot->Bind(index, {this, &ArkTempCardPopupPresenter::OnSlotClicked});
    slot->BindInfo({this, [this, cardId](std::int32_t) { OpenCardDetail(cardId); }});
    if (const auto card = TryGetConfig<ArkCardConfig>(cardId))
    {
        // BuildCardDescription fills _cardTerms as it works, so it has to run before
        // TakeCardTerms.
        auto description = BuildCardDescription(*card);
        const auto terms = TakeCardTerms();
        slot->SetCardContent(ResolveCardIconAddress(*card), _localizationService->Get(card->NameKey),
                             std::move(description), terms ? &*terms : nullptr, card->CardType, card->CardRank);
        return;
    }
    // An id without a config still gets a cell that can be picked: card 17 is titled #17, with no
    // icon, description or terms.
    _cardTerms.clear();
    slot->SetCardContent("", "#" + std::to_string(cardId), "", nullptr, ArkCardType::Common, 1);
}

std::string ArkTempCardPopupPresenter::BuildCardDescription(const ArkCardConfig& card)
{
    _cardTerms.clear();
    auto localized = _localizationService->Get(card.DescriptionKey);
    if (!_cardFormulaService)
        return localized;
    return _cardFormulaService->BuildCardDescription(card, localized, &_cardTerms);
}

std::string ArkTempCardPopupPresenter::ResolveCardIconAddress(const ArkCardConfig& card)
{
    if (!card.IconAddressable.empty())
        return card.IconAddressable;
    // Unit 0 counts as a unit; only a negative id means none. A card for unit 12 without an icon
    // of its own gets Sprites/Units/12.
    if (card.TargetUnitId < 0)
        return "";
    return std::string(UnitIconAddressPrefix) + std::to_string(card.TargetUnitId);
}

std::optional<std::vector<GlossaryRuntimeTerm>> ArkTempCardPopupPresenter::TakeCardTerms() const
{
    if (_cardTerms.empty())
        return std::nullopt;
    return _cardTerms;
}

template <typename T>
std::optional<T> ArkTempCardPopupPresenter::TryGetConfig(std::int32_t id) const
{
    // An unknown id reported by exception becomes an empty result, so BindCard can fall back to
    // the bare number. Other errors pass through.
    try
    {
        return _configsProvider->TryGetConfig<T>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

// Real time all through: the battle is paused under the popup.
Engine::Task<> ArkTempCardPopupPresenter::PlayRevealAsync()
{
    auto life = Lifetime().Watch();
    const auto generation = _revealGeneration;
    co_await Engine::RealDelay(RevealStartDelaySeconds);
    if (life.expired() || generation != _revealGeneration)
        co_return;
    PlaySound(AudioIds::Sfx_Ark_Card_Reveal);
    std::vector<Engine::Task<>> steps;
    for (std::int32_t i = 0; i < _activeSlotCount; ++i)
        if (auto slot = View().GetSlot(i))
        {
            // Cell 2 appears after 0.2 s and flips after 0.3 s. The steps are all created before
            // the first is awaited, so the cells overlap instead of playing one by one.
            const float delay = static_cast<float>(i) * SlotStaggerSeconds;
            steps.push_back(slot->PlayAppearAsync(delay));
            steps.push_back(slot->FlipOpenAsync(delay + FlipExtraDelaySeconds));
        }
    for (auto& step : steps)
        co_await step;
    // Taps are accepted only from here on, once every cell has finished turning.
    if (life.expired() || generation != _revealGeneration || _isSelecting)
        co_return;
    View().SetSlotsInteractable(true);
    TryStartAutoSelect(generation);
}

void ArkTempCardPopupPresenter::TryStartAutoSelect(std::int32_t generation)
{
    if (!_progressService || !_progressService->IsAutoProgressEnabled() || _activeSlotCount <= 0)
        return;
    CancelAutoSelect();
    // Linked to the destroy token, so the wait ends with the presenter as well as through
    // CancelAutoSelect.
    _autoSelectCts = std::make_shared<Engine::CancellationSource>(Engine::CancellationSource::Linked({DestroyToken()}));
    RunAutoSelectAsync(generation, _autoSelectCts);
}

Engine::Task<> ArkTempCardPopupPresenter::RunAutoSelectAsync(std::int32_t generation,
                                                             std::shared_ptr<Engine::CancellationSource> source)
{
    auto life = Lifetime().Watch();
    const auto token = source->Token();
    try
    {
        // Shows 3, 2 and 1 for a second each; cancelling during a wait leaves without a pick.
        for (auto remaining = AutoSelectCountdownSeconds; remaining > 0; --remaining)
        {
            View().SetDescriptionLabel(std::string(LocalizationKeys::UiArkTempCardAutoCountdown),
                                       {Engine::FormatArg(remaining)});
            co_await Engine::RealDelay(1.0, token);
        }
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // Checked before CancelAutoSelect, which acts on the member: a stale countdown must not cancel
    // the source of a newer one.
    if (life.expired() || generation != _revealGeneration || _isSelecting || token.IsCancellationRequested())
        co_return;
    CancelAutoSelect();
    if (_activeSlotCount <= 0)
        co_return;
    // Both bounds are inclusive, so four cells give 0 to 3. The check above is needed because the
    // distribution must not get an upper bound below its lower one.
    std::uniform_int_distribution<std::int32_t> pick(0, _activeSlotCount - 1);
    SelectSlotAsync(pick(_autoSelectRng));
}

void ArkTempCardPopupPresenter::CancelAutoSelect()
{
    if (_autoSelectCts)
    {
        _autoSelectCts->Cancel();
        _autoSelectCts.reset();
    }
    RestoreDescriptionLabel();
}

void ArkTempCardPopupPresenter::RestoreDescriptionLabel()
{
    if (Owner().GetComponent<ArkTempCardPopupView>())
        View().SetDescriptionLabel(std::string(LocalizationKeys::UiArkTempCardDesc), {});
}

void ArkTempCardPopupPresenter::OnSlotClicked(std::int32_t index)
{
    if (index < 0 || _isSelecting || index >= _activeSlotCount)
        return;
    // Stopped before the pick starts, so the countdown cannot choose a second card, and its text
    // gives way to the usual one.
    CancelAutoSelect();
    SelectSlotAsync(index);
}

Engine::Task<> ArkTempCardPopupPresenter::SelectSlotAsync(std::int32_t index)
{
    auto life = Lifetime().Watch();
    // Held locally because the pick is handed in before the life check below, when the presenter
    // itself may be gone.
    auto service = _tempCardService;
    _isSelecting = true;
    View().SetSlotsInteractable(false);
    View().SetSelectionOverlayVisible(true);
    const auto generation = _revealGeneration;
    auto slot = View().GetSlot(index);
    const auto target = View().SelectFlyTarget();
    if (slot && target)
    {
        try
        {
            co_await slot->PlaySelectToTargetAsync(target, SelectFlyDurationSeconds);
        }
        catch (...)
        {
            // The pick stands whatever became of its flight.
        }
    }
    // Comes before the checks on purpose of order: a popup closed during the flight still delivers
    // its pick, and only the work on the view is skipped.
    const bool accepted = service && service->SelectCandidate(index);
    if (life.expired() || generation != _revealGeneration)
        co_return;
    if (!accepted)
    {
        Close();
        co_return;
    }
    // The same cells serve the next offer, so the picked one is restored before rebinding. It is
    // looked up again because it may have gone during the flight.
    if (auto* cell = slot.TryGet())
        cell->RestoreFromSelect();
    _isSelecting = false;
    View().SetSelectionOverlayVisible(false);
    if (RebindPendingCandidates())
    {
        ++_revealGeneration;
        PlaySound(AudioIds::Sfx_Ark_Card_Open);
        PlayRevealAsync();
    }
    else
        Close();
}

// Over the choice, which stays open below it.
void ArkTempCardPopupPresenter::OpenCardDetail(std::int32_t cardId)
{
    if (cardId < 1)
        return;
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<ArkCardDetailPopupPresenter>(ArkCardDetailPopupData{.CardId = cardId}, DestroyToken());
}

void ArkTempCardPopupPresenter::PlaySound(std::string_view audioId)
{
    if (auto audio = ResolveAudioService())
        audio->PlaySfx(std::string(audioId));
}

std::shared_ptr<IAudioService> ArkTempCardPopupPresenter::ResolveAudioService()
{
    // A null result is not kept as final: the next sound looks for the service again.
    if (!_audioService)
        _audioService = MainInstaller::ResolveOrNull<IAudioService>();
    return _audioService;
}

} // namespace Quellmark::Ui

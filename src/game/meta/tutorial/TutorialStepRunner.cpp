/*
 * Turns one tutorial step at a time into calls on the dialog, pointer, highlight, guard, wave,
 * gacha and battle services. ExecuteAsync picks by step type and either makes the call itself or
 * hands the step to a private coroutine that ends when the step is over. Two members tie these
 * coroutines together: the pause key, shared by dialogue, guided and animation steps, and the
 * generation, which Abandon raises so that a step waking later leaves shared state alone.
 */
#include "game/meta/tutorial/TutorialStepRunner.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/contracts/tutorial/ISkillGachaForceResultService.h"
#include "game/contracts/tutorial/ITutorialBattleControls.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/commands/SkillCommands.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/meta/tutorial/ActionBarVisibilityService.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/meta/tutorial/TutorialOverlays.h"
#include "game/meta/tutorial/TutorialStepPayload.h"
#include "game/platform/time/IGameTimeService.h"

#include <fmt/format.h>

namespace Quellmark {

// With 0.05 seconds and frames of 0.02 the rest goes 0.03, 0.01, -0.01, which makes three frames
// of waiting. Zero or a negative value returns without waiting for a frame.
Engine::Task<> WaitRealSecondsAsync(float seconds)
{
    auto remaining = std::max(0.0f, seconds);
    while (remaining > 0)
    {
        remaining -= Engine::Loop::Current().UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
}

TutorialStepRunner::TutorialStepRunner(TutorialStepRunnerServices services)
    : _services(services)
{}

Engine::Task<> TutorialStepRunner::ExecuteAsync(TutorialStep step)
{
    using P = TutorialStepPayload;
    // The map owns its strings, so it stays valid after the step is moved into a handler. Handlers
    // that need arguments parse the text again.
    const auto payload = P::Parse(step.Payload);
    switch (step.Type)
    {
    case TutorialStepType::Dialogue: co_await DialogueAsync(std::move(step)); co_return;
    case TutorialStepType::Highlight: co_await HighlightAsync(std::move(step)); co_return;
    case TutorialStepType::Pointer:
        if (_services.Pointer)
            co_await _services.Pointer->ShowAsync(step.TargetId, step.PointerOffset);
        co_return;
    case TutorialStepType::WaitSeconds: co_await WaitRealSecondsAsync(step.Seconds); co_return;
    case TutorialStepType::WaitSignal:
        if (_services.Signals)
            co_await _services.Signals->WaitForSignalAsync(step.SignalId);
        co_return;
    case TutorialStepType::HideOverlays: co_await HideOverlaysAsync(); co_return;
    case TutorialStepType::SetActionBarSlot: SetActionBarSlot(step); co_return;
    case TutorialStepType::ForceGachaResults:
        if (_services.DrawResults)
            _services.DrawResults->EnqueueDrawConfigIds(P::GetIntArray(&payload, "skillIds"));
        co_return;
    case TutorialStepType::ForceMergeResult:
        if (_services.DrawResults)
            _services.DrawResults->SetNextMergeResult(P::GetInt(&payload, "skillId"));
        co_return;
    case TutorialStepType::PauseWaveAt: co_await PauseWaveAtAsync(std::move(step)); co_return;
    case TutorialStepType::ResumeWave:
        if (_services.Waves)
            _services.Waves->ResumeAfterPause();
        co_return;
    case TutorialStepType::LockWaveAdvance:
        if (_services.Waves)
            _services.Waves->LockAdvanceUntilSignal(step.SignalId);
        co_return;
    case TutorialStepType::UnlockWaveAdvance:
        if (_services.Waves)
            _services.Waves->UnlockAdvance();
        co_return;
    case TutorialStepType::SpawnTutorialEnemy:
        // A missing or unreadable enemyId reads as 0 and nothing is spawned; a missing count means
        // one enemy.
        if (const auto enemyId = P::GetInt(&payload, "enemyId"); enemyId >= 1 && _services.Waves)
            _services.Waves->SpawnTutorialEnemy(enemyId, P::GetInt(&payload, "count", 1));
        co_return;
    case TutorialStepType::GrantMineral: GrantCurrency(step, false); co_return;
    case TutorialStepType::GrantGas: GrantCurrency(step, true); co_return;
    case TutorialStepType::GuidedAction: co_await GuidedActionAsync(std::move(step)); co_return;
    case TutorialStepType::WaitWorldTargetVisible: co_await WaitWorldTargetVisibleAsync(std::move(step)); co_return;
    case TutorialStepType::ForceSkillGachaResult:
        // Unlike in a guided action, an empty list with 0 gold is still enqueued here.
        if (_services.SkillGachaResults)
            _services.SkillGachaResults->EnqueueForcedResult(P::GetIntArray(&payload, "forceSkillIds"),
                                                             P::GetInt(&payload, "forceGold"));
        co_return;
    case TutorialStepType::PlayUiAnimation: co_await PlayUiAnimationAsync(std::move(step)); co_return;
    // CompleteFlag and numbers without a case, such as 3, leave the switch and reach the throw, so
    // the step fails instead of passing as done.
    case TutorialStepType::CompleteFlag: break;
    }
    throw Engine::ArgumentError(fmt::format("지원하지 않는 튜토리얼 스텝입니다. (Parameter 'step', actual value {})",
                                            Engine::EnumNumber(step.Type)));
}

void TutorialStepRunner::Abandon()
{
    // Goes up before anything is hidden, because a step that wakes from the calls below must
    // already see that it is out of date.
    ++_generation;
    if (_services.Dialog)
        _services.Dialog->HideCurrent();
    if (_services.Pointer)
        _services.Pointer->Hide();
    if (_services.Highlight)
        _services.Highlight->HideAsync();
    if (_services.Guard)
    {
        _services.Guard->ClearAllowedActions();
        _services.Guard->SetForcedSummonUnitId(0);
    }
    // Called whether or not a step had asked for a pause. The steps skip their own release once
    // the generation has moved on, so a pause left standing here would stay.
    ReleasePause();
}

// The pause is released on both exits, normal and by exception, but only under the generation read
// at the start. If the step began under 3 and Abandon made it 4, the pause is already gone, and
// the shared key may now hold a newer step's pause, which this one must not end.
Engine::Task<> TutorialStepRunner::DialogueAsync(TutorialStep step)
{
    const auto generation = _generation;
    const bool pause = step.DialogLine.PauseGame;
    if (pause)
        RequestPause();
    try
    {
        if (_services.Dialog)
            co_await _services.Dialog->ShowLineAsync(step.DialogLine);
    }
    catch (...)
    {
        if (pause && generation == _generation)
            ReleasePause();
        throw;
    }
    if (pause && generation == _generation)
        ReleasePause();
}

Engine::Task<> TutorialStepRunner::HighlightAsync(TutorialStep step)
{
    if (!_services.Targets || !_services.Highlight)
        co_return;
    auto target = _services.Targets->TryGet(step.TargetId);
    if (!target)
        co_return;
    co_await _services.Highlight->ShowAsync(std::move(target), step.Shape, step.HighlightPadding);
}

Engine::Task<> TutorialStepRunner::HideOverlaysAsync()
{
    if (_services.Pointer)
        _services.Pointer->Hide();
    if (_services.Highlight)
        co_await _services.Highlight->HideAsync();
}

Engine::Task<> TutorialStepRunner::PauseWaveAtAsync(TutorialStep step)
{
    if (!_services.Waves)
        co_return;
    const auto payload = TutorialStepPayload::Parse(step.Payload);
    // The payload wins over the step's own field: "remaining=5" with Seconds 8 schedules 5, and
    // without the key 8 is used.
    _services.Waves->ScheduleAutoPauseAtRemaining(TutorialStepPayload::GetFloat(&payload, "remaining", step.Seconds),
                                                  TutorialStepPayload::GetInt(&payload, "waveIndex"));
    // The lambda keeps this pointer, so the wait goes on asking the service that took the schedule
    // even if SetWaveService puts in another.
    auto* waves = _services.Waves;
    co_await Engine::WaitUntil([waves] { return waves->IsTutorialPaused(); });
}

void TutorialStepRunner::SetActionBarSlot(const TutorialStep& step)
{
    if (!_services.ActionBarVisibility)
        return;
    const auto payload = TutorialStepPayload::Parse(step.Payload);
    // A slot name that does not parse changes nothing. A payload with only a slot shows it; hiding
    // takes visible=false.
    if (const auto slot = ActionBarVisibilityService::TryParseSlot(TutorialStepPayload::GetString(&payload, "slot")))
        _services.ActionBarVisibility->SetSlotVisible(*slot, TutorialStepPayload::GetBool(&payload, "visible", true));
}

void TutorialStepRunner::GrantCurrency(const TutorialStep& step, bool gas)
{
    const auto payload = TutorialStepPayload::Parse(step.Payload);
    const auto amount = TutorialStepPayload::GetInt(&payload, "amount");
    if (amount == 0 || !_services.BattleCommands)
        return;
    if (gas)
        _services.BattleCommands->ExecuteCommand(AddGasCommand{.Amount = amount});
    else
        _services.BattleCommands->ExecuteCommand(AddMineralCommand{.Amount = amount});
}

// Prepares one prompted action from the payload, then lasts until the step's signal arrives, or
// until its dialogue line ends when there is no signal to wait for.
Engine::Task<> TutorialStepRunner::GuidedActionAsync(TutorialStep step)
{
    auto* signals = _services.Signals;
    // A signal that came early is used up here, and the step ends before it pauses, restricts or
    // grants anything.
    if (!step.SignalId.empty() && signals && signals->TryConsumePending(step.SignalId))
        co_return;

    const auto generation = _generation;
    const bool pause = step.DialogLine.PauseGame;
    if (pause)
        RequestPause();
    auto* guard = _services.Guard;
    // Runs on both exits. After Abandon it does nothing: the same resets were made there, and
    // guard and pause may belong to a later step.
    const auto cleanUp = [this, guard, pause, generation] {
        if (generation != _generation)
            return;
        if (guard)
        {
            guard->ClearAllowedActions();
            guard->SetForcedSummonUnitId(0);
        }
        if (pause)
            ReleasePause();
    };

    try
    {
        using P = TutorialStepPayload;
        const auto payload = P::Parse(step.Payload);
        if (guard)
        {
            guard->SetAllowedActions(P::GetStringArray(&payload, "allowedActions"));
            guard->SetRunning(true);
        }
        if (_services.DrawResults)
        {
            // Forced results are handed over before the player is prompted, so the coming draw can
            // find them. An empty list or an id of 0 is not passed on.
            if (auto ids = P::GetIntArray(&payload, "forceSkillIds"); !ids.empty())
                _services.DrawResults->EnqueueDrawConfigIds(ids);
            if (const auto mergeId = P::GetInt(&payload, "forceMergeId"); mergeId > 0)
                _services.DrawResults->SetNextMergeResult(mergeId);
        }
        if (const auto unitId = P::GetInt(&payload, "forceUnitSummonId"); unitId > 0)
        {
            GrantSummonRequirements(unitId);
            if (guard)
                guard->SetForcedSummonUnitId(unitId);
        }
        if (const auto unitId = P::GetInt(&payload, "forceUnlockUnitId"); unitId > 0 && _services.UnitCollection)
            _services.UnitCollection->ForceUnlockUnit(unitId);
        if (_services.SkillGachaResults)
        {
            const auto ids = P::GetIntArray(&payload, "forceSkillGachaSkillIds");
            const auto gold = P::GetInt(&payload, "forceSkillGachaGold");
            if (!ids.empty() || gold > 0)
                _services.SkillGachaResults->EnqueueForcedResult(ids, gold);
        }

        if (_services.Targets && _services.Highlight)
        {
            std::vector<Engine::Handle<Engine::Ui::RectTransform>> targets;
            // Ids without a live target are left out: of "a|b|c" with b unregistered, two
            // rectangles are passed. If none remain, the highlight is not called.
            for (const auto& id : P::GetStringArray(&payload, "highlightIds"))
                if (auto target = _services.Targets->TryGet(id))
                    targets.push_back(std::move(target));
            if (!targets.empty())
                _services.Highlight->ShowMultiAsync(std::move(targets), step.Shape, step.HighlightPadding);
        }
        if (const auto pointerId = P::GetString(&payload, "pointerId"); !pointerId.empty() && _services.Pointer)
            _services.Pointer->ShowAsync(pointerId, step.PointerOffset);

        // Without a signal the dialogue line decides how long the step lasts; with no text either,
        // it goes straight on to hiding and clean-up.
        if (step.SignalId.empty() || !signals)
        {
            if (!step.DialogLine.Text.empty() && _services.Dialog)
                co_await _services.Dialog->ShowLineAsync(step.DialogLine);
        }
        else
        {
            auto* dialog = _services.Dialog;
            // Weak, so a pending signal does not keep the runner alive. The lock succeeds only
            // while a shared_ptr owns the runner; otherwise the callback does nothing.
            auto self = weak_from_this();
            Engine::Callback<void()> onDone(Engine::OwnerRef{}, [self, guard, dialog, generation] {
                const auto runner = self.lock();
                if (!runner || runner->_generation != generation)
                    return;
                if (guard)
                    guard->ClearAllowedActions();
                // The line is shown without advance and cleanUp does not touch the dialog, so it
                // is closed here when the signal arrives.
                if (dialog)
                    dialog->HideCurrent();
            });
            // The wait is asked for before the line is shown, so that a signal raised while the
            // line comes up is not missed.
            auto done = signals->WaitForSignalAsync(step.SignalId, std::move(onDone));
            if (!step.DialogLine.Text.empty() && dialog)
                dialog->ShowLineNoAdvanceAsync(step.DialogLine);
            co_await done;
        }
        if (generation == _generation)
        {
            if (_services.Pointer)
                _services.Pointer->Hide();
            if (_services.Highlight)
                _services.Highlight->HideAsync();
        }
    }
    catch (...)
    {
        cleanUp();
        throw;
    }
    cleanUp();
}

// Tops the inventory up to what the unit needs: with 3 required and 1 held it sends two acquire
// commands, with 3 held none. Without a game session the held count is taken as 0 and all 3 are
// granted. A skill without a usable config row is skipped and the other requirements still go
// through.
void TutorialStepRunner::GrantSummonRequirements(std::int32_t unitConfigId)
{
    if (!_services.Configs || !_services.BattleCommands)
        return;
    const auto unit = _services.Configs->GetConfig<UnitConfig>(unitConfigId);
    if (unit.Id < 1)
        return;
    UnitRequirements::ForEachRequirement(unit, [this](SkillId skillId, std::int32_t required) {
        const auto held = _services.GameSession ? _services.GameSession->SkillInventory().GetSlot(skillId).Count : 0;
        const auto missing = required - held;
        if (missing < 1)
            return;
        const auto skill = _services.Configs->GetConfig<SkillConfig>(skillId.ToConfigId());
        if (skill.Id < 1)
            return;
        for (std::int32_t i = 0; i < missing; ++i)
            _services.BattleCommands->ExecuteCommand(AcquireSkillCommand{.SkillId = skillId,
                                                                         .SkillConfigId = skill.Id,
                                                                         .MaxCooldown = skill.BaseCooldown,
                                                                         .Source = SkillAcquireSource::Gacha,
                                                                         .WorldOrigin = {0, 0}});
    });
}

Engine::Task<> TutorialStepRunner::WaitWorldTargetVisibleAsync(TutorialStep step)
{
    auto* follow = _services.WorldFollow;
    if (step.TargetId.empty() || !follow)
        co_return;
    float elapsed = 0;
    while (true)
    {
        if (follow->IsTargetVisibleInCamera(step.TargetId, WorldTargetVisibleMargin))
            co_return;
        // A target that was attached once and is no longer registered counts as gone, so waiting
        // stops. One that was never attached may still appear and is waited for until the timeout.
        // Without a registry, having been attached is enough to stop.
        if (follow->WasEverAttached(step.TargetId) && (!_services.Targets || !_services.Targets->TryGet(step.TargetId)))
            co_return;
        // The current frame is counted before the wait: at 0.5 seconds a frame, the sixteenth pass
        // reaches the limit of 8 and ends the step normally.
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        if (elapsed >= WorldTargetVisibleTimeoutSeconds)
            co_return;
        co_await Engine::NextFrame();
    }
}

Engine::Task<> TutorialStepRunner::PlayUiAnimationAsync(TutorialStep step)
{
    const auto payload = TutorialStepPayload::Parse(step.Payload);
    const auto key = TutorialStepPayload::GetString(&payload, "prefabKey");
    const auto duration = TutorialStepPayload::GetFloat(&payload, "duration", step.Seconds);
    // An animation step pauses the game unless the payload turns that off.
    const bool pause = TutorialStepPayload::GetBool(&payload, "pause", true);
    if (key.empty() || duration <= 0)
        co_return;
    auto access = Tavrik::Services::MainInstaller::TryResolve<IAssetCatalogAccess>();
    auto catalog = access && *access ? (*access)->Catalog() : nullptr;
    if (!catalog)
        co_return;
    auto instance = co_await catalog->InstantiateAsync(key);
    if (!instance)
        co_return;
    const auto generation = _generation;
    // Asked for only once the instance exists, so the pause does not cover the loading.
    if (pause)
        RequestPause();
    try
    {
        co_await WaitRealSecondsAsync(duration);
    }
    catch (...)
    {
        // The instance belongs to this step and is released whatever the generation; only the
        // pause depends on it.
        catalog->ReleaseInstance(instance);
        if (pause && generation == _generation)
            ReleasePause();
        throw;
    }
    catalog->ReleaseInstance(instance);
    if (pause && generation == _generation)
        ReleasePause();
}

void TutorialStepRunner::RequestPause()
{
    // The address of _pauseKey identifies the pause, not its value, so ReleasePause has to pass
    // the same address.
    if (_services.GameTime)
        _services.GameTime->RequestPause(&_pauseKey);
}

void TutorialStepRunner::ReleasePause()
{
    if (_services.GameTime)
        _services.GameTime->ReleasePause(&_pauseKey);
}

} // namespace Quellmark

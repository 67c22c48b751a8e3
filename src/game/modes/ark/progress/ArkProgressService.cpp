#include "game/modes/ark/progress/ArkProgressService.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/deck/ArkDeckRules.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/server/IArkServerGateway.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/PendingOperation.h"

namespace Quellmark::Modes {
namespace {

// The server's refusal of a clear it cannot keep (a stage or a value out of range), which it refuses again
// however often it goes; any other failure may have followed a clear that it kept.
constexpr std::int32_t ClearRefusedCode = 400;

} // namespace

using Tavrik::Services::MainInstaller;

ArkProgressService::ArkProgressService(const ArkProgressServiceDependencies& d)
    : _configs(ArkRequired(d.ConfigsProvider, "configsProvider"))
    , _store(d.DataService, &ArkRequired(d.ToastService, "toastService"),
             &ArkRequired(d.LocalizationService, "localizationService"))
    , _session(ArkRequired(d.SessionState, "sessionState"))
    , _cards(ArkRequired(d.CardService, "cardService"))
    , _slots(ArkRequired(d.SlotService, "slotService"))
    , _stats(ArkRequired(d.StatService, "statService"))
    , _gateway(ArkRequired(d.ServerGateway, "serverGateway"))
    , _broker(ArkRequired(d.MessageBroker, "messageBroker"))
    , _sync(d.SaveSync)
{
    // Each entry that keeps the season, and each claim, is a moment to send a clear whose answer was lost.
    _broker.Subscribe<ArkSeasonStateChangedMessage>({this, &ArkProgressService::OnSeasonStateChanged});
}

ArkProgressService::~ArkProgressService()
{
    // A screen may hold this service past the broker, which skips a callback whose owner has ended.
    _lifetime.End();
}

std::int32_t ArkProgressService::MaxClearedStage() const
{
    return _store.Progress().MaxClearedStage;
}

std::int32_t ArkProgressService::CurrentStageId() const
{
    return Engine::SaturatingAdd(MaxClearedStage(), StageIdOffset + 1);
}

bool ArkProgressService::IsAutoProgressEnabled() const
{
    return _store.Progress().IsAutoProgressEnabled;
}

void ArkProgressService::SetIsAutoProgressEnabled(bool enabled)
{
    auto& progress = _store.Progress();
    if (progress.IsAutoProgressEnabled == enabled)
        return;
    progress.IsAutoProgressEnabled = enabled;
    _store.Save();
}

bool ArkProgressService::TryStartStage()
{
    const auto stageId = CurrentStageId();
    if (!ArkRow<ArkStageConfig>(_configs, stageId))
    {
        _store.Toast(LocalizationKeys::ToastArkStageNoData);
        return false;
    }
    if (!ArkDeckCompletion::IsDeckComplete(&_cards, &_configs, &_slots).IsComplete)
    {
        _store.Toast(LocalizationKeys::ToastArkDeckIncomplete);
        return false;
    }
    auto statechart = MainInstaller::TryResolve<Contracts::IGameStatechart>();
    if (!statechart || !*statechart)
    {
        Engine::Log::Error("[Ark] IGameStatechart 를 해석하지 못해 아크 전투에 진입하지 못했다.");
        _store.Toast(LocalizationKeys::ToastArkStageStartFailed);
        return false;
    }
    _session.Begin(stageId);
    (*statechart)->Trigger(Contracts::GameEvents::GameStartRequested);
    return true;
}

void ArkProgressService::CommitClear(std::int32_t stageId)
{
    const auto stage = stageId > StageCount ? stageId - StageIdOffset : stageId;
    if (stage < 1)
        return;
    auto& progress = _store.Progress();
    const bool isNewRecord = stage > progress.MaxClearedStage;
    const auto configId = stageId <= StageCount ? stageId + StageIdOffset : stageId;
    if (isNewRecord)
    {
        progress.MaxClearedStage = stage;
        if (progress.HighestClearedStage < stage)
            progress.HighestClearedStage = stage;
        // The season's best goes to the board, which ranks the season's reward: its report is kept until answered.
        progress.PendingClear = {
            .StageId = configId, .Season = progress.LastSeasonStartDate, .OpId = Server::PendingOperation::NewId()};
        _store.Save();
    }
    else if (progress.HighestClearedStage < stage)
    {
        progress.HighestClearedStage = stage;
        _store.Save();
    }
    // Not awaited: nothing is shown of the report's answer.
    ReportClearAsync(configId, isNewRecord);
    _broker.PublishSafe(ArkStageClearedMessage{
        .ClearedStage = stage, .MaxClearedStage = progress.MaxClearedStage, .IsNewRecord = isNewRecord});
}

void ArkProgressService::OnSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    ResendPendingClear();
}

void ArkProgressService::ResendPendingClear()
{
    const auto& pending = _store.Progress().PendingClear;
    if (pending.StageId < 1)
        return;
    // A clear of another season than the device's counts no more; the season's reset drops it as well.
    if (pending.Season != _store.Progress().LastSeasonStartDate)
    {
        _store.Progress().PendingClear = {};
        _store.Save();
        return;
    }
    ReportClearAsync(pending.StageId, true);
}

Engine::Task<> ArkProgressService::ReportClearAsync(std::int32_t configId, bool pending)
{
    if (pending && _sendingPending)
        co_return;
    if (!_cosmetics)
        if (auto cosmetics = MainInstaller::TryResolve<Contracts::IProfileCosmeticService>(); cosmetics && *cosmetics)
            _cosmetics = cosmetics->get();
    Server::ArkClearRequest request;
    request.ProfileBorder = _cosmetics ? _cosmetics->EquippedFrameId() : 0;
    request.ProfileIcon = _cosmetics ? _cosmetics->EquippedIconId() : 0;
    request.AppliedPassType = 0;
    request.StageId = configId;
    request.Atk = _stats.TechPower();
    for (const auto& owned : _cards.OwnedCards())
        request.CardCount = Engine::SaturatingAdd(request.CardCount, owned.Count);
    if (!pending)
    {
        co_await _gateway.ClearAsync(std::move(request), {});
        co_return;
    }
    _sendingPending = true;
    struct Sending
    {
        bool& Flag;
        ~Sending() { Flag = false; }
    } sending{_sendingPending};
    request.OpId = _store.Progress().PendingClear.OpId;
    // The pending clear reaches the server's copy of the record before it goes out; one that cannot be
    // stored waits for the next entry.
    bool stored = false;
    try
    {
        stored = co_await Server::PendingOperation::StoreFirstAsync(
            _sync, Tavrik::Services::TypeKey::Of<Data::Ark::ArkProgressData>(), {});
    }
    catch (const Engine::CancelledError&)
    {
        stored = false;
    }
    if (!stored)
        co_return;
    const auto opId = request.OpId;
    auto answer = co_await _gateway.ClearAsync(std::move(request), {});
    const bool refused = answer.ErrorKind == Server::ServerErrorKind::Server && answer.Code == ClearRefusedCode;
    auto& kept = _store.Progress().PendingClear;
    if ((answer.IsSuccess() || refused) && kept.OpId == opId)
    {
        kept = {};
        _store.Save();
    }
}

} // namespace Quellmark::Modes

#include "game/modes/ark/progress/ArkProgressService.h"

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

namespace Quellmark::Modes {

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
{}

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
    if (isNewRecord)
    {
        progress.MaxClearedStage = stage;
        if (progress.HighestClearedStage < stage)
            progress.HighestClearedStage = stage;
        _store.Save();
    }
    else if (progress.HighestClearedStage < stage)
    {
        progress.HighestClearedStage = stage;
        _store.Save();
    }
    // Not awaited: the report's answer is dropped, and a failure is only logged.
    ReportClearAsync(stageId <= StageCount ? stageId + StageIdOffset : stageId);
    _broker.PublishSafe(ArkStageClearedMessage{
        .ClearedStage = stage, .MaxClearedStage = progress.MaxClearedStage, .IsNewRecord = isNewRecord});
}

Engine::Task<> ArkProgressService::ReportClearAsync(std::int32_t configId)
{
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
    co_await _gateway.ClearAsync(std::move(request), {});
}

} // namespace Quellmark::Modes

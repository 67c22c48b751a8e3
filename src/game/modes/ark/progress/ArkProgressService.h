#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/modes/ark/ArkProgressStore.h"

#include <memory>

namespace Quellmark::Modes {

class IArkCardService;
class IArkServerGateway;
class IArkStatService;
class IArkUnitSlotService;

struct ArkProgressServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    Contracts::IArkSessionState* SessionState = nullptr;
    const IArkCardService* CardService = nullptr;
    IArkUnitSlotService* SlotService = nullptr;
    const IArkStatService* StatService = nullptr;
    IArkServerGateway* ServerGateway = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
};

// The season's stage ladder: the next stage is always the one after the highest cleared, a start
// checks its row and the deck and hands the run to the game's flow, and a clear raises the season's and
// the all-time best, tells the server without waiting for it and announces the clear.
class ArkProgressService final : public Contracts::IArkProgressService,
                                 public std::enable_shared_from_this<ArkProgressService>
{
public:
    static constexpr std::int32_t StageIdOffset = 6000;
    static constexpr std::int32_t StageCount = 300;

    explicit ArkProgressService(const ArkProgressServiceDependencies& dependencies);

    std::int32_t MaxClearedStage() const override;
    std::int32_t CurrentStageId() const override;
    bool IsAutoProgressEnabled() const override;
    void SetIsAutoProgressEnabled(bool enabled) override;
    bool TryStartStage() override;
    void CommitClear(std::int32_t stageId) override;

private:
    Engine::Task<> ReportClearAsync(std::int32_t configId);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ArkProgressStore _store;
    Contracts::IArkSessionState& _session;
    const IArkCardService& _cards;
    IArkUnitSlotService& _slots;
    const IArkStatService& _stats;
    IArkServerGateway& _gateway;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IProfileCosmeticService* _cosmetics = nullptr;
};

} // namespace Quellmark::Modes

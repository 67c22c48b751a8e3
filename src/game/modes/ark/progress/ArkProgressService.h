#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/modes/ark/ArkProgressStore.h"

#include <memory>

namespace Quellmark {
struct ArkSeasonStateChangedMessage;
} // namespace Quellmark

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
    // Without it a season's best clear goes out without its pending record being stored on the server first.
    Server::IServerSaveSyncService* SaveSync = nullptr;
};

// The season's stage ladder: the next stage is always the one after the highest cleared, a start
// checks its row and the deck and hands the run to the game's flow, and a clear raises the season's and
// the all-time best, tells the server without waiting for it and announces the clear. A season's best
// clear is kept as pending in the clear's own write and stored on the server before it goes out; the next
// entry of the same season sends it again until the server has answered it.
class ArkProgressService final : public Contracts::IArkProgressService,
                                 public std::enable_shared_from_this<ArkProgressService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkProgressService> Declared{"Quellmark.Ark",
                                                                                    "ArkProgressService"};
    static constexpr std::int32_t StageIdOffset = 6000;
    static constexpr std::int32_t StageCount = 300;

    explicit ArkProgressService(const ArkProgressServiceDependencies& dependencies);
    ~ArkProgressService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    // The save sync through which its pending clear reaches the server before it is sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

    std::int32_t MaxClearedStage() const override;
    std::int32_t CurrentStageId() const override;
    bool IsAutoProgressEnabled() const override;
    void SetIsAutoProgressEnabled(bool enabled) override;
    bool TryStartStage() override;
    void CommitClear(std::int32_t stageId) override;

    // Sends the season's best clear again when its answer never came and the season is the one it was
    // cleared in.
    void ResendPendingClear();

private:
    Engine::Task<> ReportClearAsync(std::int32_t configId, bool pending);
    void OnSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ArkProgressStore _store;
    Contracts::IArkSessionState& _session;
    const IArkCardService& _cards;
    IArkUnitSlotService& _slots;
    const IArkStatService& _stats;
    IArkServerGateway& _gateway;
    Tavrik::Services::IMessageBrokerService& _broker;
    Server::IServerSaveSyncService* _sync;
    Contracts::IProfileCosmeticService* _cosmetics = nullptr;
    // The pending clear is under way: it goes once at a time.
    bool _sendingPending = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes

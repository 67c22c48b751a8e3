#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IRankingService.h"
#include "game/data/types/RankType.h"
#include "game/data/types/RankTypeExtensions.h"
#include "game/server/wire/RankingRecords.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {

class ILocalNotificationGateway;

// The stage ranking as its screens see it: one board at a time, kept with the player's own row once
// it has loaded, and the season's start and end.
class IRankingService : public Contracts::IRankingService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRankingService> Declared{"Quellmark", "IRankingService"};

    virtual void Initialize() = 0;
    // True when the board has loaded; a failure shows its toast and keeps the board before it.
    virtual Engine::Task<bool> LoadRankingAsync(RankType rankType, std::int32_t stageId,
                                                Engine::CancellationToken cancellation = {}) = 0;
    // True when the server answered; a season end that reads replaces the season's reminders.
    virtual Engine::Task<bool> LoadSeasonMetaAsync(Engine::CancellationToken cancellation = {}) = 0;

    virtual const std::vector<Server::RankingItemDto>& CachedRanking() const = 0;
    virtual const std::optional<Server::RankingItemDto>& MyRankingInfo() const = 0;
    virtual std::optional<std::int32_t> MyRanking() const = 0;
    virtual RankType CurrentRankType() const = 0;
    virtual std::int32_t CurrentStageId() const = 0;
    virtual std::optional<Engine::DateTime> SeasonStartUtc() const = 0;
    virtual std::optional<Engine::DateTime> SeasonEndUtc() const = 0;
};

// Fetches the ranking boards and the season from the game's server, reminds the player a week and a
// day before the season ends, and sends the record of each finished stage run. It keeps nothing on
// the device: the boards live in memory, replaced only by loads that succeed.
class RankingService final : public IRankingService
{
public:
    static constexpr std::int32_t SeasonDeadline7dNotificationId = 730003;
    static constexpr std::int32_t SeasonDeadline1dNotificationId = 730004;
    static constexpr float LoadFailToastSeconds = 1.0f;

    // Every collaborator is required; a missing one throws ArgumentError naming it.
    RankingService(Server::IServerService* serverService, Contracts::IToastService* toastService,
                   const ILocalizationService* localizationService, ILocalNotificationGateway* notificationGateway,
                   const Contracts::IProfileCosmeticService* profileCosmeticService,
                   const Contracts::ISkinEquipService* skinEquipService,
                   const ISkillCollectionService* skillCollectionService);

    void Initialize() override;
    Engine::Task<bool> LoadRankingAsync(RankType rankType, std::int32_t stageId,
                                        Engine::CancellationToken cancellation = {}) override;
    Engine::Task<bool> LoadSeasonMetaAsync(Engine::CancellationToken cancellation = {}) override;
    Engine::Task<bool> SubmitMyRecordAsync(std::int32_t stageId, std::int32_t wave,
                                           Engine::CancellationToken cancellation = {}) override;

    const std::vector<Server::RankingItemDto>& CachedRanking() const override { return _cachedRanking; }
    const std::optional<Server::RankingItemDto>& MyRankingInfo() const override { return _myRankingInfo; }
    std::optional<std::int32_t> MyRanking() const override { return _myRanking; }
    RankType CurrentRankType() const override { return _currentRankType; }
    std::int32_t CurrentStageId() const override { return _currentStageId; }
    std::optional<Engine::DateTime> SeasonStartUtc() const override { return _seasonStartUtc; }
    std::optional<Engine::DateTime> SeasonEndUtc() const override { return _seasonEndUtc; }

    // A time of the server read as UTC: one without a zone is taken as UTC, one with a zone converted.
    static std::optional<Engine::DateTime> ParseUtc(std::string_view text);
    // 32 lower-case hexadecimal digits from the system's entropy, new for every call.
    static std::string NewRunId();

private:
    void ScheduleSeasonDeadlineNotifications(Engine::DateTime seasonEndUtc);
    void ShowLoadFailToast();

    Server::IServerService& _server;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    ILocalNotificationGateway& _notifications;
    const Contracts::IProfileCosmeticService& _cosmetics;
    const Contracts::ISkinEquipService& _skins;
    const ISkillCollectionService& _skills;

    std::vector<Server::RankingItemDto> _cachedRanking;
    std::optional<Server::RankingItemDto> _myRankingInfo;
    std::optional<std::int32_t> _myRanking;
    RankType _currentRankType = RankType::Season;
    std::int32_t _currentStageId = 0;
    std::optional<Engine::DateTime> _seasonStartUtc;
    std::optional<Engine::DateTime> _seasonEndUtc;
};

} // namespace Quellmark

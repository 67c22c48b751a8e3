#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
struct GameOverAdRewardData;
}

namespace Quellmark::Ui {

// How many times today the game-over's gold may still be doubled by an ad; the count starts over on
// each UTC date and lives in the save.
class IGameOverAdRewardLimitService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameOverAdRewardLimitService> Declared{
        "Quellmark.Ui", "IGameOverAdRewardLimitService"};

    virtual ~IGameOverAdRewardLimitService() = default;

    virtual std::int32_t DailyLimit() const = 0;
    // Claims left today, never below 0.
    virtual std::int32_t RemainingCount() = 0;
    virtual bool CanClaim() = 0;
    // Counts one claim and saves.
    virtual void RegisterClaim() = 0;
};

class GameOverAdRewardLimitService final : public IGameOverAdRewardLimitService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameOverAdRewardLimitService> Declared{
        "Quellmark.Ui", "GameOverAdRewardLimitService"};
    static constexpr std::int32_t DailyLimitConst = 3;

    GameOverAdRewardLimitService(Tavrik::Services::IDataService& data, Tavrik::Services::ITimeService& time);

    std::int32_t DailyLimit() const override { return DailyLimitConst; }
    std::int32_t RemainingCount() override;
    bool CanClaim() override;
    void RegisterClaim() override;

private:
    // A new UTC date since the last reset starts the count over, and saves.
    void ResetIfNewDay();

    Tavrik::Services::IDataService& _data;
    Tavrik::Services::ITimeService& _time;
    std::shared_ptr<GameOverAdRewardData> _record;
};

} // namespace Quellmark::Ui

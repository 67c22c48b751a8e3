#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

class IAnalyticsService;
struct IapPurchaseSucceededMessage;
struct MilestoneProgressChangedMessage;
struct UnitSummonedMessage;
struct WavePhaseChangedMessage;

// Held so that shutdown disposes the binder with the other services.
class IAnalyticsBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAnalyticsBinder> Declared{"Quellmark", "IAnalyticsBinder"};

    virtual ~IAnalyticsBinder() = default;
    virtual void Dispose() = 0;
};

// Turns what the battle and the store announce into analytics: the start of a run at its first wave,
// the units summoned in it, the highest wave and completed purchases.
class AnalyticsBinder final : public IAnalyticsBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AnalyticsBinder> Declared{"Quellmark", "AnalyticsBinder"};

    AnalyticsBinder(Tavrik::Services::IMessageBrokerService& messageBroker, IAnalyticsService& analytics,
                    IUserProfileModel& profile);
    ~AnalyticsBinder() override;

    void Dispose() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnWavePhaseChanged(const WavePhaseChangedMessage& message);
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnMilestoneProgressChanged(const MilestoneProgressChangedMessage& message);
    void OnIapPurchaseSucceeded(const IapPurchaseSucceededMessage& message);

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IAnalyticsService& _analytics;
    IUserProfileModel& _profile;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark

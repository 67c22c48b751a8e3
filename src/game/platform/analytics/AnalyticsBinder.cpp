/*
 * Forwards four kinds of broker message to the analytics service, keeping nothing of its own but
 * the disposed flag. The first wave's message opens a run's record in the service, and summon
 * messages then add to it. The end of a run is not reported from here. The broker, the service and
 * the profile are held by reference and must outlive their use by the binder.
 */
#include "game/platform/analytics/AnalyticsBinder.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/platform/analytics/AnalyticsNames.h"
#include "game/platform/analytics/IAnalyticsService.h"

#include <string>

namespace Quellmark {

namespace Keys = AnalyticsParamKeys;

AnalyticsBinder::AnalyticsBinder(Tavrik::Services::IMessageBrokerService& messageBroker, IAnalyticsService& analytics,
                                 IUserProfileModel& profile)
    : _messageBroker(messageBroker)
    , _analytics(analytics)
    , _profile(profile)
{
    // The handlers are bound to this object, so Dispose has to take them off the broker before the
    // binder goes away.
    _messageBroker.Subscribe<WavePhaseChangedMessage>({this, &AnalyticsBinder::OnWavePhaseChanged});
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &AnalyticsBinder::OnUnitSummoned});
    _messageBroker.Subscribe<MilestoneProgressChangedMessage>({this, &AnalyticsBinder::OnMilestoneProgressChanged});
    _messageBroker.Subscribe<IapPurchaseSucceededMessage>({this, &AnalyticsBinder::OnIapPurchaseSucceeded});
}

AnalyticsBinder::~AnalyticsBinder()
{
    Dispose();
}

void AnalyticsBinder::Dispose()
{
    // The destructor calls this again after an explicit Dispose; the flag makes that second call
    // leave the broker alone.
    if (_disposed)
        return;
    _disposed = true;
    _messageBroker.UnsubscribeAll(this);
}

void AnalyticsBinder::OnWavePhaseChanged(const WavePhaseChangedMessage& message)
{
    // Every mode publishes its first wave's spawning: that is where a run's record begins.
    if (message.NewPhase == GamePhase::Spawning && message.WaveIndex == 1)
        _analytics.LogIngameStart(message.StageId);
}

void AnalyticsBinder::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // Messages with IsSummoned false are skipped.
    if (message.IsSummoned)
        _analytics.RecordRunUnitSummoned(message.UnitConfigId);
}

void AnalyticsBinder::OnMilestoneProgressChanged(const MilestoneProgressChangedMessage& message)
{
    // User properties are sent as text, so wave 12 goes out as "12".
    _analytics.SetUserProperty(AnalyticsUserPropertyKeys::HighestWave, std::to_string(message.HighestWaveReached));
}

void AnalyticsBinder::OnIapPurchaseSucceeded(const IapPurchaseSucceededMessage& message)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::ProductId, message.ProductId);
    parameters.Set(Keys::TransactionId, message.TransactionId);
    parameters.Set(Keys::Value, message.Price);
    parameters.Set(Keys::Currency, message.Currency);
    parameters.Set(Keys::ProductName, message.ProductName);
    // The message carries no level, so it is read from the profile as the message is handled.
    parameters.Set(Keys::PlayerLevel, _profile.Level().Value());
    _analytics.LogEvent(AnalyticsEventNames::IapPurchaseSuccess, &parameters);
}

} // namespace Quellmark

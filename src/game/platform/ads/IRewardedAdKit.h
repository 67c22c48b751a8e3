#pragma once

#include "engine/core/Callback.h"

#include <string>

namespace Quellmark {

// What the ad kit tells about the ad that earned money or was tapped.
struct RewardedAdInfo
{
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Format;
    std::string NetworkPlacement;
    std::string CreativeIdentifier;
    std::string DspName;
    std::string Placement;
    double Revenue = 0.0;
};

// The rewarded-ad kit of the platform: it loads one ad at a time, shows it and reports by callbacks,
// always on the game's thread and never inside the call that caused them.
class IRewardedAdKit
{
public:
    virtual ~IRewardedAdKit() = default;

    virtual void Initialize() = 0;
    virtual bool IsAdReady(const std::string& unitId) const = 0;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual void ShowAd(const std::string& unitId, const std::string& placement) = 0;
    virtual void SetMuted(bool muted) = 0;

    // The country code of the kit's configuration.
    Engine::CallbackList<void(std::string)> Initialized;
    Engine::CallbackList<void()> AdLoaded;
    Engine::CallbackList<void()> AdLoadFailed;
    Engine::CallbackList<void()> AdDisplayFailed;
    Engine::CallbackList<void()> RewardReceived;
    Engine::CallbackList<void()> AdHidden;
    Engine::CallbackList<void(RewardedAdInfo)> RevenuePaid;
    Engine::CallbackList<void(RewardedAdInfo)> AdClicked;
};

} // namespace Quellmark

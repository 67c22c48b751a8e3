#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "game/platform/ads/IRewardedAdKit.h"

#include <memory>

namespace Quellmark {

// The rewarded-ad kit on a machine without one: a plainly labelled sheet stands in for the ad, counts a
// few seconds down and earns its reward when the count ends; it can be closed at any moment, and a
// close before the end earns nothing. Every callback comes on a later frame, the reward before the
// sheet is reported hidden, and each show ends exactly once.
class StandInRewardedAdKit final : public IRewardedAdKit, public std::enable_shared_from_this<StandInRewardedAdKit>
{
public:
    static constexpr float CountdownSeconds = 3.0f;

    bool IsAdReady(const std::string& unitId) const override;
    void Initialize() override;
    void LoadAd(const std::string& unitId) override;
    void ShowAd(const std::string& unitId, const std::string& placement) override;
    void SetMuted(bool muted) override { _muted = muted; }

    bool IsMuted() const { return _muted; }
    bool IsShowing() const { return _showing; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Engine::Task<> InitializeAsync();
    Engine::Task<> LoadAsync();
    Engine::Task<> ShowAsync(std::string placement);

    Engine::LifetimeToken _lifetime;
    bool _ready = false;
    bool _loading = false;
    bool _showing = false;
    bool _muted = false;
};

} // namespace Quellmark

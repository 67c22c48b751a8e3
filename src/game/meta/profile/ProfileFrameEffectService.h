#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/IProfileFrameEffectService.h"

#include <vector>

namespace Quellmark {

class IProfileCosmeticModel;
struct ProfileFrameEffectChangedMessage;

// Sums the battle bonuses of every owned frame whose effect counts now, equipped or not. The sums are
// kept until a frame or an effect changes or the earliest timed effect runs out, so that a hit costs a
// flag test and at most one clock read.
class ProfileFrameEffectService final : public Contracts::IProfileFrameEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfileFrameEffectService> Declared{"Quellmark",
                                                                                           "ProfileFrameEffectService"};

    ProfileFrameEffectService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                              const IProfileCosmeticModel& model, const Tavrik::Services::ITimeService& time,
                              Tavrik::Services::IMessageBrokerService& messageBroker);
    ~ProfileFrameEffectService() override;

    float GetDamageMultiplier() override;
    float GetBunkerHpPercent() override;
    const std::vector<Contracts::ProfileFrameEffectContribution>&
    GetContributions(ProfileFrameEffectTarget target) override;
    bool IsEffectActive(std::int32_t frameId) override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    bool HasActiveEffect(const ProfileFrameConfig& frame) const;
    void EnsureFresh();
    void Recompute();
    void OnFrameEffectChanged(const ProfileFrameEffectChangedMessage& message);

    Engine::LifetimeToken _lifetime;
    const IProfileCosmeticModel& _model;
    const Tavrik::Services::ITimeService& _time;
    std::vector<ProfileFrameConfig> _frames;
    std::vector<Contracts::ProfileFrameEffectContribution> _damageContributions;
    std::vector<Contracts::ProfileFrameEffectContribution> _bunkerHpContributions;
    float _damagePercentSum = 0.0f;
    float _bunkerHpSum = 0.0f;
    Engine::DateTime _nextExpiryUtc = Engine::DateTime::MinValue();
    bool _dirty = true;
};

} // namespace Quellmark

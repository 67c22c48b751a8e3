#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/IProfileFrameEffectService.h"

namespace Quellmark {

// The profile frames' bonuses as an Ark run sees them: none while the run is on, the frames' own
// otherwise.
class ArkBlockedProfileFrameEffectService final : public Contracts::IProfileFrameEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkBlockedProfileFrameEffectService> Declared{
        "Quellmark", "ArkBlockedProfileFrameEffectService"};

    ArkBlockedProfileFrameEffectService(Contracts::IProfileFrameEffectService& inner,
                                        const Contracts::IArkSessionState& ark);

    float GetDamageMultiplier() override;
    float GetBunkerHpPercent() override;
    const std::vector<Contracts::ProfileFrameEffectContribution>&
    GetContributions(ProfileFrameEffectTarget target) override;
    bool IsEffectActive(std::int32_t frameId) override;

private:
    Contracts::IProfileFrameEffectService& _inner;
    const Contracts::IArkSessionState& _ark;
};

} // namespace Quellmark

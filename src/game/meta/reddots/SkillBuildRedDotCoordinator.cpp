/*
 * Keeps one red-dot leaf in step with two others: a change of either bunker-skin value leads to a
 * fresh read of both and a write of 1 or 0 to the skill-build leaf. The value handed to the
 * callback is ignored, so both subscriptions can share one handler. The service is held by
 * reference and has to outlive the coordinator.
 */
#include "game/meta/reddots/SkillBuildRedDotCoordinator.h"

#include "game/contracts/IRedDotService.h"

#include <string>

namespace Quellmark {

namespace Paths = Contracts::RedDotPaths;

std::shared_ptr<SkillBuildRedDotCoordinator> SkillBuildRedDotCoordinator::Create(Contracts::IRedDotService& redDots)
{
    auto coordinator = std::make_shared<SkillBuildRedDotCoordinator>(redDots);
    // Subscribed once it is shared, so that its callbacks know when it is gone.
    redDots.Subscribe(std::string(Paths::Lobby_Skin_Unlockable),
                      {coordinator.get(), &SkillBuildRedDotCoordinator::OnSkinBranchChanged});
    redDots.Subscribe(std::string(Paths::Lobby_Skin_RankUpable),
                      {coordinator.get(), &SkillBuildRedDotCoordinator::OnSkinBranchChanged});
    // The first write is made by hand, so the leaf is right even if neither branch changes after
    // this point.
    coordinator->Recompute();
    return coordinator;
}

SkillBuildRedDotCoordinator::SkillBuildRedDotCoordinator(Contracts::IRedDotService& redDots)
    : _redDots(redDots)
{}

SkillBuildRedDotCoordinator::~SkillBuildRedDotCoordinator() = default;

void SkillBuildRedDotCoordinator::OnSkinBranchChanged(std::int32_t)
{
    Recompute();
}

void SkillBuildRedDotCoordinator::Recompute()
{
    // The counts are whole numbers, so both tests mean "at least one". The leaf is a flag and not
    // a sum: counts of 0 and 3 give 1.
    const bool actionable = _redDots.GetValue(std::string(Paths::Lobby_Skin_Unlockable)) > 0 ||
                            _redDots.GetValue(std::string(Paths::Lobby_Skin_RankUpable)) >= 1;
    _redDots.SetLeafValue(std::string(Paths::Lobby_SkillTab_SkillBuild), actionable ? 1 : 0);
}

} // namespace Quellmark

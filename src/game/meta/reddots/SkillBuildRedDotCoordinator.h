#pragma once

#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

// Mirrors the bunker-skin branch onto the skill tab: its skill-build entry shows a dot while any skin
// can be unlocked or ranked up. Made after the tree is built, or its subscriptions would be lost.
class SkillBuildRedDotCoordinator final : public std::enable_shared_from_this<SkillBuildRedDotCoordinator>
{
public:
    static std::shared_ptr<SkillBuildRedDotCoordinator> Create(Contracts::IRedDotService& redDots);
    ~SkillBuildRedDotCoordinator();

    explicit SkillBuildRedDotCoordinator(Contracts::IRedDotService& redDots);

private:
    void OnSkinBranchChanged(std::int32_t value);
    void Recompute();

    Contracts::IRedDotService& _redDots;
};

} // namespace Quellmark

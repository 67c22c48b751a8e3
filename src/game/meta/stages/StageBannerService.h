#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IStageBannerService.h"

#include <random>
#include <string>
#include <vector>

namespace Quellmark {

// Picks the stage banner's line among the selected stage's dialogue rows of a mode, never the same
// line twice in a row while there is another. Its generator is its own, seeded from the clock: the
// banner is decoration and need not repeat.
class StageBannerService final : public Contracts::IStageBannerService
{
public:
    StageBannerService(const Contracts::IStageService& stageService,
                       const Tavrik::DataExtensions::IConfigsProvider* configs);

    Contracts::StageBannerMode GetCurrentMode() const override;
    std::string PickDialogueKey(Contracts::StageBannerMode mode) override;
    std::optional<std::int32_t> TryGetReadyNextStageId() const override;

private:
    const Contracts::IStageService& _stageService;
    const Tavrik::DataExtensions::IConfigsProvider* _configs;
    std::minstd_rand _random;
    std::vector<std::string> _candidates;
    std::string _lastPickedKey;
};

} // namespace Quellmark

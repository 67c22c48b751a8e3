#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IPassService.h"

namespace Quellmark {

namespace Contracts {
class IArkProgressService;
} // namespace Contracts

// The sum over the catalogue's stages of each stage's best wave, at most its final wave.
class WaveSumProgressProvider final : public Contracts::IPassProgressProvider
{
public:
    // The stage rows come from the stage service; the configs provider is not read.
    WaveSumProgressProvider(const Contracts::IStageService& stageService,
                            const Tavrik::DataExtensions::IConfigsProvider& configsProvider);

    PassProgressType Type() const override { return PassProgressType::WaveSum; }
    std::int32_t GetCurrentProgress(const PassConfig& pass, const PassProgressData& data) const override;

private:
    const Contracts::IStageService& _stageService;
};

// The points stored in the pass's own entry, which grow through AddSeasonProgress.
class StoredPointsProgressProvider final : public Contracts::IPassProgressProvider
{
public:
    explicit StoredPointsProgressProvider(PassProgressType type)
        : _type(type)
    {}

    PassProgressType Type() const override { return _type; }
    std::int32_t GetCurrentProgress(const PassConfig& pass, const PassProgressData& data) const override;

private:
    PassProgressType _type;
};

// The highest Ark stage cleared.
class ArkStageProgressProvider final : public Contracts::IPassProgressProvider
{
public:
    explicit ArkStageProgressProvider(const Contracts::IArkProgressService& arkProgressService)
        : _arkProgressService(arkProgressService)
    {}

    PassProgressType Type() const override { return PassProgressType::ArkStageProgress; }
    std::int32_t GetCurrentProgress(const PassConfig& pass, const PassProgressData& data) const override;

private:
    const Contracts::IArkProgressService& _arkProgressService;
};

} // namespace Quellmark

/*
 * Works out which of three states the selected stage's banner is in and draws a dialogue key for
 * it. The mode comes from the stage service's clear record and from whether the next catalogue
 * stage is ready; a caller passes a mode back to get a line from the config rows. The last key
 * drawn is kept between calls so that a line does not repeat at once.
 */
#include "game/meta/stages/StageBannerService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IStageService.h"
#include "game/data/configs/StageConfigs.h"

#include <algorithm>
#include <chrono>

namespace Quellmark {

using Contracts::StageBannerMode;

StageBannerService::StageBannerService(const Contracts::IStageService& stageService,
                                       const Tavrik::DataExtensions::IConfigsProvider* configs)
    : _stageService(stageService)
    , _configs(configs)
    , _random(static_cast<std::uint_fast32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))
{}

StageBannerMode StageBannerService::GetCurrentMode() const
{
    if (!_stageService.HasClearedStage(_stageService.SelectedStageId()))
        return StageBannerMode::Uncleared;
    return TryGetReadyNextStageId() ? StageBannerMode::Cleared : StageBannerMode::NextNotReady;
}

std::optional<std::int32_t> StageBannerService::TryGetReadyNextStageId() const
{
    const auto& ids = _stageService.GetCatalogStageIds();
    auto at = std::find(ids.begin(), ids.end(), _stageService.SelectedStageId());
    if (at == ids.end() || at + 1 == ids.end())
        return std::nullopt;
    // Just the direct neighbour is tried: with ids 1, 2, 3 and stage 1 selected, a coming-soon
    // stage 2 gives no result, not 3.
    auto next = _stageService.TryGetStageConfig(*(at + 1));
    if (!next || next->IsComingSoon)
        return std::nullopt;
    return next->Id;
}

std::string StageBannerService::PickDialogueKey(StageBannerMode mode)
{
    _candidates.clear();
    if (_configs != nullptr)
    {
        try
        {
            auto selected = _stageService.SelectedStageId();
            // Type and mode are compared by number, so the values of the two enums must stay in
            // step.
            for (const auto& row : _configs->EnumerateConfigs<StageDialogueConfig>())
                if (row.StageId == selected && static_cast<std::int32_t>(row.Type) == static_cast<std::int32_t>(mode) &&
                    !row.MessageKey.empty())
                    _candidates.push_back(row.MessageKey);
        }
        catch (const Engine::KeyNotFoundError&)
        {
            _candidates.clear();
        }
    }
    if (_candidates.empty())
        return {};
    std::size_t index = 0;
    if (_candidates.size() > 1)
    {
        index = std::uniform_int_distribution<std::size_t>(0, _candidates.size() - 1)(_random);
        // With two candidates and index 1 drawn again, (1 + 1) % 2 moves to 0.
        if (_candidates[index] == _lastPickedKey)
            index = (index + 1) % _candidates.size();
    }
    _lastPickedKey = _candidates[index];
    return _lastPickedKey;
}

} // namespace Quellmark

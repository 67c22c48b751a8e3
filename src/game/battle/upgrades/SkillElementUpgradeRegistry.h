#pragma once

#include "game/battle/upgrades/ISkillElementRankTracker.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"

#include <array>
#include <memory>

namespace Quellmark {

class ISkillElementUpgradeService;

// Holds the fire, ice and thunder upgrade tracks by skill index.
class SkillElementUpgradeRegistry final : public ISkillElementUpgradeRegistry
{
public:
    SkillElementUpgradeRegistry(std::shared_ptr<ISkillElementUpgradeService> fire,
                                std::shared_ptr<ISkillElementUpgradeService> ice,
                                std::shared_ptr<ISkillElementUpgradeService> thunder);

    ISkillElementUpgradeService* Get(ElementType element) const override;
    void ResetAllToBaseline() override;

private:
    std::array<std::shared_ptr<ISkillElementUpgradeService>, 3> _tracks;
};

// Follows the leading skill element by upgrade level; the leader changes only when another element
// overtakes it.
class SkillElementRankTracker final : public ISkillElementRankTracker
{
public:
    static constexpr std::int32_t BaselineLevel = 1;
    // Who leads among equal levels that nobody raised.
    static constexpr std::array<ElementType, 3> TieBreakOrder{ElementType::Thunder, ElementType::Fire,
                                                              ElementType::Ice};

    SkillElementRankTracker();

    Tavrik::DataExtensions::IObservableFieldReader<ElementType>& TopElement() override { return _topElement; }
    // A rise numbers the element's arrival at its level; a fall forgets it.
    void RecordLevel(ElementType element, std::int32_t level) override;
    void Reset() override;

private:
    void RefreshLeader();

    std::array<std::int32_t, 3> _levels{};
    std::array<std::int32_t, 3> _reachedSequences{};
    std::int32_t _sequenceCounter = 0;
    Tavrik::DataExtensions::ObservableField<ElementType> _topElement{ElementType::None};
};

} // namespace Quellmark

#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/RewardItem.h"
#include "game/meta/quests/ui/DailyQuestPopupView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quellmark {

class MilestoneBoxView;
struct DailyQuestClaimedMessage;
struct DailyQuestConfig;
struct DailyQuestMilestoneConfig;
struct DailyQuestProgressMessage;
struct DailyQuestResetMessage;

namespace Contracts {
class IDailyQuestService;
}

// The day's quests: claimable ones first, then those under way, then the claimed, each sliding in from
// the right (a drag of the list puts them in place at once); the day's points on a bar of 100 with a box
// per milestone; the time to the next UTC day, whose turn resets the day while the popup is open. A tap
// on a complete quest claims its points and slides it out of the list; a tap on a box that the points
// reach claims every reachable milestone and shows their rewards, on any other box its tooltip.
class DailyQuestPopupPresenter final : public Tavrik::UiService::ViewPresenter<DailyQuestPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestPopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "DailyQuestPopupPresenter"};
    static constexpr float CellSlideOffset = 1500.0f;
    static constexpr float CellSlideInDuration = 0.32f;
    static constexpr float CellSlideOutDuration = 0.22f;
    static constexpr float CellSlideInStagger = 0.06f;
    static constexpr std::int32_t MaxPoint = 100;

    DailyQuestPopupPresenter() = default;
    DailyQuestPopupPresenter(const DailyQuestPopupPresenter& other);

    void OnCellClicked(std::int32_t questId);
    void OnBoxClicked(std::int32_t milestoneId);
    void CloseClicked();
    const std::vector<Engine::Handle<DailyQuestCellView>>& Cells() const { return _cells; }
    bool IsEntryAnimating() const { return _isEntryAnimating; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildQuestList(bool animateEntry);
    void DestroyCells();
    void PlayEntryAnimation();
    Engine::Task<> RunEntryAnimationAsync(std::uint32_t generation);
    void SkipEntryAnimation();
    void RefreshMilestoneBoxes();
    Engine::Task<> ClaimQuestAsync(std::int32_t questId);
    Engine::Task<> ShowMilestoneRewardsAsync(std::vector<RewardItem> rewards);
    void UpdateCountdown(float deltaTime);
    void OnQuestClaimed(const DailyQuestClaimedMessage& message);
    void OnQuestProgress(const DailyQuestProgressMessage& message);
    void OnQuestReset(const DailyQuestResetMessage& message);
    const DailyQuestConfig* FindQuest(std::int32_t questId) const;
    Engine::Handle<DailyQuestCellView> FindCell(std::int32_t questId) const;
    static std::vector<RewardItem> RewardsOf(const DailyQuestMilestoneConfig& milestone);

    // The services live as long as the game; the popup, kept loaded, must not outlive them by holding them.
    Contracts::IDailyQuestService* _quests = nullptr;
    const Tavrik::Services::ITimeService* _time = nullptr;
    const ILocalizationService* _localization = nullptr;
    std::vector<Engine::Handle<DailyQuestCellView>> _cells;
    bool _isEntryAnimating = false;
    std::uint32_t _entryGeneration = 0;
    std::int64_t _lastDisplayedSeconds = -1;
};

} // namespace Quellmark

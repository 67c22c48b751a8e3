#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IPassService.h"
#include "game/data/configs/PassConfigs.h"
#include "game/meta/newbie/ui/NewbieTrainingPopupView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark {

class NewbieTrainingQuestItemView;
struct NewbieTrainingProgressUpdatedMessage;
struct PassTierClaimedMessage;
struct PassTrackUnlockedMessage;

namespace Contracts {
class INewbieTrainingService;
} // namespace Contracts

// The seven-day newbie training with the newbie pass on one screen: a tab a day (the days not open yet
// locked, telling on a tap when they open), the chosen day's quests with claimable ones first, the pass's
// milestones on a track that opens at its right end and glides to the milestone reached, and the button
// that buys the premium track. A quest's claim flies its points from the quest to the milestone reached,
// and the track moves only once every flight has landed; a claimable reward's tap claims its tier and
// shows what it gave.
class NewbieTrainingPopupPresenter final : public Tavrik::UiService::ViewPresenter<NewbieTrainingPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NewbieTrainingPopupPresenter> Declared{
        "Quellmark.Ui", "NewbieTrainingPopupPresenter"};
    static constexpr std::int32_t PassId = 100;
    static constexpr std::int32_t PremiumTrackIndex = 1;
    static constexpr std::string_view PriceFallback = "---";
    static constexpr float ToastSeconds = 1.0f;

    NewbieTrainingPopupPresenter() = default;
    NewbieTrainingPopupPresenter(const NewbieTrainingPopupPresenter& other);

    // 0 for a quest to claim, 1 for one under way, 2 for a claimed one.
    static int QuestSortScore(bool completed, bool claimed);
    // The row's text with its target, or its stage and target for a stage-wave quest: its key's text, else
    // its own text, else nothing.
    static std::string BuildMissionDescription(const NewbieTrainingQuestConfig& row,
                                               const ILocalizationService* localization);
    // The milestone last reached by the points (-1 below the first), or the last one when all are.
    static int CurrentMilestoneIndex(const std::vector<std::int32_t>& requiredPoints, std::int32_t progress);

    std::int32_t SelectedDay() const { return _selectedDay; }
    int ActivePointFlies() const { return _activePointFlies; }
    void OnDayTabClicked(std::size_t index);
    void OnQuestClaimClicked(NewbieTrainingQuestItemView* item, std::int32_t questId);
    void OnMilestoneRewardClicked(std::int32_t tierIndex, std::int32_t trackIndex);
    void OnPremiumClicked();
    void OnCloseClicked();

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void SetupDayTabs();
    void SetupMilestones();
    void RefreshAll(bool animateMilestones);
    void RefreshMissionList();
    void BindMissionItem(NewbieTrainingQuestItemView& item, std::size_t index);
    bool CompareQuests(const NewbieTrainingQuestConfig& a, const NewbieTrainingQuestConfig& b) const;
    int GetQuestSortScore(std::int32_t questId) const;
    void RefreshMilestones(bool animate);
    void RefreshPremiumButton();
    Engine::Handle<Engine::Ui::RectTransform> GetPointFlyTarget() const;
    int GetCurrentMilestoneIndex() const;
    Engine::Task<> PlayPointFlyThenRefreshAsync(Engine::Vector3 start, Engine::Handle<Engine::Ui::Image> sprite,
                                                float size, Engine::Handle<Engine::Ui::RectTransform> target);
    Engine::Task<> ShowRewardPopupAsync(std::int32_t tierIndex, std::int32_t trackIndex,
                                        std::vector<RandomBoxOpenResult> boxResults);
    std::vector<RewardItem> CollectClaimedRewards(std::int32_t tierIndex, std::int32_t trackIndex) const;
    Engine::Task<> StartPremiumPurchaseAsync();
    std::string Localized(std::string_view key) const;

    void OnProgressUpdated(const NewbieTrainingProgressUpdatedMessage& message);
    void OnPassTierClaimed(const PassTierClaimedMessage& message);
    void OnPassTrackUnlocked(const PassTrackUnlockedMessage& message);
    void OnIapProductsUpdated();

    // The services live as long as the game; the popup, kept loaded, must not outlive them by holding them.
    Contracts::INewbieTrainingService* _training = nullptr;
    Contracts::IPassService* _passes = nullptr;
    const ILocalizationService* _localization = nullptr;
    Contracts::IIapService* _iap = nullptr;
    Contracts::IToastService* _toasts = nullptr;
    std::int32_t _selectedDay = 1;
    std::vector<NewbieTrainingQuestConfig> _missions;
    bool _isPurchasing = false;
    // While points are flying the track holds still, so that it moves as they land.
    int _activePointFlies = 0;
};

} // namespace Quellmark

#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class IReviewPromptPopup;
struct ReviewPromptData;
struct SkillId;
struct SkillSlotState;

enum class ReviewPromptTrigger : std::int32_t
{
    Lobby = 0,
    AfterSkillGacha = 1,
};

class IReviewPromptService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IReviewPromptService> Declared{"Quellmark",
                                                                                      "IReviewPromptService"};

    virtual ~IReviewPromptService() = default;

    // The skill gacha drew a grade-6 skill.
    virtual void NotifyGachaGrade6FirstAcquired() = 0;
    // Shows the prompt when the trigger allows it and completes after it closed; true when shown.
    virtual Engine::Task<bool> TryShowAsync(ReviewPromptTrigger trigger) = 0;
    // The player gave a rating: never prompt again.
    virtual void MarkRated() = 0;
};

// Asks the player once, after a moment of success, how much they like the game. Each moment (a
// grade-6 skill in battle or from the gacha, profile level 4) waits until the lobby or the gacha can
// show the prompt; prompts are a week apart, and any rating ends them for good.
class ReviewPromptService final : public IReviewPromptService
{
public:
    static constexpr int MinIntervalDays = 7;
    static constexpr std::int32_t TargetLevel = 4;
    static constexpr std::int32_t PromptSkillGrade = 6;

    // Without a popup nothing is shown and every moment stays pending.
    ReviewPromptService(Tavrik::Services::IDataService& dataService, const Tavrik::Services::ITimeService& timeService,
                        IReviewPromptPopup* popup, IUserProfileModel& profileModel, IGameSessionModel& gameSession);
    ~ReviewPromptService() override;
    ReviewPromptService(const ReviewPromptService&) = delete;
    ReviewPromptService& operator=(const ReviewPromptService&) = delete;

    void NotifyGachaGrade6FirstAcquired() override;
    Engine::Task<bool> TryShowAsync(ReviewPromptTrigger trigger) override;
    void MarkRated() override;

    bool IsEligible(ReviewPromptTrigger trigger) const;
    // Stops watching the battle session and the profile. A lobby visit still waiting on the popup keeps
    // this service alive past the models it watches, so the shutdown lets go of them first.
    void Dispose();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnSlotChanged(SkillId skillId, SkillSlotState slot);
    void OnLevelChanged(const std::int32_t& previous, const std::int32_t& level);
    void MarkPending(bool ReviewPromptData::* pending, bool ReviewPromptData::* fired);
    void Consume(ReviewPromptTrigger trigger);
    void Save();

    Tavrik::Services::IDataService& _dataService;
    const Tavrik::Services::ITimeService& _timeService;
    IReviewPromptPopup* _popup;
    IUserProfileModel& _profileModel;
    IGameSessionModel& _gameSession;
    std::shared_ptr<ReviewPromptData> _data;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark

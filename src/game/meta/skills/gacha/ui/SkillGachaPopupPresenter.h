#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/meta/skills/gacha/ui/SkillGachaPopupView.h"

#include <cstdint>
#include <vector>

namespace Quellmark {
class IReviewPromptService;
namespace Contracts {
class ITutorialGuardService;
class ITutorialSignalService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

// The lobby's skill gacha: the ticket balance over the single and ten pull prices; a pull plays the
// finish animation of the best grade drawn, then shows the rewards in the reward popup and the newly
// unlocked skills in the reveal. While a result plays, both pull buttons do nothing; the close still
// works. The rates button opens the gacha's probability list.
class SkillGachaPopupPresenter final : public Tavrik::UiService::ViewPresenter<SkillGachaPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGachaPopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "SkillGachaPopupPresenter"};
    static constexpr double RewardPopupDelaySeconds = 1.0;
    static constexpr std::string_view OpenedSignal = "Tutorial.SkillGachaPopup.Opened";
    static constexpr std::string_view DrawnSignal = "Tutorial.SkillGachaPopup.Drawn";
    static constexpr std::string_view ResultClosedSignal = "Tutorial.SkillGachaResult.Closed";
    static constexpr std::string_view ClosedSignal = "Tutorial.SkillGachaPopup.Closed";

    // The best grade among the skills; 1 without any.
    static std::int32_t ResolveTopGrade(const std::vector<Contracts::SkillGachaResultEntry>& entries);
    // The skills that the pull unlocked, in result order.
    static std::vector<std::int32_t>
    ExtractNewSkillConfigIds(const std::vector<Contracts::SkillGachaResultEntry>& entries);
    // Completes once the popup is gone or closed, checking each frame.
    static Engine::Task<> WaitUntilClosed(Engine::Handle<Tavrik::UiService::UiPresenter<>> popup);

    bool IsPullInProgress() const { return _isPullInProgress; }

    void OnSinglePullClicked();
    void OnTenPullClicked();
    void OnCloseClicked();
    void OfferSkillKeyPackage();
    void OnProbabilityInfoClicked();

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void RefreshView(std::int32_t ownedSkill);
    void OnTicketsChanged(const std::int32_t& previous, const std::int32_t& current);
    void PublishSignal(std::string_view signal);
    Engine::Task<> ShowResultAsync(std::vector<Contracts::SkillGachaResultEntry> entries);
    Engine::Task<> PlayResultAsync(std::vector<Contracts::SkillGachaResultEntry> entries);

    // Held, never owned: the services outlive every screen.
    Contracts::ISkillGachaService* _gachaService = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    IWalletModel* _walletModel = nullptr;
    Contracts::ITutorialGuardService* _guardService = nullptr;
    Contracts::ITutorialSignalService* _signalService = nullptr;
    IReviewPromptService* _reviewPromptService = nullptr;
    bool _isPullInProgress = false;
};

} // namespace Quellmark::Ui

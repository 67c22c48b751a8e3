#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/review/ReviewPromptPopupView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {
class IReviewPromptService;
class IStoreReviewService;
class ReviewPromptPopupController;
} // namespace Quellmark

namespace Quellmark::Ui {

// The review prompt: five stars to pick from. Five lead to the store's review, fewer to a mail to
// support, after which the popup closes by itself once the player is back from the mail client. Any
// rating ends the prompts for good; closing without a star leaves them for a later prompt.
class ReviewPromptPopupPresenter final : public Tavrik::UiService::ViewPresenter<ReviewPromptPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ReviewPromptPopupPresenter> Declared{
        "Quellmark.Ui", "ReviewPromptPopupPresenter"};
    static constexpr std::int32_t FiveStarIndex = 4;

    ReviewPromptPopupPresenter();
    ReviewPromptPopupPresenter(const ReviewPromptPopupPresenter& other);
    ~ReviewPromptPopupPresenter() override;

    // What the stars and buttons run.
    void SelectStar(std::int32_t index);
    void StoreClicked();
    void CloseClicked();
    void InquiryClicked();

    std::int32_t SelectedStarIndex() const;

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void ShowStars();
    void ShowActionButton();
    void OnPauseChanged(bool paused);
    void OnFocusChanged(bool focused);
    void StopListening();

    std::shared_ptr<IReviewPromptService> _prompts;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<IStoreReviewService> _storeReview;
    std::unique_ptr<ReviewPromptPopupController> _controller;
};

} // namespace Quellmark::Ui

#pragma once

#include "game/contracts/GameForward.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class ILinkOpener;
}

namespace Quellmark {

class IReviewPromptService;
class IStoreReviewService;

// What the inquiry mail tells support about the player's game and device.
struct ReviewInquiryMail
{
    std::string SupportAddress{};
    std::string AppVersion{};
    // Empty when the server has not named the player.
    std::string GamerId{};
    std::string DeviceModel{};

    // The mail link with the localized subject and body, each escaped for the link.
    std::string BuildLink(const ILocalizationService& localization) const;
};

// Every character but letters, digits and "-", "_", "." and "~" as "%XX" of its UTF-8 bytes.
std::string EscapeUriData(std::string_view text);

// The rules of the review prompt's popup, apart from its view: the stars picked so far, which action
// button shows, and what each button does. Five stars lead to the store's review, fewer to a mail to
// support; any rating ends the prompts for good, closing without one leaves them for later.
class ReviewPromptPopupController final
{
public:
    static constexpr std::int32_t FiveStarIndex = 4;
    static constexpr std::int32_t StarCount = 5;

    // Without a link opener the inquiry opens no mail; the popup still waits for the player's return.
    ReviewPromptPopupController(IReviewPromptService& prompts, const ILocalizationService& localization,
                                IStoreReviewService& storeReview, Engine::ILinkOpener* linkOpener,
                                ReviewInquiryMail mail, std::function<void()> close);

    void Open();
    void SelectStar(std::int32_t index);
    void PressStore();
    void PressClose();
    void PressInquiry();
    // The app resumed or regained focus; back from the mail client, the popup closes once.
    void OnAppReturned();
    void OnClosed();

    std::int32_t SelectedStarIndex() const { return _selectedStarIndex; }
    bool IsStarFilled(std::int32_t index) const { return _selectedStarIndex >= index; }
    bool ShowsInquiryButton() const { return _selectedStarIndex != FiveStarIndex; }
    bool ShowsStoreButton() const { return _selectedStarIndex == FiveStarIndex; }

private:
    IReviewPromptService& _prompts;
    const ILocalizationService& _localization;
    IStoreReviewService& _storeReview;
    Engine::ILinkOpener* _linkOpener;
    ReviewInquiryMail _mail;
    std::function<void()> _close;
    std::int32_t _selectedStarIndex = -1;
    bool _awaitingExternalReturn = false;
    bool _closeRequested = false;
};

} // namespace Quellmark

/*
 * Turns the popup's button presses into calls on the injected services and builds the inquiry
 * mail's link. Open clears what an earlier showing left behind, SelectStar records the rating, and
 * a button then closes through the `_close` callback, at once or, for the inquiry, when the app
 * comes back. The rating reaches the prompt service in OnClosed alone, so whoever shows the popup
 * has to call Open before it and OnClosed after it.
 */
#include "game/platform/review/ReviewPromptPopupController.h"

#include "engine/core/Format.h"
#include "engine/device/LinkOpener.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/review/StoreReviewService.h"

namespace Quellmark {

namespace {

std::string WithLineBreaks(std::string text)
{
    // The texts write their line breaks as the two characters backslash and "n".
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

// Works byte by byte, so a UTF-8 character of several bytes becomes several escapes: "é" (C3 A9)
// gives "%C3%A9", a space gives "%20".
std::string EscapeUriData(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The unsigned type matters: as a signed char, a byte above 0x7F would turn negative and index
    // outside `Hex`.
    for (unsigned char c : text)
    {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved)
            escaped += static_cast<char>(c);
        else
        {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0x0F];
        }
    }
    return escaped;
}

std::string ReviewInquiryMail::BuildLink(const ILocalizationService& localization) const
{
    const std::string subject = localization.Get(LocalizationKeys::SettingsInquirySubject);
    const std::string gamerId = GamerId.empty() ? std::string("-") : GamerId;
    const Engine::FormatArg arguments[] = {AppVersion, gamerId, DeviceModel};
    // The line breaks are made real before the escaping; the other way round the backslash would
    // already be "%5C" and no pair would be found.
    const std::string body = WithLineBreaks(localization.Get(LocalizationKeys::SettingsInquiryBody, arguments));
    return "mailto:" + SupportAddress + "?subject=" + EscapeUriData(subject) + "&body=" + EscapeUriData(body);
}

ReviewPromptPopupController::ReviewPromptPopupController(IReviewPromptService& prompts,
                                                         const ILocalizationService& localization,
                                                         IStoreReviewService& storeReview,
                                                         Engine::ILinkOpener* linkOpener, ReviewInquiryMail mail,
                                                         std::function<void()> close)
    : _prompts(prompts)
    , _localization(localization)
    , _storeReview(storeReview)
    , _linkOpener(linkOpener)
    , _mail(std::move(mail))
    , _close(std::move(close))
{}

void ReviewPromptPopupController::Open()
{
    _selectedStarIndex = -1;
    _awaitingExternalReturn = false;
    _closeRequested = false;
}

void ReviewPromptPopupController::SelectStar(std::int32_t index)
{
    _selectedStarIndex = index;
}

void ReviewPromptPopupController::PressStore()
{
    _storeReview.RequestReview();
    _close();
}

void ReviewPromptPopupController::PressClose()
{
    _close();
}

void ReviewPromptPopupController::PressInquiry()
{
    if (_linkOpener != nullptr)
        _linkOpener->Open(_mail.BuildLink(_localization));
    _awaitingExternalReturn = true;
}

void ReviewPromptPopupController::OnAppReturned()
{
    if (!_awaitingExternalReturn || _closeRequested)
        return;
    // Set before the callback, so that a second resume or focus event, even one raised from inside
    // `_close`, does not close again.
    _closeRequested = true;
    _close();
}

void ReviewPromptPopupController::OnClosed()
{
    // A picked star counts whichever button closed the popup; -1 means none was picked.
    if (_selectedStarIndex >= 0)
        _prompts.MarkRated();
}

} // namespace Quellmark

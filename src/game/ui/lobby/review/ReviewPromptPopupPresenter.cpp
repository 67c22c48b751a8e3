/*
 * Joins the review prompt's view to a controller that holds the rating logic. Opening resolves the
 * services, builds a new controller and wires the stars, the buttons and the app's pause and focus
 * events. From then on taps and returns to the app are passed to the controller, and a star tap
 * also redraws the stars and action buttons from the controller's state. The controller closes the
 * popup through the callback it is given.
 */
#include "game/ui/lobby/review/ReviewPromptPopupPresenter.h"

#include "engine/async/Loop.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/review/ReviewPromptPopupController.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/review/StoreReviewService.h"
#include "game/server/IServerService.h"
#include "game/ui/lobby/review/ReviewPromptPopupView.h"
#include "game/ui/lobby/review/ReviewStarButton.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<ReviewPromptPopupPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

namespace {

// The support address and the version and model that the inquiry mail reports.
ReviewInquiryMail InquiryMail()
{
    // Each source is optional: without the server service, the support links or the device, the
    // matching fields keep their defaults.
    ReviewInquiryMail mail;
    if (auto server = MainInstaller::ResolveOrNull<Server::IServerService>())
        mail.GamerId = server->GamerId();
    if (auto links = MainInstaller::ResolveOrNull<ISettingsSupportLinks>())
    {
        const auto& support = links->Get();
        mail.SupportAddress = support.SupportMail;
        if (support.Device != nullptr)
        {
            mail.AppVersion = support.Device->AppVersion();
            mail.DeviceModel = support.Device->Model();
        }
    }
    return mail;
}

// Null when the support links are not registered. The pointer is handed on to the controller as it
// is and is not owned here.
Engine::ILinkOpener* LinkOpener()
{
    auto links = MainInstaller::ResolveOrNull<ISettingsSupportLinks>();
    return links ? links->Get().Links : nullptr;
}

} // namespace

// Defined here, like the destructor, because the header only forward-declares the controller that
// the unique_ptr has to delete.
ReviewPromptPopupPresenter::ReviewPromptPopupPresenter() = default;

// Copies the base alone, since the controller's unique_ptr cannot be copied. A copy starts without
// services or controller until its own OnOpened.
ReviewPromptPopupPresenter::ReviewPromptPopupPresenter(const ReviewPromptPopupPresenter& other)
    : ViewPresenter(other)
{}

ReviewPromptPopupPresenter::~ReviewPromptPopupPresenter() = default;

void ReviewPromptPopupPresenter::OnOpened()
{
    _prompts = MainInstaller::Resolve<IReviewPromptService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _storeReview = MainInstaller::Resolve<IStoreReviewService>();
    // The services are dereferenced here, so they are resolved first. Their members are declared
    // before the controller, so on destruction the controller goes first.
    _controller = std::make_unique<ReviewPromptPopupController>(*_prompts, *_localization, *_storeReview, LinkOpener(),
                                                                InquiryMail(), [this] { Close(true); });
    // Comes before the first drawing at the end of this method, which reads the controller's
    // state.
    _controller->Open();

    // Places count from zero: with all five stars in the layout the last gets 4, which is
    // FiveStarIndex.
    const auto stars = View().Stars();
    for (std::size_t i = 0; i < stars.size(); ++i)
        stars[i]->Initialize(static_cast<std::int32_t>(i), {this, &ReviewPromptPopupPresenter::SelectStar});
    Bind(View().CloseButton(), {this, &ReviewPromptPopupPresenter::CloseClicked});
    Bind(View().InquiryButton(), {this, &ReviewPromptPopupPresenter::InquiryClicked});
    Bind(View().StoreButton(), {this, &ReviewPromptPopupPresenter::StoreClicked});
    auto& loop = Engine::Loop::Current();
    loop.PauseChanged().Add({this, &ReviewPromptPopupPresenter::OnPauseChanged});
    loop.FocusChanged().Add({this, &ReviewPromptPopupPresenter::OnFocusChanged});
    AddBinding([this] { StopListening(); });
    ShowStars();
    ShowActionButton();
}

void ReviewPromptPopupPresenter::OnClosed()
{
    if (_controller)
        _controller->OnClosed();
    for (const auto& star : View().Stars())
        star->Cleanup();
    // The controller stays until the next opening: the close may have come from inside one of its calls.
}

// Undoes by owner the two subscriptions that OnOpened makes on the loop; OnOpened registers it as
// a binding.
void ReviewPromptPopupPresenter::StopListening()
{
    auto& loop = Engine::Loop::Current();
    loop.PauseChanged().RemoveOwner(this);
    loop.FocusChanged().RemoveOwner(this);
}

// Gives -1 without a controller. That fills no star, as star places start at 0.
std::int32_t ReviewPromptPopupPresenter::SelectedStarIndex() const
{
    return _controller ? _controller->SelectedStarIndex() : -1;
}

void ReviewPromptPopupPresenter::SelectStar(std::int32_t index)
{
    if (!_controller)
        return;
    // The controller hears of the choice first, because both redraws read the result back from it.
    _controller->SelectStar(index);
    ShowStars();
    ShowActionButton();
}

// Hands every star the same selected index and lets each compare it with its own place.
void ReviewPromptPopupPresenter::ShowStars()
{
    auto& view = View();
    for (const auto& star : view.Stars())
        star->SetFill(SelectedStarIndex());
}

void ReviewPromptPopupPresenter::ShowActionButton()
{
    if (_controller)
        View().SetActionButtons(_controller->ShowsInquiryButton(), _controller->ShowsStoreButton());
}

void ReviewPromptPopupPresenter::StoreClicked()
{
    if (_controller)
        _controller->PressStore();
}

void ReviewPromptPopupPresenter::CloseClicked()
{
    if (_controller)
        _controller->PressClose();
}

void ReviewPromptPopupPresenter::InquiryClicked()
{
    if (_controller)
        _controller->PressInquiry();
}

// Only the resume counts. A return to the app can arrive here, as a focus change or as both, so
// the controller may be told more than once.
void ReviewPromptPopupPresenter::OnPauseChanged(bool paused)
{
    if (!paused && _controller)
        _controller->OnAppReturned();
}

void ReviewPromptPopupPresenter::OnFocusChanged(bool focused)
{
    if (focused && _controller)
        _controller->OnAppReturned();
}

} // namespace Quellmark::Ui

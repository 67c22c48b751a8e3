/*
 * Shows or hides its own scene object by the state of the event and opens the event screen on a
 * click. Awake looks up both services, starts watching the player's level and sets the first
 * visibility. Later refreshes come from enabling, from a level change or from a caller of the
 * public RefreshVisibility.
 */
#include "game/meta/luckyminion/ui/LuckyMinionOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionOpenButton> registrar{"LuckyMinionOpenButton"};
} // namespace

void LuckyMinionOpenButton::Awake()
{
    OpenButton::Awake();
    _luckyMinionService = MainInstaller::ResolveOrNull<ILuckyMinionEventService>().get();
    _userProfileModel = MainInstaller::ResolveOrNull<IUserProfileModel>().get();
    if (_userProfileModel)
        _userProfileModel->Level().Observe({this, &LuckyMinionOpenButton::OnLevelChanged});
    RefreshVisibility();
}

void LuckyMinionOpenButton::OnEnable()
{
    RefreshVisibility();
}

void LuckyMinionOpenButton::OnDestroy()
{
    // Takes off the same object and method pair that Awake gave to Observe, so no level change
    // reaches a destroyed button.
    if (_userProfileModel)
        _userProfileModel->Level().StopObserving({this, &LuckyMinionOpenButton::OnLevelChanged});
    _userProfileModel = nullptr;
    OpenButton::OnDestroy();
}

void LuckyMinionOpenButton::OnLevelChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshVisibility();
}

void LuckyMinionOpenButton::RefreshVisibility()
{
    // Without the event service the object keeps whatever active state it has.
    if (!_luckyMinionService)
        return;
    const bool shown = _luckyMinionService->IsEventActive() && _luckyMinionService->IsUnlocked();
    // Only a change of state reaches SetActive, since OnEnable runs this method too.
    if (Owner().IsActiveSelf() != shown)
        Owner().SetActive(shown);
}

void LuckyMinionOpenButton::Open()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<LuckyMinionEventPresenter>();
}

} // namespace Quellmark::Ui

/*
 * Fills the wave banner with its number and reward, and plays it through a toast tween on the
 * panel. The base presenter calls Show with the data, then awaits PlayLifecycle and closes the
 * popup.
 */
#include "game/ui/battle/popups/WaveStartPopup.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/feedback/ToastTween.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<WaveStartPopupPresenter> registrar;

} // namespace

void WaveStartPopupView::DescribeReferences(Engine::ReferenceList<WaveStartPopupView>& list)
{
    list.Required("panel", &WaveStartPopupView::_panel);
    list.Required("waveLabel", &WaveStartPopupView::_waveLabel);
    list.Required("rewardLabel", &WaveStartPopupView::_rewardLabel);
}

void WaveStartPopupView::SetData(std::int32_t waveIndex, ResourceIconType rewardIcon, std::int32_t rewardAmount)
{
    // Localisation is optional here: without it the label is the bare number, such as "3".
    auto localization = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    const Engine::FormatArg args[] = {waveIndex};
    _waveLabel->SetText(localization && *localization ? (*localization)->Get(LocalizationKeys::UiWaveStartFormat, args)
                                                      : std::to_string(waveIndex));
    _rewardLabel->SetText(ResourceTextFormatter::FormatPlus(rewardIcon, rewardAmount));
}

ToastTween& WaveStartPopupView::Tween()
{
    // Created on first use and reused while the handle holds it.
    if (!_toastTween)
        _toastTween = ToastTween::On(*_panel);
    return *_toastTween;
}

// Takes no token, so the base presenter picks its branch for views that run out by themselves and
// looks at cancellation only after this returns.
Engine::Task<> WaveStartPopupView::PlayLifecycle(float displayDuration)
{
    co_await Tween().PlayLifecycle(displayDuration);
}

void WaveStartPopupPresenter::Show(WaveStartPopupView& view, const WaveStartPopupData& data)
{
    view.SetData(data.WaveIndex, data.RewardIcon, data.RewardAmount);
}

} // namespace Quellmark::Ui

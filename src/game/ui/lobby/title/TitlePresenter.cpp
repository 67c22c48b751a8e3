#include "game/ui/lobby/title/TitlePresenter.h"

#include "framework/ui/PresenterTypes.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/services/MainInstaller.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/ui/lobby/title/TitleView.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<TitlePresenter> registrar;

} // namespace

using Contracts::BootPhase;
using Tavrik::Services::MainInstaller;

void TitlePresenter::OnOpened()
{
    // Start-up binds its progress before it opens the title.
    _bootProgress = MainInstaller::Resolve<Contracts::IBootProgress>();
    _cts.emplace();
    _completedTriggered = false;
    ApplyTexts();
    Listen(&TitleView::PointerDown, {this, &TitlePresenter::OnPointerDown});
    Listen(&TitleView::RetryRequested, {this, &TitlePresenter::OnRetryRequested});
    InvokeObserve(_bootProgress->Phase(), {this, &TitlePresenter::OnPhaseChanged});
    InvokeObserve(_bootProgress->Progress(), {this, &TitlePresenter::OnProgressChanged});
}

// The view's events and the progress end by themselves; a wait still running ends here.
void TitlePresenter::OnClosed()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void TitlePresenter::OnPhaseChanged(const BootPhase&, const BootPhase& current)
{
    // The language of this start becomes surer as start-up goes on: the device's kept choice once its
    // store is open, the player's once the services are built.
    ApplyTexts();
    switch (current)
    {
    case BootPhase::LoggingIn:
    case BootPhase::LoadingData: View().SetState(TitleViewState::Loading); break;
    case BootPhase::Ready: View().SetState(TitleViewState::Ready); break;
    case BootPhase::Failed: View().SetState(TitleViewState::Failed); break;
    }
}

void TitlePresenter::OnProgressChanged(const float&, const float& current)
{
    View().SetProgress(current);
}

void TitlePresenter::OnPointerDown()
{
    if (_completedTriggered || !_bootProgress || _bootProgress->Phase().Value() != BootPhase::Ready)
        return;
    _completedTriggered = true;
    if (auto audio = MainInstaller::TryResolve<IAudioService>(); audio && *audio)
        (*audio)->PlaySfx(std::string(AudioIds::Sfx_Game_Start));
    if (auto analytics = MainInstaller::TryResolve<IAnalyticsService>(); analytics && *analytics)
        (*analytics)->LogFirstIngame();

    // The first start goes straight into the tutorial battle; every later one to the lobby.
    auto chart = MainInstaller::TryResolve<Contracts::IGameStatechart>();
    if (!chart || !*chart)
        return;
    auto progress = MainInstaller::TryResolve<Contracts::ITutorialProgressService>();
    const bool tutorialDone = !progress || !*progress || (*progress)->IsCompleted("TutorialA_Cleared");
    (*chart)->Trigger(tutorialDone ? Contracts::GameEvents::TitleCompleted : Contracts::GameEvents::StartTutorial);
}

void TitlePresenter::OnRetryRequested()
{
    if (_bootProgress)
        _bootProgress->RequestRetry();
}

void TitlePresenter::ApplyTexts()
{
    // The title opens before the texts have loaded: until then its lines come in the language that the
    // game is about to speak, the device's on a first start.
    View().SetTouchToStartText(BootLocalization::Resolve(
        LocalizationKeys::TitleTouchToStart,
        {"화면을 터치하여 시작", "Tap to Start", "タップしてスタート", "點擊畫面開始", "Zum Starten tippen"}));
    View().SetStatusTexts(
        BootLocalization::Resolve(LocalizationKeys::TitleLoading,
                                  {"행성 데이터를 불러오는 중...", "Loading planet data...", "惑星データを読み込み中…",
                                   "正在讀取行星資料…", "Planetendaten werden geladen ..."}),
        BootLocalization::Resolve(LocalizationKeys::TitleFailed,
                                  {"연결에 실패했습니다", "Couldn't connect", "接続できませんでした", "連線失敗",
                                   "Verbindung fehlgeschlagen"}),
        BootLocalization::Resolve(LocalizationKeys::TitleRetry,
                                  {"다시 시도", "Retry", "再試行", "重試", "Erneut versuchen"}));
}

} // namespace Quellmark::Ui

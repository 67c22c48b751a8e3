#include "game/core/BootServiceDisposal.h"

#include "framework/services/ICoroutineService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/effects/DebuffVfxService.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/battle/waves/WaveServiceRouter.h"
#include "game/platform/ads/MediationAdService.h"
#include "game/platform/analytics/AnalyticsBinder.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/CombatAudioBinder.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/platform/notifications/LocalPushNotificationService.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialHighlightService.h"
#include "game/ui/tutorial/TutorialWorldFollowService.h"

#include <type_traits>

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

namespace {

// Disposes the instance bound under T, when there is one and it can be disposed: through T itself, or
// through the class that implements it.
template <typename T, typename Disposable = T>
void DisposeIfResolved()
{
    auto bound = MainInstaller::TryResolve<T>();
    if (!bound || !*bound)
        return;
    if constexpr (std::is_same_v<T, Disposable>)
        (*bound)->Dispose();
    else if (auto* disposable = dynamic_cast<Disposable*>(bound->get()))
        disposable->Dispose();
}

} // namespace

void DisposeBootServices()
{
    // The screens went first, with the UI service (`CloseScreens`).
    DisposeIfResolved<IWaveService, WaveServiceRouter>();
    DisposeIfResolved<Contracts::IAdService, MembershipAdService>();
    // A highlight still fading in is kept alive by its task until the loop goes, after the tick service.
    DisposeIfResolved<ITutorialHighlightService, TutorialHighlightService>();
    DisposeIfResolved<ITutorialDialogService, TutorialDialogService>();
    DisposeIfResolved<Contracts::ITutorialWorldFollowService, TutorialWorldFollowService>();
    DisposeIfResolved<ICombatAudioBinder>();
    DisposeIfResolved<ICombatVfxBinder>();
    DisposeIfResolved<IDebuffVfxService, DebuffVfxService>();
    DisposeIfResolved<IAudioService, AudioService>();
    DisposeIfResolved<IAnalyticsBinder>();
    DisposeIfResolved<IAnalyticsService>();
    DisposeIfResolved<Server::IServerSaveSyncService>();
    DisposeIfResolved<IPlatformAuthProvider, PlatformAuthProvider>();
    if (auto push = MainInstaller::TryResolve<ILocalPushNotificationService>(); push && *push)
        (*push)->Cleanup();
    DisposeIfResolved<IReviewPromptService, ReviewPromptService>();
    // Last, since the others may still stop their routines and ticks above: their hosts are scene
    // objects kept across loads, which would otherwise stay for the life of the app, a pair each start.
    DisposeIfResolved<Tavrik::Services::ICoroutineService>();
    DisposeIfResolved<Tavrik::Services::ITickService>();
}

} // namespace Quellmark::Core

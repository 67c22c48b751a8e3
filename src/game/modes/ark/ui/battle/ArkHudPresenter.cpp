/*
 * Drives the battle screen of an Ark run from opening to closing. Opening resolves the session
 * state, binds the bunker's bar and the controls, pushes the first values into the view and then
 * creates the popup controller; after that each tick renews the countdown. The session state may
 * be absent, in which case the stage number is 0 and no combat log starts.
 */
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/ui/PlayerHealthBarView.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/modes/ark/ui/battle/ArkTempCardPopupController.h"
#include "game/ui/kit/battle/CombatLogView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkHudPresenter> registrar;
} // namespace

void ArkHudPresenter::DescribeReferences(Engine::ReferenceList<ArkHudPresenter>& list)
{
    list.Optional("bunkerHealthBar", &ArkHudPresenter::_bunkerHealthBar);
    DescribeHudReferences(list);
}

// The constructors and the destructor are defined in this file because the header only declares
// ArkTempCardPopupController, and unique_ptr needs the full type to delete it.
ArkHudPresenter::ArkHudPresenter() = default;

// Copies the base and the view handle only; the session state and the popup controller belong to
// one opening, so a copy starts without them.
ArkHudPresenter::ArkHudPresenter(const ArkHudPresenter& other)
    : BattleHudBase(other)
    , _bunkerHealthBar(other._bunkerHealthBar)
{}

ArkHudPresenter::~ArkHudPresenter() = default;

void ArkHudPresenter::OnOpened()
{
    ResolveHud();
    // Must come before UpdateHud and InitializeControllers, which both read it.
    _sessionState = MainInstaller::ResolveOrNull<Contracts::IArkSessionState>();

    BindBunkerHealthBar();
    BindHudControls();
    OnUpdate(Links().Tick, {this, &ArkHudPresenter::OnTick});
    UpdateHud();
    InitializeControllers();
}

void ArkHudPresenter::BindBunkerHealthBar()
{
    if (!_bunkerHealthBar)
        return;
    _bunkerHealthBar->Bind(&Session().Player());
    _bunkerHealthBar->SetVisible(true);
    // The lambda keeps a handle and looks the view up again at the end, so a bar destroyed in the
    // meantime is left alone.
    AddBinding([bar = _bunkerHealthBar] {
        if (auto* view = bar.TryGet())
            view->Unbind();
    });
}

void ArkHudPresenter::UpdateHud()
{
    View().SetStage(ResolveStageNumber());
    View().SetTimeLimit(GetRemainingTime());
    View().SetSpeedStep(Links().GameTime->SpeedStepIndex().Value());
    View().SetBossHealthVisible(false);
}

void ArkHudPresenter::InitializeControllers()
{
    _tempCardPopupController = std::make_unique<ArkTempCardPopupController>(Links().Broker, Links().Ui);
    // Without an Ark run there are no cards to name, so no log is kept.
    if (_sessionState)
        StartCombatLog();
}

// Closing: the bindings of the open have ended by now; what is left is the controllers, the boss and
// the links.
void ArkHudPresenter::OnClosed()
{
    // The popup controller was built from the broker and UI links, so it goes before EndHud lets
    // the links go.
    CleanupControllers();
    EndHud();
    _sessionState.reset();
}

// The combat log ends with the HUD's own end.
void ArkHudPresenter::CleanupControllers()
{
    if (_tempCardPopupController)
        _tempCardPopupController->Dispose();
    _tempCardPopupController.reset();
}

// Both parts must match: when two bosses are alive, the death of the one not shown leaves the bar
// up.
bool ArkHudPresenter::EndsShownBoss(const EnemyDiedMessage& message) const
{
    return message.IsBoss && message.InstanceId == ShownBossInstanceId();
}

// Without a run, or with a stage of 0 or less, the answer is 0 and ToStageNumber is not asked.
std::int32_t ArkHudPresenter::ResolveStageNumber() const
{
    if (!_sessionState || _sessionState->CurrentStage() <= 0)
        return 0;
    return Contracts::ArkStageNumbers::ToStageNumber(_sessionState->CurrentStage());
}

float ArkHudPresenter::GetRemainingTime() const
{
    return Links().RemainingWaveTime();
}

void ArkHudPresenter::OnTick(float)
{
    View().SetTimeLimit(GetRemainingTime());
}

} // namespace Quellmark::Ui

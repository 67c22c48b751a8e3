/*
 * Starts the lock-break through one animator trigger and reports how long to wait for it; the two
 * are not linked, so the duration has to match the animation.
 */
#include "game/ui/lobby/stages/StageUnlockCellCinematicView.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TemplateClasses.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<StageUnlockCellCinematicView> registrar{"StageUnlockCellCinematicView"};

} // namespace

void StageUnlockCellCinematicView::DescribeReferences(Engine::ReferenceList<StageUnlockCellCinematicView>& list)
{
    list.Optional("lockBreakAnimator", &StageUnlockCellCinematicView::_lockBreakAnimator);
}

void StageUnlockCellCinematicView::PlayLockBreak()
{
    // Without an animator nothing plays, yet a caller that waits for the duration still pauses.
    if (_lockBreakAnimator)
        _lockBreakAnimator->SetTrigger(BreakTrigger);
}

float StageUnlockCellCinematicView::LockBreakDurationSeconds() const
{
    // A set value of -1 gives 0.
    return std::max(_lockBreakDurationSeconds, 0.0f);
}

} // namespace Quellmark::Ui

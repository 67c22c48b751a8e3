#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace Engine {
class Animator;
}

namespace Quellmark::Ui {

// The lock-break of a cell that opens: one trigger on the cell's animator, and how long the break
// lasts, so that whoever plays it can wait for it.
class StageUnlockCellCinematicView final : public Engine::TemplateBound<StageUnlockCellCinematicView>
{
public:
    static constexpr std::string_view BreakTrigger = "Break";
    static constexpr float DefaultLockBreakDurationSeconds = 2.5f;

    static void DescribeReferences(Engine::ReferenceList<StageUnlockCellCinematicView>& list);

    void PlayLockBreak();
    // Never below 0.
    float LockBreakDurationSeconds() const;
    void SetLockBreakDurationSeconds(float seconds) { _lockBreakDurationSeconds = seconds; }

private:
    Engine::Handle<Engine::Animator> _lockBreakAnimator;
    float _lockBreakDurationSeconds = DefaultLockBreakDurationSeconds;
};

} // namespace Quellmark::Ui

/*
 * Numbers the kinds of tutorial step and the dialog anchors, and lists their names for lookup by
 * Engine's enum helpers.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

// 3 is not used.
enum class TutorialStepType : std::int32_t
{
    Dialogue = 0,
    Highlight = 1,
    Pointer = 2,
    WaitSeconds = 4,
    WaitSignal = 5,
    // TutorialStepRunner does not perform this one: ExecuteAsync throws an ArgumentError for it.
    CompleteFlag = 6,
    HideOverlays = 7,
    SetActionBarSlot = 8,
    ForceGachaResults = 9,
    ForceMergeResult = 10,
    PauseWaveAt = 11,
    ResumeWave = 12,
    LockWaveAdvance = 13,
    UnlockWaveAdvance = 14,
    SpawnTutorialEnemy = 15,
    GrantMineral = 16,
    GuidedAction = 17,
    GrantGas = 18,
    WaitWorldTargetVisible = 19,
    ForceSkillGachaResult = 20,
    PlayUiAnimation = 21,
};
// A new step type needs its name in this list and a case in TutorialStepRunner::ExecuteAsync,
// which throws for a type it does not handle.
ENGINE_ENUM_NAMES(TutorialStepType, Dialogue, Highlight, Pointer, WaitSeconds, WaitSignal, CompleteFlag, HideOverlays,
                  SetActionBarSlot, ForceGachaResults, ForceMergeResult, PauseWaveAt, ResumeWave, LockWaveAdvance,
                  UnlockWaveAdvance, SpawnTutorialEnemy, GrantMineral, GuidedAction, GrantGas, WaitWorldTargetVisible,
                  ForceSkillGachaResult, PlayUiAnimation)

enum class TutorialDialogAnchor : std::int32_t
{
    Default = 0,
    Top = 1,
};
ENGINE_ENUM_NAMES(TutorialDialogAnchor, Default, Top)

} // namespace Quellmark

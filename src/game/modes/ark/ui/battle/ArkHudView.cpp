/*
 * Writes the stage number and the countdown into two optional labels, and leaves the timer's text
 * and colour to the face code shared by the battle HUDs.
 */
#include "game/modes/ark/ui/battle/ArkHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"

#include <string>

namespace Quellmark::Ui {

void ArkHudView::DescribeReferences(Engine::ReferenceList<ArkHudView>& list)
{
    list.Optional("stageText", &ArkHudView::_stageText);
    list.Optional("timeLimitText", &ArkHudView::_timeLimitText);
    DescribeHudReferences(list);
}

void ArkHudView::Awake()
{
    // Blanks whatever text the template carries, so none of it shows before the presenter sets
    // real values.
    ClearInitialLabels();
    BattleHudView::Awake();
}

void ArkHudView::ClearInitialLabels()
{
    SetPlainText(_stageText, "");
    SetPlainText(_timeLimitText, "");
}

void ArkHudView::SetStage(std::int32_t stageNumber)
{
    // The number is written as it comes: without a run the presenter passes 0 and the label reads
    // "STAGE 0".
    SetPlainText(_stageText, "STAGE " + std::to_string(stageNumber));
}

// An Ark stage's time limit has no boss wave to wait for.
void ArkHudView::SetTimeLimit(float remainingSeconds)
{
    BattleHudFace::ShowWaveTimer(_timeLimitText, remainingSeconds, false, _lastTimerSeconds);
}

Engine::Color ArkHudView::EvaluateTimerColor(float remainingSeconds)
{
    return BattleHudFace::TimerColor(remainingSeconds);
}

} // namespace Quellmark::Ui

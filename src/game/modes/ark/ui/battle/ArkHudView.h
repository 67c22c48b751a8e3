#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/battle/BattleHudView.h"

#include <cstdint>

namespace Engine::Ui {
class Label;
}

namespace Quellmark::Ui {

// The face of the Ark HUD: the stage number and the countdown of the stage's time limit over what
// every battle HUD shows (the speed icon, the boss bar, the pause and speed buttons). It shows what the
// Ark HUD hands it and holds no rules.
class ArkHudView final : public Engine::TemplateBound<ArkHudView, BattleHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkHudView> Declared{"Quellmark.Ui", "ArkHudView"};

    static void DescribeReferences(Engine::ReferenceList<ArkHudView>& list);

    // "STAGE 12"; the label is the same in every language.
    void SetStage(std::int32_t stageNumber);
    // The remaining time as mm:ss, whole seconds rounded up; white above four seconds, then blinking.
    void SetTimeLimit(float remainingSeconds);

    // White above the threshold; at and below it red and white by turns on the app's real-time clock,
    // which neither the battle's speed nor its pauses hold.
    static Engine::Color EvaluateTimerColor(float remainingSeconds);

    const Engine::Handle<Engine::Ui::Label>& StageText() const { return _stageText; }
    const Engine::Handle<Engine::Ui::Label>& TimeLimitText() const { return _timeLimitText; }

protected:
    void Awake() override;

private:
    void ClearInitialLabels();

    Engine::Handle<Engine::Ui::Label> _stageText;
    Engine::Handle<Engine::Ui::Label> _timeLimitText;
    std::int32_t _lastTimerSeconds = -1;
};

} // namespace Quellmark::Ui

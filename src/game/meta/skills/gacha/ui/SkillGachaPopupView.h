#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class SceneObject;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The skill gacha's face: the single and ten pull buttons, each with the ticket balance over its own
// price, the close and rates buttons, and the finish animation whose effect shows the best grade
// drawn. The finish clip raises its event at the reveal moment, which switches the pending grade's
// effect on.
class SkillGachaPopupView final : public Engine::TemplateBound<SkillGachaPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGachaPopupView> Declared{"Quellmark.Ui",
                                                                                     "SkillGachaPopupView"};
    static constexpr std::string_view FinishTrigger = "Finish";
    static constexpr std::string_view IdleTrigger = "Idle";
    // The finish clip's event at its reveal moment.
    static constexpr std::string_view RevealEvent = "ActivateFinishVFXByRarity";
    static constexpr std::string_view CostFormat = "{0} / {1}";
    static constexpr std::string_view InsufficientOwnedFormat = "<color=#FF3030>{0}</color> / {1}";

    static void DescribeReferences(Engine::ReferenceList<SkillGachaPopupView>& list);
    // The balance over the price, the balance red when it falls short.
    static std::string GetCostFormat(std::int32_t owned, std::int32_t cost);

    const Engine::Handle<Engine::Ui::Button>& SinglePullButton() const { return _singlePullButton; }
    const Engine::Handle<Engine::Ui::Button>& TenPullButton() const { return _tenPullButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Absent in a layout without the rates.
    const Engine::Handle<Engine::Ui::Button>& ProbabilityInfoButton() const { return _probabilityInfoButton; }

    void SetCounts(std::int32_t ownedSkill, std::int32_t singleCost, std::int32_t tenCost);
    // Switches every grade effect off and starts the finish clip; its reveal shows the grade's effect.
    void PlayFinishEffect(std::int32_t grade);
    // Shows the effect of that grade alone (the highest one for a higher grade); none below grade 1.
    void SetGradeEffect(std::int32_t grade);
    void ActivateFinishVFXByRarity();
    void ResetToIdle();

    std::int32_t PendingGrade() const { return _pendingGrade; }
    // The effects switched on, by index.
    std::vector<bool> GradeEffectsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnimationEvent(std::string_view name);

    Engine::Handle<Engine::Ui::Button> _singlePullButton;
    Engine::Handle<Engine::Ui::Button> _tenPullButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _probabilityInfoButton;
    Engine::Handle<Engine::Ui::Label> _singlePullCostText;
    Engine::Handle<Engine::Ui::Label> _tenPullCostText;
    Engine::Handle<Engine::Animator> _effectAnimator;
    // The parent of the six grade effects, grade 1 first.
    Engine::Handle<Engine::SceneObject> _gradeFinishEffects;
    std::int32_t _pendingGrade = 1;
};

} // namespace Quellmark::Ui

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Label;
}
namespace Quellmark {
class CurrencyIconView;
struct RewardItem;
} // namespace Quellmark

namespace Quellmark::Ui {

// One rung of the Ark stage rewards: the stage that pays it, the reward, and a dim until it is reached.
class ArkStageRewardSlotView final : public Engine::TemplateBound<ArkStageRewardSlotView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkStageRewardSlotView> Declared{"Quellmark.Ui",
                                                                                        "ArkStageRewardSlotView"};
    static void DescribeReferences(Engine::ReferenceList<ArkStageRewardSlotView>& list);

    void Bind(std::string stageText, const RewardItem& reward, bool cleared);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Label> _stageText;
    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::SceneObject> _lockedDim;
};

} // namespace Quellmark::Ui

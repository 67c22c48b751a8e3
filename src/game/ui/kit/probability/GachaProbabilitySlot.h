#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/probability/GachaProbabilityData.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;
class SpriteHandleScope;

// One row of a probability list: the outcome's icon and name, its chance with two decimals (yellow
// when boosted), and the frame of its grade behind it when it has one. A row that has a tap callback
// takes taps. A row whose outcome is a reward with an amount (a board's slot) shows it on the universal
// reward icon, `rewardIcon`, which the list's owner fills, in place of the picture by address.
class GachaProbabilitySlot final : public Engine::TemplateBound<GachaProbabilitySlot>
{
public:
    static constexpr float GradeFrameLabelIndent = 160;
    // A grade's frame draws its borders this much larger than its sprite's own pixels say.
    static constexpr float GradeFramePixelsPerUnitMultiplier = 0.55f;

    static void DescribeReferences(Engine::ReferenceList<GachaProbabilitySlot>& list);
    // "12.50%", or the same in yellow when boosted.
    static std::string FormatProbability(float probability, bool isBoosted);

    void Setup(const GachaProbabilitySlotData& data, Engine::Callback<void(int)> onClick, int index);
    Engine::Task<> PlaySlideInFromRightAsync(float offsetX, float delay, float duration);
    void SnapToRest();

    const Engine::Handle<Engine::Ui::Label>& ProbabilityText() const { return _probabilityText; }
    const Engine::Handle<Engine::Ui::Label>& LabelText() const { return _labelText; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    const Engine::Handle<Engine::Ui::Image>& BackgroundImage() const { return _backgroundImage; }
    const Engine::Handle<CurrencyIconView>& RewardIcon() const { return _rewardIcon; }
    Engine::Handle<Engine::Ui::CanvasGroup> CanvasGroup();

protected:
    void OnDestroy() override;

private:
    void OnClicked();
    void ApplyGradeFrame(const std::optional<TraitGrade>& grade);

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Label> _labelText;
    Engine::Handle<Engine::Ui::Label> _probabilityText;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::SceneObject> _gradeFrames;
    std::vector<std::shared_ptr<Engine::Sprite>> _gradeFrameSprites;
    bool _gradeFramesRead = false;
    float _labelRest = -1;
    Engine::Callback<void(int)> _onClick;
    int _index = 0;
    std::uint32_t _iconGeneration = 0;
    std::shared_ptr<SpriteHandleScope> _sprites;
    Engine::Handle<Engine::Ui::CanvasGroup> _cachedCanvasGroup;
};

} // namespace Quellmark

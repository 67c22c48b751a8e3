#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/RewardItem.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One entry of a random box: its icon in the frame of its rarity, what one draw gives and its chance.
class RandomBoxEntryCellView final : public Engine::TemplateBound<RandomBoxEntryCellView>
{
public:
    static constexpr std::string_view ProbabilityFormat = "0.00";

    static void DescribeReferences(Engine::ReferenceList<RandomBoxEntryCellView>& list);

    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetRarity(RewardRarity rarity);
    void SetProbability(float percent);
    // An empty text hides the amount.
    void SetAmountText(std::string text);
    // The button is wired once; later calls only replace the action.
    void SetClickListener(Engine::Callback<void()> action);
    void RemoveListeners();

protected:
    void OnDestroy() override;

private:
    void OnClicked();

    Engine::Handle<Engine::Ui::RectTransform> _rarityFrames;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _probabilityText;
    Engine::Handle<Engine::Ui::Label> _amountText;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Callback<void()> _clicked;
    bool _isClickWired = false;
};

// Shows the frame of a rarity among the frames below `frames`, one a rarity in order; none for a
// rarity past the list.
void ShowRarityFrame(const Engine::Handle<Engine::Ui::RectTransform>& frames, RewardRarity rarity);

} // namespace Quellmark::Ui

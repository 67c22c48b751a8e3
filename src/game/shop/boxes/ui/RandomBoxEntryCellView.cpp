/*
 * Fills one cell of a random box's entry grid. The setters write straight to the parts bound by
 * name in DescribeReferences, and a click reaches the stored action through OnClicked. The button
 * stays bound to the cell itself, so a reused cell can change its action without touching the
 * button.
 */
#include "game/shop/boxes/ui/RandomBoxEntryCellView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<RandomBoxEntryCellView> registrar{"RandomBoxEntryCellView"};

} // namespace

void ShowRarityFrame(const Engine::Handle<Engine::Ui::RectTransform>& frames, RewardRarity rarity)
{
    if (!frames)
        return;
    const auto& owner = frames->Owner();
    // The rarity's numeric value is the child index: value 2 shows the third child and hides the
    // others. The order of the frames in the template must therefore follow the enum.
    const auto shown = static_cast<std::size_t>(rarity);
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (auto child = owner.Child(i))
            child->SetActive(i == shown);
}

void RandomBoxEntryCellView::DescribeReferences(Engine::ReferenceList<RandomBoxEntryCellView>& list)
{
    list.Required("rarityFrames", &RandomBoxEntryCellView::_rarityFrames);
    list.Required("iconImage", &RandomBoxEntryCellView::_iconImage);
    list.Required("probabilityText", &RandomBoxEntryCellView::_probabilityText);
    list.Required("amountText", &RandomBoxEntryCellView::_amountText);
    list.Required("button", &RandomBoxEntryCellView::_button);
}

void RandomBoxEntryCellView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // Read before the move, which leaves `sprite` null. Without a sprite the image is disabled.
    const bool hasSprite = sprite != nullptr;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(hasSprite);
}

void RandomBoxEntryCellView::SetRarity(RewardRarity rarity)
{
    ShowRarityFrame(_rarityFrames, rarity);
}

void RandomBoxEntryCellView::SetProbability(float percent)
{
    // The value is already a percentage and is not scaled here: 12.5 reads "12.50%", while 0.125
    // would round to a fraction of one percent.
    _probabilityText->SetText(Engine::FormatArg(percent).ToString(ProbabilityFormat) + "%");
}

void RandomBoxEntryCellView::SetAmountText(std::string text)
{
    _amountText->Owner().SetActive(!text.empty());
    SetPlainText(_amountText, std::move(text));
}

void RandomBoxEntryCellView::SetClickListener(Engine::Callback<void()> action)
{
    _clicked = std::move(action);
    if (_isClickWired)
        return;
    ButtonBinding::Bind(_button, {this, &RandomBoxEntryCellView::OnClicked});
    _isClickWired = true;
}

void RandomBoxEntryCellView::RemoveListeners()
{
    // Unbinding names the same object and method as the binding did. Clearing the flag lets the
    // next SetClickListener wire the button again, and a second call here finds nothing to unbind.
    if (_isClickWired)
        ButtonBinding::Unbind(_button, {this, &RandomBoxEntryCellView::OnClicked});
    _isClickWired = false;
    _clicked = {};
}

void RandomBoxEntryCellView::OnDestroy()
{
    RemoveListeners();
}

void RandomBoxEntryCellView::OnClicked()
{
    // A copy: the action may show another box, which hands this cell a new one.
    auto action = _clicked;
    if (action)
        action();
}

} // namespace Quellmark::Ui

/*
 * Shows a rarity as a text in a matching frame. Awake collects the frames from the samples, and
 * SetRarity then picks one by the rarity's number, sets the text and rebuilds the layout, in that
 * order, so that the rebuild sees the new text.
 */
#include "game/ui/kit/RarityLabelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RarityLabelView> registrar{"RarityLabelView"};

} // namespace

void RarityLabelView::DescribeReferences(Engine::ReferenceList<RarityLabelView>& list)
{
    list.Required("frameImage", &RarityLabelView::_frameImage);
    list.Required("rarityText", &RarityLabelView::_rarityText);
    list.Optional("frameSamples", &RarityLabelView::_frameSamples);
}

void RarityLabelView::Awake()
{
    _rectTransform = Owner().GetComponent<Engine::Ui::RectTransform>();
    // Without samples, frames given through SetRarityFrames are kept; with them, the list is
    // replaced.
    if (!_frameSamples)
        return;
    // The frames are the sprites of the hidden images under the samples, Normal first.
    _rarityFrames = SampleSprites::Take(_frameSamples);
}

void RarityLabelView::SetRarity(RewardRarity rarity, std::string label)
{
    ApplyFrame(rarity);
    SetPlainText(_rarityText, std::move(label));
    // The frame sizes itself to the text.
    if (_rectTransform)
        Engine::Ui::UiLayout::Rebuild(*_rectTransform);
}

void RarityLabelView::SetVisible(bool visible)
{
    Owner().SetActive(visible);
}

void RarityLabelView::ApplyFrame(RewardRarity rarity)
{
    // With no frames at all the image stays as it is, neither changed nor disabled.
    if (!_frameImage || _rarityFrames.empty())
        return;
    const auto index = static_cast<std::int64_t>(rarity);
    std::shared_ptr<Engine::Sprite> sprite;
    // With three frames, rarity 2 takes the last one, while 3 finds none and the frame image is
    // switched off.
    if (index >= 0 && index < static_cast<std::int64_t>(_rarityFrames.size()))
        sprite = _rarityFrames[static_cast<std::size_t>(index)];
    _frameImage->SetEnabled(sprite != nullptr);
    if (sprite)
        _frameImage->SetSprite(std::move(sprite));
}

} // namespace Quellmark

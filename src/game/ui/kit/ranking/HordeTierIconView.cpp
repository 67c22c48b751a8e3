/*
 * Turns a tier into a badge picture and a tap on the badge into an event. The sprites are taken
 * once from the template's samples, and the tier's numeric value picks one by position, so the
 * order of the samples must follow the enum.
 */
#include "game/ui/kit/ranking/HordeTierIconView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeTierIconView> registrar{"HordeTierIconView"};
} // namespace

void HordeTierIconView::DescribeReferences(Engine::ReferenceList<HordeTierIconView>& list)
{
    list.Optional("tierImage", &HordeTierIconView::_tierImage);
    list.Optional("button", &HordeTierIconView::_button);
    list.Optional("tierSprites", &HordeTierIconView::_tierSpriteSamples);
}

void HordeTierIconView::Awake()
{
    TakeSprites();
    ButtonBinding::Bind(_button, {this, &HordeTierIconView::OnButtonClicked});
}

void HordeTierIconView::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &HordeTierIconView::OnButtonClicked});
    _clicked.Clear();
}

// Reached from both Awake and SetTier, so a tier set before Awake still finds its sprites. The
// flag is set even without samples; the sprite list then stays empty and no badge shows.
void HordeTierIconView::TakeSprites()
{
    if (_spritesTaken)
        return;
    _spritesTaken = true;
    if (_tierSpriteSamples)
        _tierSprites = SampleSprites::Take(_tierSpriteSamples);
}

void HordeTierIconView::SetTier(HordeTier tier)
{
    _tier = tier;
    if (!_tierImage)
        return;
    TakeSprites();
    const auto index = static_cast<std::int32_t>(tier);
    // With five sprites, values 0 to 4 can show and 5 hides the badge. None is ruled out by name,
    // whatever its number, and an empty sprite hides the badge too.
    const bool shown = tier != HordeTier::None && index >= 0 &&
                       index < static_cast<std::int32_t>(_tierSprites.size()) && _tierSprites[index];
    if (shown)
        _tierImage->SetSprite(_tierSprites[index]);
    _tierImage->SetEnabled(shown);
}

void HordeTierIconView::OnButtonClicked()
{
    _clicked.Invoke();
}

} // namespace Quellmark::Ui

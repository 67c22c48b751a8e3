/*
 * Sets the closing notice's text and then moves its content upward, a step that is skipped when
 * the layout has no content rect.
 */
#include "game/meta/skills/gacha/ui/SkillGachaFinalTxt.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"

#include <cmath>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillGachaFinalTxt> registrar{"SkillGachaFinalTxt"};

} // namespace

void SkillGachaFinalTxt::DescribeReferences(Engine::ReferenceList<SkillGachaFinalTxt>& list)
{
    list.Optional("text", &SkillGachaFinalTxt::_text);
    list.Optional("contentRect", &SkillGachaFinalTxt::_contentRect);
}

void SkillGachaFinalTxt::Setup(std::string text)
{
    SetPlainText(_text, std::move(text));
    if (!_contentRect || std::fabs(PullUp) < 1e-4f)
        return;
    // The shift is relative to the current position: content at Y -40 lands at -24, and a second
    // Setup would add another 16.
    const auto at = _contentRect->AnchoredPosition();
    _contentRect->SetAnchoredPosition({at.X, at.Y + PullUp});
}

} // namespace Quellmark::Ui

/*
 * Puts one string into a label bound from the template; the label is optional, so Setup may hand
 * an empty handle to SetPlainText.
 */
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityTxt.h"

#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillGachaProbabilityTxt> registrar{"SkillGachaProbabilityTxt"};

} // namespace

void SkillGachaProbabilityTxt::DescribeReferences(Engine::ReferenceList<SkillGachaProbabilityTxt>& list)
{
    list.Optional("text", &SkillGachaProbabilityTxt::_text);
}

void SkillGachaProbabilityTxt::Setup(std::string text)
{
    SetPlainText(_text, std::move(text));
}

} // namespace Quellmark::Ui

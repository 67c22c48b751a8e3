/*
 * Registers the branch icon view as a template class, ties its three image references to their
 * template names and swaps the icon's sprite.
 */
#include "game/meta/research/ui/SkillResearchBranchIconView.h"

#include "engine/ui/Image.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillResearchBranchIconView> registrar{"SkillResearchBranchIconView"};

} // namespace

void SkillResearchBranchIconView::DescribeReferences(Engine::ReferenceList<SkillResearchBranchIconView>& list)
{
    list.Optional("iconImage", &SkillResearchBranchIconView::_iconImage);
    list.Optional("borderGlow", &SkillResearchBranchIconView::_borderGlow);
    list.Optional("lineUpGlow", &SkillResearchBranchIconView::_lineUpGlow);
}

void SkillResearchBranchIconView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // A null sprite is ignored, so the image keeps whatever it showed before.
    if (_iconImage && sprite)
        _iconImage->SetSprite(std::move(sprite));
}

} // namespace Quellmark::Ui

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
}

namespace Quellmark::Ui {

// The foot of a research column: the branch's icon, the glow of its border and the glow of the line
// that rises from it into the branch's first node.
class SkillResearchBranchIconView final : public Engine::TemplateBound<SkillResearchBranchIconView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkillResearchBranchIconView>& list);

    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);

    const Engine::Handle<Engine::Ui::Image>& BorderGlow() const { return _borderGlow; }
    const Engine::Handle<Engine::Ui::Image>& LineUpGlow() const { return _lineUpGlow; }

private:
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _borderGlow;
    Engine::Handle<Engine::Ui::Image> _lineUpGlow;
};

} // namespace Quellmark::Ui

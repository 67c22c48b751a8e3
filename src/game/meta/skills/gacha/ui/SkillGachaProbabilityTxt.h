#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark::Ui {

// One line of the skill gacha's rates: a chance in a group, or the notice under the groups.
class SkillGachaProbabilityTxt final : public Engine::TemplateBound<SkillGachaProbabilityTxt>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkillGachaProbabilityTxt>& list);

    void Setup(std::string text);

private:
    Engine::Handle<Engine::Ui::Label> _text;
};

} // namespace Quellmark::Ui

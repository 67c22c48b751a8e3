#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The notice under the skill gacha's rates. Its content is pulled up toward the last group, over the
// gap that the list leaves between its rows.
class SkillGachaFinalTxt final : public Engine::TemplateBound<SkillGachaFinalTxt>
{
public:
    static constexpr float PullUp = 16;

    static void DescribeReferences(Engine::ReferenceList<SkillGachaFinalTxt>& list);

    void Setup(std::string text);

private:
    Engine::Handle<Engine::Ui::Label> _text;
    Engine::Handle<Engine::Ui::RectTransform> _contentRect;
};

} // namespace Quellmark::Ui

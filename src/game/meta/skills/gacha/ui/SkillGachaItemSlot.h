#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// One item of a skill gacha rates group: its icon and its name, either of which may be missing.
class SkillGachaItemSlot final : public Engine::TemplateBound<SkillGachaItemSlot>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkillGachaItemSlot>& list);

    void Setup(std::string iconAddress, std::string name);

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    std::shared_ptr<SpriteHandleScope> _iconHandle;
    std::uint32_t _iconGeneration = 0;
};

} // namespace Quellmark::Ui

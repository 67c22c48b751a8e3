#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/battle/units/UnitSubSkillDetailData.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The sub-skill bubble: name and detail in a box above the anchor (or left of it), kept inside the
// canvas, with its tail on the anchor. Positions are canvas units.
class UnitSubSkillDetailPopupView final : public Engine::TemplateBound<UnitSubSkillDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitSubSkillDetailPopupView> Declared{
        "Quellmark.Ui", "UnitSubSkillDetailPopupView"};

    static void DescribeReferences(Engine::ReferenceList<UnitSubSkillDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& DimBackground() const { return _dimBackground; }
    void Bind(const std::string& skillName, const std::string& description);
    void PlaceAt(Engine::Vector2 anchor, ESubSkillPopupPlacement placement);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _dimBackground;
    Engine::Handle<Engine::Ui::RectTransform> _bubbleBox;
    Engine::Handle<Engine::Ui::RectTransform> _bubbleTail;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::RectTransform> _canvasRect;
    float _gap = 16;
    float _edgePadding = 24;
    float _minDescriptionHeight = 60;
};

} // namespace Quellmark::Ui

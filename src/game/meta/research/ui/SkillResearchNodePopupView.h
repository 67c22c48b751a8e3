#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class LocalizedTextView;
}

namespace Quellmark::Ui {

// One research node: its icon, name and description, and the research button with the points it costs
// against the points left; an acquired node shows the researched dim and takes no tap.
class SkillResearchNodePopupView final : public Engine::TemplateBound<SkillResearchNodePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchNodePopupView> Declared{
        "Quellmark.Ui", "SkillResearchNodePopupView"};
    static constexpr std::string_view InsufficientPointColor = "#FF3B30";

    static void DescribeReferences(Engine::ReferenceList<SkillResearchNodePopupView>& list);
    // "12/15" with the points left red while they fall short.
    static std::string FormatCost(std::int32_t remainingPoints, std::int32_t requiredPoints);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const Engine::Handle<Engine::Ui::Button>& ResearchButton() const { return _researchButton; }

    void SetContent(std::string title, std::string description);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetResearchState(bool isAcquired, std::int32_t remainingPoints, std::int32_t requiredPoints, bool isBulk);

private:
    Engine::Handle<Engine::Ui::Label> _titleLabel;
    Engine::Handle<Engine::Ui::Label> _descriptionLabel;
    Engine::Handle<Engine::Ui::Image> _icon;
    Engine::Handle<Engine::Ui::Button> _researchButton;
    Engine::Handle<LocalizedTextView> _buttonLabel;
    Engine::Handle<Engine::Ui::Label> _costLabel;
    Engine::Handle<Engine::SceneObject> _researchedDim;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui

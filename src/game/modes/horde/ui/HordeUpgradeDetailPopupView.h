#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The face of the Horde upgrade's detail: its name, what it does, its level now, the summed effect
// and the top level. A tap on the dim around it closes it.
class HordeUpgradeDetailPopupView final : public Engine::TemplateBound<HordeUpgradeDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeUpgradeDetailPopupView> Declared{
        "Quellmark.Ui", "HordeUpgradeDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<HordeUpgradeDetailPopupView>& list);

    // The dim of the popup's frame.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Label>& ValueText() const { return _valueText; }
    const Engine::Handle<Engine::Ui::Label>& CurrentLevelText() const { return _currentLevelText; }
    const Engine::Handle<Engine::Ui::Label>& MaxLevelText() const { return _maxLevelText; }

    void SetTitle(std::string text);
    void SetDescription(std::string text);
    void SetLevels(std::string currentLevel, std::string value, std::string maxLevel);

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Label> _currentLevelText;
    Engine::Handle<Engine::Ui::Label> _valueText;
    Engine::Handle<Engine::Ui::Label> _maxLevelText;
};

} // namespace Quellmark::Ui

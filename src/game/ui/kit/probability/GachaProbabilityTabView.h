#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// A tab of a probability list: its label and its selected and unselected looks.
class GachaProbabilityTabView final : public Engine::TemplateBound<GachaProbabilityTabView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<GachaProbabilityTabView>& list);

    // Replaces the tap's callback, so a reused tab never calls twice.
    void SetData(std::string label, bool selected, Engine::Callback<void()> onClick);
    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

protected:
    void OnDestroy() override;

private:
    void OnClicked();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Label> _label;
    Engine::Handle<Engine::SceneObject> _selectedOverlay;
    Engine::Handle<Engine::SceneObject> _unselectedOverlay;
    Engine::Callback<void()> _onClick;
    bool _selected = false;
};

} // namespace Quellmark

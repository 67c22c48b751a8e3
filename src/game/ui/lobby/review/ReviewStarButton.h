#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// One star of the review prompt: its place among the five, and a filled or an empty face.
class ReviewStarButton final : public Engine::TemplateBound<ReviewStarButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ReviewStarButton>& list);

    // Takes the star's place and what a tap tells, and shows it empty.
    void Initialize(std::int32_t index, Engine::Callback<void(std::int32_t)> onSelected);
    // Filled when the selection reaches this star.
    void SetFill(std::int32_t selectedIndex);
    void Cleanup();

    std::int32_t Index() const { return _index; }
    bool IsFilled() const;
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

private:
    void OnClicked();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _filledImage;
    Engine::Handle<Engine::SceneObject> _emptyImage;
    std::int32_t _index = 0;
    Engine::Callback<void(std::int32_t)> _onSelected;
};

} // namespace Quellmark::Ui

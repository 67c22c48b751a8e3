/*
 * Draws one star as filled or empty and reports taps on it. Initialize has to come first, since it
 * gives the place that SetFill compares with and the callback that a tap runs; Cleanup unbinds the
 * button and drops the callback.
 */
#include "game/ui/lobby/review/ReviewStarButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<ReviewStarButton> registrar{"ReviewStarButton"};

} // namespace

void ReviewStarButton::DescribeReferences(Engine::ReferenceList<ReviewStarButton>& list)
{
    list.Optional("button", &ReviewStarButton::_button);
    list.Optional("filledImage", &ReviewStarButton::_filledImage);
    list.Optional("emptyImage", &ReviewStarButton::_emptyImage);
}

void ReviewStarButton::Initialize(std::int32_t index, Engine::Callback<void(std::int32_t)> onSelected)
{
    _index = index;
    _onSelected = std::move(onSelected);
    ButtonBinding::Bind(_button, {this, &ReviewStarButton::OnClicked});
    // -1 lies below every place from 0 up, so the star starts empty.
    SetFill(-1);
}

void ReviewStarButton::SetFill(std::int32_t selectedIndex)
{
    // With 2 selected, the stars at 0, 1 and 2 are filled and those at 3 and 4 are empty.
    const bool filled = selectedIndex >= _index;
    if (_filledImage)
        _filledImage->SetActive(filled);
    if (_emptyImage)
        _emptyImage->SetActive(!filled);
}

bool ReviewStarButton::IsFilled() const
{
    return _filledImage && _filledImage->IsActiveSelf();
}

void ReviewStarButton::Cleanup()
{
    ButtonBinding::Unbind(_button, {this, &ReviewStarButton::OnClicked});
    _onSelected = {};
}

void ReviewStarButton::OnClicked()
{
    // Runs a copy, because the call may lead to Cleanup, which empties the member.
    auto selected = _onSelected;
    if (selected)
        selected(_index);
}

} // namespace Quellmark::Ui

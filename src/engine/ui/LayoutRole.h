#pragma once

namespace Engine::Ui {

// What the layout reads a component as, by Component::LayoutRole; set by each part's own constructor.
enum LayoutRole : unsigned char
{
    LayoutRoleNone = 0,
    LayoutRoleRect,
    LayoutRoleLinearGroup,
    LayoutRoleGridGroup,
    LayoutRoleOptions,
    LayoutRoleFitter,
    LayoutRoleGraphic,
};

} // namespace Engine::Ui

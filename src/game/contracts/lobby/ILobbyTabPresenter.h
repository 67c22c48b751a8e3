#pragma once

namespace Quellmark::Contracts {

// The content of one lobby tab. The lobby initializes the tab each time it becomes the shown tab and
// cleans it up each time it stops being shown; a clean-up of a tab already cleaned up does nothing.
class ILobbyTabPresenter
{
public:
    virtual ~ILobbyTabPresenter() = default;

    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
};

} // namespace Quellmark::Contracts

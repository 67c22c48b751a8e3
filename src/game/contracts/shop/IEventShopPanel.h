#pragma once

#include "engine/core/Callback.h"

namespace Quellmark::Contracts {

// The event shop's panel, the second sub-tab of the shop tab: started and stopped with the tab,
// refreshed each time its sub-tab is shown, and asking to go back to the shop sub-tab by CloseRequested.
class IEventShopPanel
{
public:
    virtual ~IEventShopPanel() = default;

    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    virtual void Refresh() = 0;
    virtual Engine::CallbackList<void()>& CloseRequested() = 0;
};

} // namespace Quellmark::Contracts

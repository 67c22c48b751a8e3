#pragma once

#include "framework/statechart/IState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavrik::StatechartMachine::Internal {

// The activity of one visit of a wait state, or a sub-activity split from another. It announces its
// completion once, when it and every sub-activity are completed; a forced completion announces nothing.
// Activities are shared: the one completing stays alive through the move that its completion starts,
// even when that move replaces it.
class WaitActivity final : public IWaitActivity, public std::enable_shared_from_this<WaitActivity>
{
public:
    explicit WaitActivity(Engine::Callback<void(std::uint32_t)> onComplete);

    std::uint32_t Id() const override { return _id; }
    bool Complete() override;
    std::shared_ptr<IWaitActivity> Split() override;

    bool IsCompleted() const { return _completed && AreInnerCompleted(); }
    void ForceComplete();

private:
    void ProcessComplete(std::uint32_t id);
    void InvokeCompleted();
    bool AreInnerCompleted() const;

    std::uint32_t _id;
    Engine::Callback<void(std::uint32_t)> _onComplete;
    std::vector<std::shared_ptr<WaitActivity>> _innerActivities;
    bool _completed = false;
};

} // namespace Tavrik::StatechartMachine::Internal

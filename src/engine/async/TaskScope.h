#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
struct FrameLink;
class PromiseBase;
} // namespace Detail

// Holds every task frame that started while it was the current scope, so that they can all be dropped
// at once: a restart to the title drops the waiting tasks before the services they use are destroyed.
// Dropping destroys each waiting frame (its locals are destroyed, its code never runs again) and marks
// its task cancelled without waking anyone; a frame that is running at that moment is destroyed at
// its next wait. Destroying a scope drops it. The frame loop owns one and makes it current for its
// whole life; without one, frames join a process-wide scope.
class TaskScope final
{
public:
    // Makes a scope current until the guard goes; guards nest.
    class Use final
    {
    public:
        explicit Use(TaskScope& scope);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        TaskScope* _scope;
    };

    TaskScope() = default;
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // The scope of the innermost live guard, or the process-wide one.
    static TaskScope& Current();

    void DropAll();
    // Frames that have started and not yet ended.
    std::size_t Count() const { return _frames.size(); }

private:
    friend class Detail::PromiseBase;
    void Add(const std::shared_ptr<Detail::FrameLink>& link);
    void Remove(Detail::FrameLink& link);

    std::vector<std::shared_ptr<Detail::FrameLink>> _frames;
};

} // namespace Engine

#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"

#include <memory>
#include <vector>

namespace Tavrik::Services {

// Hands out a set of tasks in the order in which they finish.
class AssetLoaderUtils final
{
public:
    // Result k completes, with the finished task itself, when the k-th input to finish has finished,
    // however it ended: a failed input takes its slot like one that succeeded, and the caller awaits the
    // task it gets for the value or the failure. Inputs already finished take the first slots in order.
    template <typename T>
    static std::vector<Engine::Task<Engine::Task<T>>> Interleaved(std::vector<Engine::Task<T>> tasks)
    {
        auto buckets = std::make_shared<std::vector<Engine::CompletionSource<Engine::Task<T>>>>(tasks.size());
        auto counter = std::make_shared<int>(-1);
        std::vector<Engine::Task<Engine::Task<T>>> results;
        results.reserve(tasks.size());
        for (const auto& bucket : *buckets)
            results.push_back(bucket.Task());
        for (auto& task : tasks)
            Forward<T>(task, buckets, counter);
        return results;
    }

private:
    template <typename T>
    static Engine::Task<> Forward(Engine::Task<T> task,
                                  std::shared_ptr<std::vector<Engine::CompletionSource<Engine::Task<T>>>> buckets,
                                  std::shared_ptr<int> counter)
    {
        try
        {
            co_await task;
        }
        catch (...)
        {
            // The slot carries the failed task; its awaiter sees the failure.
        }
        (*buckets)[static_cast<std::size_t>(++*counter)].TrySetResult(task);
    }
};

} // namespace Tavrik::Services

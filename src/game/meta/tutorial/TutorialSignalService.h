#pragma once

#include "engine/async/CompletionSource.h"
#include "game/contracts/ITutorialSignalService.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quellmark {

// Keeps the steps that wait for each signal name and remembers, once, a name published while nobody
// waited. Names are case-sensitive. A publish runs every waiter's callback first, then ends every
// wait, so that each callback has run before any waiting code goes on.
class TutorialSignalService final : public Contracts::ITutorialSignalService
{
public:
    Engine::Task<> WaitForSignalAsync(std::string_view signal) override;
    Engine::Task<> WaitForSignalAsync(std::string_view signal, Engine::Callback<void()> onPublished) override;
    void Publish(std::string_view signal) override;
    bool TryConsumePending(std::string_view signal) override;
    // Forgets every remembered publication.
    void ClearPending();

private:
    struct Waiter
    {
        Engine::CompletionSource<> Source;
        Engine::Callback<void()> OnPublishedSync;
    };

    static void RunCallback(const Engine::Callback<void()>& callback);

    std::map<std::string, std::vector<Waiter>, std::less<>> _waiters;
    std::set<std::string, std::less<>> _pending;
};

} // namespace Quellmark

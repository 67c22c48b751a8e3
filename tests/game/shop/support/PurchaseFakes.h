#pragma once

#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/BatchLog.h"
#include "game/server/IServerSaveSyncService.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Testing {

// Keeps every grant, in order, and notes it as the write "grant" in the batch log when it has one; a
// grant may be made to throw.
class RecordingGranter final : public Quellmark::IRewardGranter
{
public:
    std::vector<Quellmark::RewardAmounts> Granted;
    bool Throws = false;
    BatchLog* Batches = nullptr;

    void Grant(Quellmark::StageRewardType type, std::int32_t amount) override
    {
        if (Throws)
            throw std::runtime_error("granter down");
        Keep({{type, amount}});
    }
    void GrantAll(const Quellmark::RewardAmounts& rewards) override { Keep(rewards); }

    // The sum of one currency over every grant.
    std::int32_t Total(Quellmark::StageRewardType type) const
    {
        std::int32_t total = 0;
        for (const auto& grant : Granted)
            if (auto found = grant.find(type); found != grant.end())
                total += found->second;
        return total;
    }

private:
    void Keep(const Quellmark::RewardAmounts& rewards)
    {
        Granted.push_back(rewards);
        if (Batches)
            Batches->Note("grant");
    }
};

// Counts the batches and the saves made inside one.
class CountingGate final : public Quellmark::IDataPersistGate
{
public:
    int Opened = 0;
    int Open = 0;

    Quellmark::BatchScope BeginBatch() override
    {
        ++Opened;
        ++Open;
        return Quellmark::BatchScope(this);
    }
    void Flush() override {}

protected:
    void EndBatch() override { --Open; }
};

// Answers each durable save with the next scripted answer (true when none is left); an answer may
// throw. `OnSave` runs at each durable save.
class ScriptedSync final : public Quellmark::Server::IServerSaveSyncService
{
public:
    enum class Answer
    {
        Stored,
        NotStored,
        Throws,
    };
    std::deque<Answer> Answers;
    int Saves = 0;
    std::function<void()> OnSave;
    bool Unreadable = false;

    Engine::Task<Quellmark::Server::ServerLoadResult> LoadAllAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::Server::ServerLoadResult{};
    }
    void MarkDirty(Tavrik::Services::TypeKey) override {}
    Engine::Task<> UploadInitialAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<> FlushAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>>, bool, bool,
                                          Engine::CancellationToken) override
    {
        ++Saves;
        if (OnSave)
            OnSave();
        Answer answer = Answers.empty() ? Answer::Stored : Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        if (answer == Answer::Throws)
            throw std::runtime_error("server gone");
        co_return answer == Answer::Stored;
    }
    Engine::Task<bool> FlushBeforeQuitAsync(double) override { co_return true; }
    bool HasUnreadableTables() const override { return Unreadable; }
    void Stop() override {}
    void Resume() override {}
    void Dispose() override {}
};

} // namespace Testing

#pragma once

#include <vector>

namespace Tavrik::DataExtensions {

// What a batch asks of each observable it holds: fall silent, and later say once what changed.
class IBatchable
{
public:
    virtual void SuppressNotifications() = 0;
    virtual void ResumeNotifications() = 0;

protected:
    ~IBatchable() = default;
};

// Holds the notifications of its members back until it ends. Each member falls silent as it is added;
// when the batch ends, each is resumed in the order added, and a field then notifies once with its value
// from before the batch, a collection re-announcing what it holds. Suspension is a flag: a member in two
// batches is resumed by whichever ends first.
//
//     {
//         auto batch = gold.BeginBatch();
//         batch.Add(gems);
//         gold.SetValue(gold.Value() + 10);
//         gems.SetValue(gems.Value() - 1);
//     } // observers hear of both here
//
// The members must outlive the batch. A failure of an observer while the batch ends leaves it open, with
// the members not yet reached still silent; Dispose() passes it on and may be called again to resume the
// rest, while the destructor writes it to the log.
class ObservableBatch final
{
public:
    ObservableBatch() = default;
    ObservableBatch(ObservableBatch&& other) noexcept;
    ObservableBatch& operator=(ObservableBatch&&) = delete;
    ObservableBatch(const ObservableBatch&) = delete;
    ObservableBatch& operator=(const ObservableBatch&) = delete;
    ~ObservableBatch();

    // Throws ObjectDisposedError once the batch has ended.
    void Add(IBatchable& observable);
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<IBatchable*> _observables;
    bool _disposed = false;
};

} // namespace Tavrik::DataExtensions

#pragma once

#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/support/RecordStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// The save store's write batches as a test sees them. Each outermost batch has a number, from 1, and
// every save of the store, and every write that a fake notes, is told with the batch it fell in (0 for
// none): two writes of one batch land together or not at all, two of different batches can be cut
// apart by a quit between them.
class BatchLog final : public Quellmark::IDataPersistGate
{
public:
    explicit BatchLog(const RecordStore& store)
        : _store(store)
    {}

    // The outermost batch open now, 0 when none is.
    int Current() const { return _depth > 0 ? _opened : 0; }

    // A write of a fake that never reaches the store, such as a grant, told under its own name.
    void Note(std::string what)
    {
        CatchUp();
        _writes.push_back({std::move(what), Current()});
    }

    // The batch that the last write of `what` (a record's simple name, or a noted write) fell in: 0 when
    // it was made outside any batch, -1 when it was never made.
    int BatchOf(std::string_view what) const
    {
        CatchUp();
        for (auto write = _writes.rbegin(); write != _writes.rend(); ++write)
            if (write->What == what)
                return write->Batch;
        return -1;
    }

    // How many writes have been told so far: a mark to look back from.
    std::size_t Mark() const
    {
        CatchUp();
        return _writes.size();
    }

    // The batches of the writes of `what` told since `mark`, in order.
    std::vector<int> BatchesSince(std::size_t mark, std::string_view what) const
    {
        CatchUp();
        std::vector<int> batches;
        for (std::size_t i = mark; i < _writes.size(); ++i)
            if (_writes[i].What == what)
                batches.push_back(_writes[i].Batch);
        return batches;
    }

    Quellmark::BatchScope BeginBatch() override
    {
        CatchUp();
        if (_depth++ == 0)
            ++_opened;
        return Quellmark::BatchScope(this);
    }
    void Flush() override {}

protected:
    void EndBatch() override
    {
        CatchUp();
        if (_depth > 0)
            --_depth;
    }

private:
    struct Write
    {
        std::string What;
        int Batch = 0;
    };

    // The store's saves since the last look all fell in the batch open then: batches open and close only
    // here, and each of those calls looks first.
    void CatchUp() const
    {
        for (; _seen < _store.Saved.size(); ++_seen)
            _writes.push_back({_store.Saved[_seen], Current()});
    }

    const RecordStore& _store;
    mutable std::vector<Write> _writes;
    mutable std::size_t _seen = 0;
    int _depth = 0;
    int _opened = 0;
};

} // namespace Testing

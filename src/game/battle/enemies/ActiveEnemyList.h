#pragma once

#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

class EnemyFacade;

// The spawner's list of active enemies, which counts its changes: a join, a leave, a clear. What was
// worked out from the list holds for as long as the count is the one it was worked out at, which is
// told without walking the list. The list is read as it stands and changed only through these calls.
class ActiveEnemyList final
{
public:
    using Enemy = Engine::Handle<EnemyFacade>;
    using Items = std::vector<Enemy>;
    using const_iterator = Items::const_iterator;

    operator const Items&() const { return _items; }
    const Items& All() const { return _items; }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const Enemy& operator[](std::size_t at) const { return _items[at]; }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    void push_back(const Enemy& enemy)
    {
        _items.push_back(enemy);
        ++_changes;
    }
    const_iterator erase(const_iterator at)
    {
        ++_changes;
        return _items.erase(at);
    }
    void clear()
    {
        _items.clear();
        ++_changes;
    }
    // How many times the list has changed.
    std::uint64_t Changes() const { return _changes; }

private:
    Items _items;
    std::uint64_t _changes = 0;
};

} // namespace Quellmark

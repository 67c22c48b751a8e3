#pragma once

#include "engine/core/Callback.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quellmark {

// One node of the red-dot tree: a leaf holds the count its feature wrote, an inner node the sum of its
// children, computed when read and kept until something below it changes. A muted node reads 0 and
// adds nothing to its ancestors, while the leaves below it keep their counts. Only the service makes,
// links and destroys nodes; everyone else speaks in paths.
class RedDotNode final
{
public:
    using Subscriber = Engine::Callback<void(std::int32_t)>;

    RedDotNode(std::string path, RedDotNode* parent);
    RedDotNode(const RedDotNode&) = delete;
    RedDotNode& operator=(const RedDotNode&) = delete;

    const std::string& Path() const { return _path; }
    RedDotNode* Parent() const { return _parent; }
    std::span<RedDotNode* const> Children() const { return _children; }
    bool IsLeaf() const { return _children.empty(); }
    bool IsMuted() const { return _muted; }
    std::int32_t Value();

    void AddChild(RedDotNode& child);
    void RemoveChild(const RedDotNode& child);
    // False when the value was already there; a negative one is stored as 0.
    bool SetLeafValue(std::int32_t value);
    bool SetMuted(bool muted);
    // This node and each ancestor up to the top: the sum is stale, and whoever listens hears the new one.
    void MarkDirtyAndNotifyUpward();
    void Notify(std::int32_t value);

    void AddSubscriber(Subscriber subscriber);
    void RemoveSubscriber(const Subscriber& subscriber);
    void ClearSubscribers() { _callbacks.clear(); }

private:
    std::string _path;
    RedDotNode* _parent;
    std::vector<RedDotNode*> _children;
    std::vector<Subscriber> _callbacks;
    std::int32_t _leafValue = 0;
    std::int32_t _cachedValue = 0;
    bool _dirty = false;
    bool _muted = false;
};

} // namespace Quellmark

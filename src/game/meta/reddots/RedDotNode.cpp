#include "game/meta/reddots/RedDotNode.h"

#include <algorithm>

namespace Quellmark {

RedDotNode::RedDotNode(std::string path, RedDotNode* parent)
    : _path(std::move(path))
    , _parent(parent)
{}

std::int32_t RedDotNode::Value()
{
    if (_muted)
        return 0;
    if (IsLeaf())
        return _leafValue;
    if (!_dirty)
        return _cachedValue;
    _dirty = false;
    // A plain 32-bit sum that wraps like the counts it adds, without undefined overflow.
    std::uint32_t sum = 0;
    for (RedDotNode* child : _children)
        sum += static_cast<std::uint32_t>(child->Value());
    _cachedValue = static_cast<std::int32_t>(sum);
    return _cachedValue;
}

void RedDotNode::AddChild(RedDotNode& child)
{
    _children.push_back(&child);
    MarkDirtyAndNotifyUpward();
}

void RedDotNode::RemoveChild(const RedDotNode& child)
{
    std::erase(_children, &child);
    MarkDirtyAndNotifyUpward();
}

bool RedDotNode::SetLeafValue(std::int32_t value)
{
    const std::int32_t clamped = std::max(value, 0);
    if (clamped == _leafValue)
        return false;
    _leafValue = clamped;
    return true;
}

bool RedDotNode::SetMuted(bool muted)
{
    if (muted == _muted)
        return false;
    _muted = muted;
    return true;
}

void RedDotNode::MarkDirtyAndNotifyUpward()
{
    for (RedDotNode* node = this; node; node = node->_parent)
    {
        node->_dirty = true;
        if (!node->_callbacks.empty())
            node->Notify(node->Value());
    }
}

void RedDotNode::Notify(std::int32_t value)
{
    // The count is taken once: a subscriber added in this pass waits for the next, and one removed may
    // make the next one miss it.
    const std::size_t count = _callbacks.size();
    for (std::size_t i = 0; i < count && i < _callbacks.size(); ++i)
    {
        const Subscriber subscriber = _callbacks[i];
        if (subscriber.IsAlive())
            subscriber(value);
    }
}

void RedDotNode::AddSubscriber(Subscriber subscriber)
{
    _callbacks.push_back(std::move(subscriber));
}

void RedDotNode::RemoveSubscriber(const Subscriber& subscriber)
{
    auto found = std::find(_callbacks.begin(), _callbacks.end(), subscriber);
    if (found != _callbacks.end())
        _callbacks.erase(found);
}

} // namespace Quellmark

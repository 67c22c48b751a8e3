/*
 * Keeps the red-dot tree as a map from full path to owned node, with raw pointers linking parents
 * and children. Registering a path builds its missing ancestors; writing a leaf or muting a node
 * tells that node's listeners first, then marks its ancestors stale and tells theirs, so counts
 * travel upward. Writes to an unknown path do nothing and reads give 0, so paths are registered
 * before use.
 */
#include "game/meta/reddots/RedDotService.h"

#include "game/meta/reddots/RedDotNode.h"

#include <vector>

namespace Quellmark {

namespace {

constexpr std::size_t InitialCapacity = 64;

} // namespace

RedDotService::RedDotService()
{
    _nodes.reserve(InitialCapacity);
    Create(std::string(Contracts::RedDotPaths::Root), nullptr);
}

RedDotService::~RedDotService() = default;

RedDotNode* RedDotService::Find(const std::string& path) const
{
    auto found = _nodes.find(path);
    return found != _nodes.end() ? found->second.get() : nullptr;
}

bool RedDotService::HasNode(const std::string& path) const
{
    return Find(path) != nullptr;
}

// Stores the node without adding it to the parent's children; the callers here pass a null parent,
// for top nodes.
RedDotNode& RedDotService::Create(const std::string& path, RedDotNode* parent)
{
    auto node = std::make_unique<RedDotNode>(path, parent);
    RedDotNode& created = *node;
    _nodes.emplace(path, std::move(node));
    return created;
}

void RedDotService::RegisterNode(const std::string& path)
{
    if (Find(path))
        return;
    // Empty segments count: "a//b" has three, the middle one empty.
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (std::size_t end = path.find(SeparatorArray[0]); end != std::string::npos;
         start = end + 1, end = path.find(SeparatorArray[0], start))
        segments.push_back(path.substr(start, end - start));
    segments.push_back(path.substr(start));

    // For "a/b/c" the prefix grows from "a" to "a/b" to "a/b/c", and each missing step is created.
    // An unknown first segment starts a tree of its own, whose counts do not reach the root.
    std::string prefix = segments.front();
    RedDotNode* parent = Find(prefix);
    if (!parent)
        parent = &Create(prefix, nullptr);
    for (std::size_t i = 1; i < segments.size(); ++i)
    {
        prefix += SeparatorString;
        prefix += segments[i];
        RedDotNode* node = Find(prefix);
        if (!node)
        {
            // Linked before it is stored, so that the parent's listeners already hear of it.
            auto owned = std::make_unique<RedDotNode>(prefix, parent);
            node = owned.get();
            parent->AddChild(*node);
            _nodes.emplace(prefix, std::move(owned));
        }
        parent = node;
    }
}

void RedDotService::UnregisterNode(const std::string& path)
{
    RedDotNode* node = Find(path);
    if (!node)
        return;
    if (path == Contracts::RedDotPaths::Root)
    {
        _nodes.clear();
        return;
    }
    // Detached first, so that the ancestors recompute without this branch while its nodes still
    // exist.
    if (RedDotNode* parent = node->Parent())
        parent->RemoveChild(*node);
    RemoveSubtree(*node);
}

void RedDotService::RemoveSubtree(RedDotNode& node)
{
    const std::vector<RedDotNode*> children(node.Children().begin(), node.Children().end());
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        RemoveSubtree(**child);
    _nodes.erase(node.Path());
}

void RedDotService::SetLeafValue(const std::string& path, std::int32_t value)
{
    RedDotNode* node = Find(path);
    // Unknown paths, inner nodes and unchanged values stop here: writing -2 over 0 is clamped to 0
    // and notifies nobody.
    if (!node || !node->IsLeaf() || !node->SetLeafValue(value))
        return;
    node->Notify(node->Value());
    if (RedDotNode* parent = node->Parent())
        parent->MarkDirtyAndNotifyUpward();
}

void RedDotService::SetNodeMuted(const std::string& path, bool muted)
{
    RedDotNode* node = Find(path);
    if (!node || !node->SetMuted(muted))
        return;
    // With leaves of 2 and 3 below, muting takes this node from 5 to 0 and unmuting brings 5 back,
    // as the leaves kept their counts.
    node->Notify(node->Value());
    if (RedDotNode* parent = node->Parent())
        parent->MarkDirtyAndNotifyUpward();
}

std::int32_t RedDotService::GetValue(const std::string& path) const
{
    RedDotNode* node = Find(path);
    return node ? node->Value() : 0;
}

void RedDotService::Subscribe(const std::string& path, Engine::Callback<void(std::int32_t)> callback)
{
    // The callback is not called with the current value on subscribing; a subscriber that needs it
    // reads GetValue.
    if (RedDotNode* node = Find(path))
        node->AddSubscriber(std::move(callback));
}

void RedDotService::Unsubscribe(const std::string& path, const Engine::Callback<void(std::int32_t)>& callback)
{
    if (RedDotNode* node = Find(path))
        node->RemoveSubscriber(callback);
}

void RedDotService::Clear()
{
    // Subscriptions go along with the nodes and only the root comes back, so paths and listeners
    // have to be registered again.
    for (auto& [path, node] : _nodes)
        node->ClearSubscribers();
    _nodes.clear();
    Create(std::string(Contracts::RedDotPaths::Root), nullptr);
}

} // namespace Quellmark

#pragma once

#include "game/contracts/IRedDotService.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quellmark {

class RedDotNode;

// The red-dot tree of the whole app, keyed by full "/"-separated path. Sums are lazy: a change marks
// the path up to the top stale and recomputes only the nodes that someone listens to. A subscription
// needs its node to exist; one made earlier is dropped, never kept for later. Nothing is saved: each
// feature writes its leaves again from its own records.
class RedDotService final : public Contracts::IRedDotService
{
public:
    // The separator that paths are split at, and the one they are joined with.
    static constexpr std::array<char, 1> SeparatorArray = {Contracts::RedDotPaths::Separator};
    static constexpr std::string_view SeparatorString = "/";

    RedDotService();
    ~RedDotService() override;

    void RegisterNode(const std::string& path) override;
    void UnregisterNode(const std::string& path) override;
    void SetLeafValue(const std::string& path, std::int32_t value) override;
    void SetNodeMuted(const std::string& path, bool muted) override;
    std::int32_t GetValue(const std::string& path) const override;
    void Subscribe(const std::string& path, Engine::Callback<void(std::int32_t)> callback) override;
    void Unsubscribe(const std::string& path, const Engine::Callback<void(std::int32_t)>& callback) override;
    void Clear() override;

    bool HasNode(const std::string& path) const;

private:
    RedDotNode* Find(const std::string& path) const;
    RedDotNode& Create(const std::string& path, RedDotNode* parent);
    void RemoveSubtree(RedDotNode& node);

    std::unordered_map<std::string, std::unique_ptr<RedDotNode>> _nodes;
};

} // namespace Quellmark

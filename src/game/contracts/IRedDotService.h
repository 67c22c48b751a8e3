#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {

// The tree through which features ask for the player's attention: each leaf holds a count, each node
// above reads the sum of its children, and badges subscribe to one path.
class IRedDotService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRedDotService> Declared{"Quellmark.Contracts",
                                                                                "IRedDotService"};

    virtual ~IRedDotService() = default;

    // Makes sure the node and all its ancestors exist.
    virtual void RegisterNode(const std::string& path) = 0;
    virtual void UnregisterNode(const std::string& path) = 0;
    // An unregistered path is ignored.
    virtual void SetLeafValue(const std::string& path, std::int32_t value) = 0;
    virtual void SetNodeMuted(const std::string& path, bool muted) = 0;
    // 0 for a path that is not in the tree.
    virtual std::int32_t GetValue(const std::string& path) const = 0;
    virtual void Subscribe(const std::string& path, Engine::Callback<void(std::int32_t)> callback) = 0;
    virtual void Unsubscribe(const std::string& path, const Engine::Callback<void(std::int32_t)>& callback) = 0;
    virtual void Clear() = 0;
};

// The red-dot paths that writers and badges share.
namespace RedDotPaths {

inline constexpr std::string_view Root = "Root";
inline constexpr std::string_view Lobby_WaveMilestone = "Root/Lobby/WaveMilestone";
inline constexpr std::string_view Lobby_StageChange = "Root/Lobby/StageChange";

// The leaf of a newly unlocked stage; the id is part of the last segment.
inline std::string Lobby_StageChange_Stage(std::int32_t stageId)
{
    return "Root/Lobby/StageChange/Stage" + std::to_string(stageId);
}

inline constexpr std::string_view SkillTabEnhance = "Root/Lobby/SkillTab/Enhance";

// The new mark of one collected skill.
inline std::string SkillTabNewLeaf(std::int32_t skillConfigId)
{
    return "Root/Lobby/SkillTabNew/" + std::to_string(skillConfigId);
}

// Whether one unit can be enhanced now.
inline std::string UnitTabEnhanceLeaf(std::int32_t unitConfigId)
{
    return "Root/Lobby/UnitTab/Enhance/" + std::to_string(unitConfigId);
}

// The new mark of one acquired unit.
inline std::string UnitTabNewLeaf(std::int32_t unitConfigId)
{
    return "Root/Lobby/UnitTabNew/" + std::to_string(unitConfigId);
}

} // namespace RedDotPaths

} // namespace Quellmark::Contracts

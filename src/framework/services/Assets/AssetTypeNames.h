/*
 * Gives engine asset kinds and common id types the declared names that TypeKey reports, by
 * specializing DeclaredType for each. Forward declarations are enough here, so including this
 * header pulls in no engine asset headers. A specialization must be visible before the first use
 * that would instantiate DeclaredType for its type, so code that makes a TypeKey of one of these
 * types includes this header first.
 */
#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine {
class AudioClip;
class Scene;
class Template;
struct Sprite;
} // namespace Engine

// The names by which the asset lists and the asset resolver know the engine's asset kinds and the
// usual id types.
template <>
struct Tavrik::Services::DeclaredType<Engine::Sprite>
{
    static constexpr TypeDeclaration<Engine::Sprite> Value{"Engine", "Sprite"};
};
template <>
struct Tavrik::Services::DeclaredType<Engine::AudioClip>
{
    static constexpr TypeDeclaration<Engine::AudioClip> Value{"Engine", "AudioClip"};
};
template <>
struct Tavrik::Services::DeclaredType<Engine::Template>
{
    static constexpr TypeDeclaration<Engine::Template> Value{"Engine", "Template"};
};
template <>
struct Tavrik::Services::DeclaredType<Engine::Scene>
{
    static constexpr TypeDeclaration<Engine::Scene> Value{"Engine", "Scene"};
};
template <>
struct Tavrik::Services::DeclaredType<std::int32_t>
{
    static constexpr TypeDeclaration<std::int32_t> Value{"Core", "Int32"};
};
template <>
struct Tavrik::Services::DeclaredType<std::string>
{
    static constexpr TypeDeclaration<std::string> Value{"Core", "String"};
};
namespace Engine {
class JsonValue;
}
template <>
struct Tavrik::Services::DeclaredType<Engine::JsonValue>
{
    static constexpr TypeDeclaration<Engine::JsonValue> Value{"Engine", "JsonValue"};
};

#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrik::DataExtensions {

class RegisteredType;

// Something that lets go of what it holds when told to; engine objects that are one are told so
// before they are destroyed.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The validity of engine objects, component look-ups, the disposal of engine objects and the display
// text of a type.
class ObjectExtensions final
{
public:
    enum class ObjectDisposeResult : std::int32_t
    {
        None = 0,
        Pooled = 1,
        Destroyed = 2,
    };

    // The engine's scene of the objects that are kept across scene loads.
    static constexpr std::string_view PersistentSceneName = Engine::SceneManager::BootSceneName;

    // An engine object is valid until it is destroyed; a plain pointer while it is not null.
    template <typename T>
    static bool IsValid(const Engine::Handle<T>& object)
    {
        return object.IsAlive();
    }
    template <typename T>
    static bool IsValid(const T* object)
    {
        return object != nullptr;
    }
    template <typename T>
    static bool IsValid(const std::shared_ptr<T>& object)
    {
        return object != nullptr;
    }

    template <typename T>
    static Engine::Handle<T> GetValid(const Engine::Handle<T>& object)
    {
        return IsValid(object) ? object : Engine::Handle<T>();
    }
    template <typename T>
    static std::optional<Engine::Handle<T>> TryGetValid(const Engine::Handle<T>& object)
    {
        if (auto valid = GetValid(object))
            return valid;
        return std::nullopt;
    }

    template <typename T>
    static Engine::Handle<T> GetOrAddComponent(Engine::SceneObject& object)
    {
        if (auto component = object.GetComponent<T>())
            return component;
        return object.AddComponent<T>();
    }
    // The component of the type that `componentType` names, added when the object has none.
    static Engine::Handle<Engine::Component> GetOrAddComponent(Engine::SceneObject& object,
                                                               const RegisteredType& componentType);
    template <typename T>
    static bool HasComponent(Engine::SceneObject& object)
    {
        return static_cast<bool>(object.GetComponent<T>());
    }
    static bool HasComponent(Engine::SceneObject& object, const RegisteredType& componentType);

    // Whether the object lives in the scene of objects kept across scene loads.
    static bool IsPersistent(const Engine::SceneObject& object);

    // Destroys a valid scene object; forceDestroy changes nothing.
    static ObjectDisposeResult Dispose(const Engine::Handle<Engine::SceneObject>& object, bool forceDestroy = false);
    // A scene object as above; a component is told to dispose when it is IDisposable, then destroyed.
    static ObjectDisposeResult Dispose(const Engine::Handle<Engine::Object>& object, bool forceDestroy = false);

    // "Name", "Box`1<Coin> (Game.Items)": the simple name, the arguments' simple names (recursively) and
    // the namespace when there is one. Cached per type.
    static const std::string& GetDisplayString(const RegisteredType& type);
    // The type named by an assembly, one blank and a full name; null when there is none. Throws
    // ArgumentError for a text without a blank.
    static const RegisteredType* GetTypeFromString(std::string_view assemblyAndFullName);
};

} // namespace Tavrik::DataExtensions

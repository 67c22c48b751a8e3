/*
 * Finds or adds components through a registered type, ends the life of engine objects, and turns
 * types into text and back. Disposal of a general object sorts out what it is at run time and
 * hands scene objects to the narrower overload. Display texts are built once per type and then
 * served from a cache shared by the whole process.
 */
#include "framework/data/ObjectExtensions.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "framework/data/TypeRegistry.h"

#include <unordered_map>

namespace Tavrik::DataExtensions {

namespace {

// Keyed by the address of the type, so a registered type must stay where it is. References to the
// strings stay valid as the map grows, which lets GetDisplayString return them.
std::unordered_map<const RegisteredType*, std::string> Cache;

// Recurses through the arguments, giving text such as Map<Key, List<Coin>>; namespaces are left to
// GetDisplayString, so just the outermost type shows one.
std::string ArgumentPart(const RegisteredType& type)
{
    std::string text = type.Name();
    if (type.IsConstructedGeneric() && !type.Arguments().empty())
    {
        text += "<";
        for (std::size_t i = 0; i < type.Arguments().size(); ++i)
            text += (i ? ", " : "") + ArgumentPart(*type.Arguments()[i]);
        text += ">";
    }
    return text;
}

bool IsBlank(std::string_view text)
{
    // Empty text counts as blank too, as nothing is found in it.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

Engine::Handle<Engine::Component> ObjectExtensions::GetOrAddComponent(Engine::SceneObject& object,
                                                                      const RegisteredType& componentType)
{
    if (auto component = componentType.FindComponent(object))
        return component;
    return componentType.AddComponent(object);
}

bool ObjectExtensions::HasComponent(Engine::SceneObject& object, const RegisteredType& componentType)
{
    return static_cast<bool>(componentType.FindComponent(object));
}

bool ObjectExtensions::IsPersistent(const Engine::SceneObject& object)
{
    // An object that belongs to no scene is not persistent.
    const Engine::Scene* scene = object.OwningScene();
    return scene && scene->Name() == PersistentSceneName;
}

ObjectExtensions::ObjectDisposeResult ObjectExtensions::Dispose(const Engine::Handle<Engine::SceneObject>& object, bool)
{
    if (!IsValid(object))
        return ObjectDisposeResult::None;
    object->Destroy();
    return ObjectDisposeResult::Destroyed;
}

ObjectExtensions::ObjectDisposeResult ObjectExtensions::Dispose(const Engine::Handle<Engine::Object>& object, bool)
{
    if (!IsValid(object))
        return ObjectDisposeResult::None;
    // The handle built here has the exact type of the other overload, so this call does not
    // recurse into itself.
    if (auto* sceneObject = dynamic_cast<Engine::SceneObject*>(object.Get()))
        return Dispose(Engine::Handle<Engine::SceneObject>(sceneObject), false);
    // Must come before Destroy, while the object can still let go of what it holds.
    if (auto* disposable = dynamic_cast<IDisposable*>(object.Get()))
        disposable->Dispose();
    // Disposing may have destroyed it already.
    if (!IsValid(object))
        return ObjectDisposeResult::Destroyed;
    if (auto* component = dynamic_cast<Engine::Component*>(object.Get()))
        component->Destroy();
    return ObjectDisposeResult::Destroyed;
}

const std::string& ObjectExtensions::GetDisplayString(const RegisteredType& type)
{
    if (auto found = Cache.find(&type); found != Cache.end())
        return found->second;
    std::string text = ArgumentPart(type);
    if (!IsBlank(type.Namespace()))
        text += " (" + type.Namespace() + ")";
    return Cache.emplace(&type, std::move(text)).first->second;
}

const RegisteredType* ObjectExtensions::GetTypeFromString(std::string_view assemblyAndFullName)
{
    return TypeRegistry::Shared().FindInAssembly(assemblyAndFullName);
}

} // namespace Tavrik::DataExtensions

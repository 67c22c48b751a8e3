#pragma once

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/data/AssetSerialization.h"
#include "framework/data/ObjectExtensions.h"
#include "framework/data/TypeRegistry.h"

#include <string>

namespace Tavrik::DataExtensions {

// A reference to a registered type T, or to a type derived from it, that survives in stored assets: it
// keeps the type's full name and assembly and finds the type again after it is read back. A name that
// no longer finds a type reads as T.
template <typename T>
class SerializableType final : public ISerializationHooks
{
public:
    SerializableType() = default;
    explicit SerializableType(const RegisteredType* type) { SetValue(type); }

    const std::string& AssemblyName() const { return _assemblyName; }
    const std::string& ClassName() const { return _className; }

    // The type, or T when none is set.
    const RegisteredType& Value() const { return _value ? *_value : Of(); }
    // Any type is kept as the value; the stored names follow it only when it is T or derives from it,
    // and name T otherwise, so that an unrelated type reads as T after a reload.
    void SetValue(const RegisteredType* type)
    {
        _value = type;
        const RegisteredType& named = type && type->IsSameOrDerivedFrom(Of()) ? *type : Of();
        _assemblyName = named.Assembly();
        _className = named.FullName();
    }

    bool Equals(const SerializableType& other) const { return &Value() == &other.Value(); }
    bool Equals(const RegisteredType& type) const { return &Value() == &type; }
    friend bool operator==(const SerializableType& a, const SerializableType& b) { return a.Equals(b); }
    std::size_t Hash() const { return std::hash<const void*>{}(&Value()); }
    std::string ToString() const { return ObjectExtensions::GetDisplayString(Value()); }

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override
    {
        try
        {
            if (_assemblyName.empty() || _className.empty())
                SetValue(nullptr);
            else
                SetValue(TypeRegistry::Shared().FindByName(_className + ", " + _assemblyName));
        }
        catch (const std::exception& error)
        {
            Engine::Log::Error("{}", error.what());
        }
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_className", _className);
        v("_assemblyName", _assemblyName);
    }

private:
    static const RegisteredType& Of()
    {
        const RegisteredType* type = TypeRegistry::Shared().Find<T>();
        if (!type)
            throw Engine::InvalidOperationError("A stored type reference names a type that is not registered.");
        return *type;
    }

    std::string _className;
    std::string _assemblyName;
    const RegisteredType* _value = nullptr;
};

} // namespace Tavrik::DataExtensions

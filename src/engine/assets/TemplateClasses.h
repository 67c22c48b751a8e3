#pragma once

#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One reference that a class lists: the id it binds to and how it is bound and remapped.
struct TemplateReference
{
    std::string Name;
    bool Required = true;
    // False when `target` lacks the component the reference holds.
    std::function<bool(Component& owner, SceneObject& target)> Bind;
    std::function<void(Component& owner, const CloneMap& map)> Remap;
};

// A whole number or a text that a class takes from its template: an attribute of the root that names the
// class, or of an <Include> of that template, sets it before the object wakes; without one the member keeps
// its own default.
struct TemplateClassValue
{
    std::string Name;
    std::function<void(Component& owner, int value)> Set;
    // In place of Set for a text member: the attribute's text as written.
    std::function<void(Component& owner, std::string_view text)> SetText;
};

// A class that a template's root names with view= or presenter=: how to add it, and its references.
struct TemplateClass
{
    std::string Name;
    std::function<Handle<Component>(SceneObject& object)> Add;
    std::vector<TemplateReference> References;
    std::vector<TemplateClassValue> Values;
    // The classes that a root naming this one must name too (a presenter's view), by their names.
    std::vector<std::string> Needs;

    const TemplateReference* FindReference(std::string_view name) const;
    const TemplateClassValue* FindValue(std::string_view name) const;
};

// What a class fills in its static DescribeReferences: each handle member once, with the id that
// binds it. A handle to a component binds to that component on the element with the id; a handle to a
// SceneObject binds to the element's object.
template <typename T>
class ReferenceList final
{
public:
    template <typename U>
    void Required(std::string name, Handle<U> T::* member)
    {
        Add(std::move(name), true, member);
    }
    template <typename U>
    void Optional(std::string name, Handle<U> T::* member)
    {
        Add(std::move(name), false, member);
    }

    // A whole-number member that the template may set, by the attribute `name`.
    void Value(std::string name, int T::* member)
    {
        _values.push_back(
            {std::move(name), [member](Component& owner, int value) { static_cast<T&>(owner).*member = value; }, {}});
    }

    // A text member that the template may set, by the attribute `name`, to the attribute's text as written.
    void Value(std::string name, std::string T::* member)
    {
        TemplateClassValue value;
        value.Name = std::move(name);
        value.SetText = [member](Component& owner, std::string_view text) {
            static_cast<T&>(owner).*member = std::string(text);
        };
        _values.push_back(std::move(value));
    }

    std::vector<TemplateReference> Take() { return std::move(_references); }
    std::vector<TemplateClassValue> TakeValues() { return std::move(_values); }

private:
    template <typename U>
    void Add(std::string name, bool required, Handle<U> T::* member)
    {
        TemplateReference reference;
        reference.Name = std::move(name);
        reference.Required = required;
        reference.Bind = [member](Component& owner, SceneObject& target) {
            auto& self = static_cast<T&>(owner);
            if constexpr (std::same_as<U, SceneObject>)
                self.*member = Handle<SceneObject>(&target);
            else
            {
                auto found = target.GetComponent<U>();
                if (!found)
                    return false;
                self.*member = found;
            }
            return true;
        };
        reference.Remap = [member](Component& owner, const CloneMap& map) {
            auto& self = static_cast<T&>(owner);
            self.*member = map.Remap(self.*member);
        };
        _references.push_back(std::move(reference));
    }

    std::vector<TemplateReference> _references;
    std::vector<TemplateClassValue> _values;
};

// The references that T lists, made once.
template <typename T>
const std::vector<TemplateReference>& ListedReferencesOf()
{
    static const std::vector<TemplateReference> references = [] {
        ReferenceList<T> list;
        if constexpr (requires { T::DescribeReferences(list); })
            T::DescribeReferences(list);
        return list.Take();
    }();
    return references;
}

// The values that T lists, made once.
template <typename T>
const std::vector<TemplateClassValue>& ListedValuesOf()
{
    static const std::vector<TemplateClassValue> values = [] {
        ReferenceList<T> list;
        if constexpr (requires { T::DescribeReferences(list); })
            T::DescribeReferences(list);
        return list.TakeValues();
    }();
    return values;
}

// Points the references that `self` lists at the copies when its object is cloned.
template <typename T>
void RemapListedReferences(T& self, const CloneMap& map)
{
    for (const auto& reference : ListedReferencesOf<T>())
        reference.Remap(self, map);
}

// A base for views and presenters whose references are all listed in DescribeReferences: cloning
// remaps them without a hand-written RemapReferences.
//
//     class RewardPopupView final : public TemplateBound<RewardPopupView>
//     {
//     public:
//         static void DescribeReferences(ReferenceList<RewardPopupView>& list)
//         {
//             list.Required("confirmButton", &RewardPopupView::_confirmButton);
//         }
//     private:
//         Handle<Button> _confirmButton;
//     };
template <typename Derived, typename Base = Component>
class TemplateBound : public Base
{
protected:
    using Base::Base;

    void RemapReferences(const CloneMap& map) override
    {
        Base::RemapReferences(map);
        RemapListedReferences(static_cast<Derived&>(*this), map);
    }
};

// The classes that templates may name, by the name they are registered under.
class TemplateClasses final
{
public:
    // Throws DuplicateKeyError for a name already registered.
    template <typename T>
        requires std::derived_from<T, Component> && std::default_initializable<T>
    static void Register(std::string name, std::vector<std::string> needs = {})
    {
        TemplateClass type;
        type.Name = std::move(name);
        type.Add = [](SceneObject& object) { return Handle<Component>(object.AddComponent<T>()); };
        type.References = ListedReferencesOf<T>();
        type.Values = ListedValuesOf<T>();
        type.Needs = std::move(needs);
        RegisterClass(std::move(type));
    }
    static void RegisterClass(TemplateClass type);
    static const TemplateClass* Find(std::string_view name);
};

// Registers a class as its file is loaded, in one line of its own .cpp, so that no list elsewhere
// names it:
//
//     const Engine::TemplateClassRegistrar<StageSelectCellView> registrar{"StageSelectCellView"};
//
// The game's libraries are linked whole, so that every such line runs before main.
template <typename T>
class TemplateClassRegistrar final
{
public:
    explicit TemplateClassRegistrar(std::string name) { TemplateClasses::Register<T>(std::move(name)); }
};

} // namespace Engine

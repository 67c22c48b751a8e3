/*
 * Checks helpers for type names, instance creation, member lookup, sorted insertion and scene
 * objects. Registered describes a few small types by hand in the process-wide registry, and the
 * tests compare what the helpers find with the references it returned. The later tests run in a
 * scene fixture, where removal takes two steps: Dispose reports an object as destroyed, and
 * DestroyDoomed then takes it away. Handles are therefore checked for emptiness after the second
 * step, while a component's state must be read before it.
 */
#include "framework/data/EngineObjectExtensions.h"
#include "framework/data/ObjectExtensions.h"
#include "framework/data/ReflectionExtensions.h"
#include "framework/data/SortedListExtensions.h"
#include "framework/data/TypeRegistry.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tavrik::DataExtensions;
using Engine::Handle;
using Engine::SceneObject;
using Tavrik::Services::TypeDeclaration;

struct Coin
{
    static constexpr TypeDeclaration<Coin> Declared{"Game.Items", "Coin"};
    // The default 7 differs from a zeroed int, so reading it back shows that the constructor
    // really ran.
    int Value = 7;
};

// Registered as a value type without a constructor, so creating one fails because there is nothing
// to call, unlike Broken, whose constructor is called and throws.
struct Slot
{
    static constexpr TypeDeclaration<Slot> Declared{"Game.Items", "Slot"};
};

struct Plain
{
    static constexpr TypeDeclaration<Plain> Declared{"", "Plain"};
};

class Item
{
public:
    static constexpr TypeDeclaration<Item> Declared{"Game.Items", "Item"};
    virtual ~Item() = default;
    int Weight = 1;
};

// Derives with a second base first, so that the item part does not start at the object's address.
class Tag
{
public:
    virtual ~Tag() = default;
    int Colour = 3;
};

class Sword final : public Tag, public Item
{
public:
    static constexpr TypeDeclaration<Sword> Declared{"Game.Items", "Sword"};
    // Overrides the inherited weight of 1. Reading 12 through a pointer to Item shows that this
    // constructor ran and that the pointer was moved to the Item part, which lies behind Tag.
    Sword() { Weight = 12; }
};

class Relic final
{
public:
    static constexpr TypeDeclaration<Relic> Declared{"Game.Items", "Relic"};
    // std::make_shared cannot reach a private constructor, so this member calls new itself and
    // wraps the result.
    static std::shared_ptr<Relic> Make() { return std::shared_ptr<Relic>(new Relic()); }

private:
    Relic() = default;
};

struct Broken
{
    static constexpr TypeDeclaration<Broken> Declared{"Game.Items", "Broken"};
    Broken() { throw Engine::InvalidOperationError("no"); }
};

class Marker final : public Engine::Component
{
public:
    static constexpr TypeDeclaration<Marker> Declared{"Game.Items", "Marker"};
};

class Closer final : public Engine::Component, public IDisposable
{
public:
    void Dispose() override { ++Disposed; }
    // A counter rather than a flag, so that a second call to Dispose would show up as 2.
    int Disposed = 0;
};

struct Types
{
    const RegisteredType& CoinType;
    const RegisteredType& SlotType;
    const RegisteredType& PlainType;
    const RegisteredType& ItemType;
    const RegisteredType& SwordType;
    const RegisteredType& RelicType;
    const RegisteredType& BrokenType;
    const RegisteredType& MarkerType;
    const RegisteredType& BoxDefinition;
};

const Types& Registered()
{
    static const Types types = [] {
        auto& registry = TypeRegistry::Shared();
        // Coin and slot are registered ahead of Item because the signatures of its Move methods
        // hold their addresses.
        const RegisteredType& coin = registry.Register<Coin>("Game").ValueType().Constructor();
        const RegisteredType& slot = registry.Register<Slot>("Game").ValueType();
        const RegisteredType& plain = registry.Register<Plain>("Game").Constructor();
        // Members are described by name and need no counterpart in the class: Item has no _secret,
        // liquid or Move in C++, yet the lookup tests can search for them.
        const RegisteredType& item = registry.Register<Item>("Game")
                                         .Constructor()
                                         .Field("Weight")
                                         .Field("_secret", MemberAccess::Private)
                                         .Field("_shared", MemberAccess::Protected)
                                         .Field("costarring")
                                         .Field("liquid")
                                         .Property("Name", false)
                                         .Property("Label", true, MemberAccess::Private)
                                         .Method("Move", {&coin, &slot})
                                         .Method("Move", {&coin});
        // Base links this entry to Item's, which lets a lookup that starts at Sword go on to the
        // inherited members. Sword also describes a Name with a setter, while Item's Name has
        // none.
        const RegisteredType& sword =
            registry.Register<Sword>("Game").Base<Item>().Constructor().Property("Name", true);
        const RegisteredType& relic = registry.Register<Relic>("Game").NonPublicConstructor(&Relic::Make);
        const RegisteredType& broken = registry.Register<Broken>("Game").ValueType().Constructor();
        // The two callbacks find and add a Marker, so that helpers which get just the registry
        // entry can work without the C++ type.
        const RegisteredType& marker = registry.Register<Marker>("Game").Component(
            [](SceneObject& object) -> Handle<Engine::Component> { return object.GetComponent<Marker>(); },
            [](SceneObject& object) -> Handle<Engine::Component> { return object.AddComponent<Marker>(); });
        const RegisteredType& box = registry.RegisterGenericDefinition("Game.Items", "Box`1", 1, "Game");
        return Types{coin, slot, plain, item, sword, relic, broken, marker, box};
    }();
    return types;
}

TEST(GeneralExtensionsTest, DisplayStringsNameArgumentsWithoutNamespacesAndAreCached)
{
    const auto& types = Registered();
    const auto& box = TypeRegistry::Shared().Constructed(types.BoxDefinition, {&types.CoinType});
    EXPECT_EQ(ObjectExtensions::GetDisplayString(box), "Box`1<Coin> (Game.Items)");
    EXPECT_EQ(ObjectExtensions::GetDisplayString(types.PlainType), "Plain");
    // Equal addresses show that the second call returns the stored string and does not build
    // another one.
    EXPECT_EQ(&ObjectExtensions::GetDisplayString(types.PlainType),
              &ObjectExtensions::GetDisplayString(types.PlainType));
    const auto& nested = TypeRegistry::Shared().Constructed(types.BoxDefinition, {&box});
    EXPECT_EQ(ObjectExtensions::GetDisplayString(nested), "Box`1<Box`1<Coin>> (Game.Items)");
}

TEST(GeneralExtensionsTest, TypesAreFoundByAssemblyAndFullName)
{
    const auto& types = Registered();
    // The text is an assembly name, a blank and the full type name. An unknown pair gives null,
    // but a text without the blank is a wrong argument and throws.
    EXPECT_EQ(ObjectExtensions::GetTypeFromString("Game Game.Items.Coin"), &types.CoinType);
    EXPECT_EQ(ObjectExtensions::GetTypeFromString("Other Game.Items.Coin"), nullptr);
    EXPECT_THROW(ObjectExtensions::GetTypeFromString("Game.Items.Coin"), Engine::ArgumentError);
}

TEST(GeneralExtensionsTest, InstancesComeFromThePublicOrTheNonPublicConstructor)
{
    const auto& types = Registered();
    auto sword = ReflectionExtensions::TryCreateInstance<std::shared_ptr<Item>>(types.SwordType);
    // Both layers need a check: the optional tells whether creation worked, the pointer inside it
    // whether there is an object.
    ASSERT_TRUE(sword && *sword);
    EXPECT_EQ((*sword)->Weight, 12);
    EXPECT_TRUE(ReflectionExtensions::TryCreateInstance<std::shared_ptr<Relic>>(types.RelicType).has_value());
    // Plain has a constructor but is no Item, and the mismatch gives an empty optional instead of
    // an exception.
    EXPECT_FALSE(ReflectionExtensions::TryCreateInstance<std::shared_ptr<Item>>(types.PlainType).has_value());
    EXPECT_EQ(ReflectionExtensions::TryCreateInstance<Coin>(types.CoinType)->Value, 7);
    EXPECT_THROW(ReflectionExtensions::CreateInstance(types.SlotType), Engine::MissingMemberError);

    // For a value type the answer is true even without a registered constructor, so callers must
    // still handle a creation that fails.
    EXPECT_TRUE(ReflectionExtensions::CanCreateInstance(types.SlotType));
    EXPECT_TRUE(ReflectionExtensions::CanCreateInstance(types.RelicType));
    EXPECT_FALSE(ReflectionExtensions::CanCreateInstance(types.MarkerType));
}

TEST(GeneralExtensionsTest, AFailedCreationOfAValueTypeAnswersNothing)
{
    // A value-type instance that could not be made is no default value that passes for one.
    EXPECT_FALSE(ReflectionExtensions::TryCreateInstance<Broken>(Registered().BrokenType).has_value());
    EXPECT_FALSE(ReflectionExtensions::TryCreateInstance<Slot>(Registered().SlotType).has_value());
}

TEST(GeneralExtensionsTest, MembersAreFoundOnTheTypeThenAmongTheBasesOwnNonPublicOnes)
{
    const auto& types = Registered();
    const MemberInfo* weight = ReflectionExtensions::FindFieldByName(types.SwordType, "Weight");
    ASSERT_NE(weight, nullptr);
    // The search starts at Sword, but the result names Item, the type that declares the field.
    EXPECT_EQ(weight->DeclaringType, &types.ItemType);
    const MemberInfo* secret = ReflectionExtensions::FindFieldByName(types.SwordType, "_secret");
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->Access, MemberAccess::Private);
    EXPECT_EQ(ReflectionExtensions::FindFieldByName(types.SwordType, "Missing"), nullptr);
    // Asked a second time, because a miss must stay a miss on repetition as well.
    EXPECT_EQ(ReflectionExtensions::FindFieldByName(types.SwordType, "Missing"), nullptr);
    // Two names whose 32-bit string hashes are equal are still found apart.
    ASSERT_NE(ReflectionExtensions::FindFieldByName(types.ItemType, "costarring"), nullptr);
    const MemberInfo* liquid = ReflectionExtensions::FindFieldByName(types.ItemType, "liquid");
    ASSERT_NE(liquid, nullptr);
    // The name is compared too, since a mix-up with costarring would still give a pointer that is
    // not null.
    EXPECT_EQ(liquid->Name, "liquid");

    const MemberInfo* name = ReflectionExtensions::FindSetterByName(types.SwordType, "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->DeclaringType, &types.SwordType);
    EXPECT_EQ(ReflectionExtensions::FindSetterByName(types.ItemType, "Name"), nullptr);
    EXPECT_NE(ReflectionExtensions::FindSetterByName(types.SwordType, "Label"), nullptr);

    // Move exists with (Coin, Slot) and with (Coin), so the parameter list must pick the overload.
    // Slot alone matches neither and gives null, although the name exists.
    const MemberInfo* moveTwo =
        ReflectionExtensions::FindMethodBySignature(types.ItemType, "Move", {&types.CoinType, &types.SlotType});
    ASSERT_NE(moveTwo, nullptr);
    EXPECT_EQ(moveTwo->Parameters.size(), 2u);
    EXPECT_EQ(ReflectionExtensions::FindMethodBySignature(types.ItemType, "Move", {&types.SlotType}), nullptr);
    EXPECT_NE(ReflectionExtensions::FindMethodByName(types.SwordType, "Move"), nullptr);
}

TEST(GeneralExtensionsTest, SignaturesJoinFullTypeNamesWithoutBlanks)
{
    const auto& types = Registered();
    EXPECT_EQ(Detail::GetSignature("Move", {&types.CoinType, &types.SlotType}),
              "Move(Game.Items.Coin,Game.Items.Slot)");
    // The brackets stay when there are no parameters.
    EXPECT_EQ(Detail::GetSignature("Move", {}), "Move()");
}

TEST(GeneralExtensionsTest, SortedInsertionFindsItsPlaceByBinarySearch)
{
    struct Case
    {
        std::vector<int> List;
        int Value;
        std::vector<int> Expected;
    };
    // The values cover a gap, both ends and an empty list. In {1, 3, 7} the value 5 belongs at
    // index 2, so 7 moves up by one.
    for (const auto& [list, value, expected] : std::vector<Case>{
             {{1, 3, 7}, 5, {1, 3, 5, 7}},
             {{1, 3, 7}, 9, {1, 3, 7, 9}},
             {{1, 3, 7}, 0, {0, 1, 3, 7}},
             {{}, 4, {4}},
         })
    {
        auto sorted = list;
        SortedListExtensions::InsertIntoSortedList(sorted, value);
        EXPECT_EQ(sorted, expected);
    }

    // An equal value goes just before the element that the search met.
    struct Entry
    {
        int Key;
        char Name;
    };
    std::vector<Entry> entries{{1, 'a'}, {3, 'b'}, {7, 'c'}};
    // The comparison looks at Key alone. The search meets b in the middle of the three, finds 3
    // equal to 3 and puts n at index 1, which pushes b to index 2.
    SortedListExtensions::InsertIntoSortedList<Entry>(entries, {3, 'n'},
                                                      [](const Entry& a, const Entry& b) { return a.Key - b.Key; });
    EXPECT_EQ(entries[1].Name, 'n');
    EXPECT_EQ(entries[2].Name, 'b');

    struct Descending
    {
        int Compare(int a, int b) const { return b - a; }
    };
    std::vector<int> descending{9, 5, 1};
    // The list must already be sorted by the comparer that is passed in. Compare(5, 4) gives -1,
    // so 5 counts as coming before 4, and 4 lands between 5 and 1.
    SortedListExtensions::InsertIntoSortedList(descending, 4, Descending{});
    EXPECT_EQ(descending, (std::vector<int>{9, 5, 4, 1}));
}

class ObjectExtensionsTest : public Testing::SceneTest
{};

TEST_F(ObjectExtensionsTest, DestroyedObjectsAreInvalidThoughTheirHandlesRemain)
{
    auto object = SceneObject::Create("Box");
    EXPECT_TRUE(ObjectExtensions::IsValid(object));
    EXPECT_EQ(ObjectExtensions::Dispose(object, true), ObjectExtensions::ObjectDisposeResult::Destroyed);
    Scenes().DestroyDoomed();
    EXPECT_FALSE(ObjectExtensions::IsValid(object));
    EXPECT_FALSE(ObjectExtensions::GetValid(object));
    EXPECT_FALSE(ObjectExtensions::TryGetValid(object).has_value());
    // A handle whose object has gone and a handle that never held one both give None, so disposing
    // twice is no error.
    EXPECT_EQ(ObjectExtensions::Dispose(object, false), ObjectExtensions::ObjectDisposeResult::None);
    EXPECT_EQ(ObjectExtensions::Dispose(Handle<SceneObject>()), ObjectExtensions::ObjectDisposeResult::None);
    EXPECT_FALSE(ObjectExtensions::IsValid(static_cast<const Coin*>(nullptr)));
}

TEST_F(ObjectExtensionsTest, DisposableComponentsAreToldBeforeTheyGo)
{
    auto object = SceneObject::Create("Box");
    auto closer = object->AddComponent<Closer>();
    // The handle has the engine's base type, so Dispose has to find out at run time that this
    // component is also an IDisposable.
    EXPECT_EQ(ObjectExtensions::Dispose(Handle<Engine::Object>(closer.Get())),
              ObjectExtensions::ObjectDisposeResult::Destroyed);
    // Read before DestroyDoomed, because afterwards the handle is empty and the counter can no
    // longer be reached.
    EXPECT_EQ(closer->Disposed, 1);
    Scenes().DestroyDoomed();
    EXPECT_FALSE(closer);
    // Disposing a component leaves the object that carried it alive; that one needs its own call.
    EXPECT_TRUE(object);
    EXPECT_EQ(ObjectExtensions::Dispose(Handle<Engine::Object>(object.Get())),
              ObjectExtensions::ObjectDisposeResult::Destroyed);
}

TEST_F(ObjectExtensionsTest, ComponentsAreFoundOrAddedByTypeAndByRegistration)
{
    auto object = SceneObject::Create("Box");
    EXPECT_FALSE(ObjectExtensions::HasComponent<Marker>(*object));
    auto marker = ObjectExtensions::GetOrAddComponent<Marker>(*object);
    // The second call must return the marker that is already there and not add another.
    EXPECT_EQ(ObjectExtensions::GetOrAddComponent<Marker>(*object).Get(), marker.Get());
    EXPECT_TRUE(ObjectExtensions::HasComponent(*object, Registered().MarkerType));

    auto other = SceneObject::Create("Other");
    // This object has no Marker yet, so the registry entry alone must be enough to add one, and
    // the result must be that same component.
    auto added = ObjectExtensions::GetOrAddComponent(*other, Registered().MarkerType);
    EXPECT_EQ(added.Get(), other->GetComponent<Marker>().Get());
    EXPECT_TRUE(ObjectExtensions::IsPersistent(*other));
}

TEST_F(ObjectExtensionsTest, CornersRunFromTheBottomLeftClockwise)
{
    auto object = SceneObject::Create("Panel");
    auto rect = object->AddComponent<Engine::Ui::RectTransform>();
    rect->SetSizeDelta({100, 50});
    // A size of 100 by 50 lies centred on the origin, so x runs from -50 to 50 and y from -25 to
    // 25. The order is bottom left, top left, top right, bottom right.
    const auto corners = EngineObjectExtensions::GetLocalCornersArray(*rect);
    EXPECT_EQ(corners[0], (Engine::Vector3{-50, -25, 0}));
    EXPECT_EQ(corners[1], (Engine::Vector3{-50, 25, 0}));
    EXPECT_EQ(corners[2], (Engine::Vector3{50, 25, 0}));
    EXPECT_EQ(corners[3], (Engine::Vector3{50, -25, 0}));
    object->Transform().SetPosition({10, 20, 0});
    // The position is added to the local corner: -50 + 10 gives -40 and -25 + 20 gives -5.
    EXPECT_EQ(EngineObjectExtensions::GetWorldCornersArray(*rect)[0], (Engine::Vector3{-40, -5, 0}));
}

TEST_F(ObjectExtensionsTest, ARaycastWithoutHitsAnswersFalseWithAFreshList)
{
    Engine::Ui::UiSystem ui;
    // The list starts with two entries, so finding it empty shows that a miss also clears what the
    // caller passed in.
    std::vector<Engine::Ui::UiHit> hits(2);
    EXPECT_FALSE(EngineObjectExtensions::RaycastPoint(ui, {100, 100}, &hits));
    EXPECT_TRUE(hits.empty());
}

} // namespace

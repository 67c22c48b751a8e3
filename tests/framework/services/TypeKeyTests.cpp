/*
 * Checks that a type maps to one comparable and hashable key that carries its declared name. The
 * small types below each declare a name in a different way, or only inherit one, and the tests
 * read the names back.
 */
#include "framework/services/TypeKey.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace {

using Tavrik::Services::DeclaresOwnName;
using Tavrik::Services::TypeDeclaration;
using Tavrik::Services::TypeKey;

struct IShape
{
    static constexpr TypeDeclaration<IShape> Declared{"Tests.Geometry", "IShape"};
    virtual ~IShape() = default;
};

struct Circle : IShape
{
    static constexpr TypeDeclaration<Circle> Declared{"Tests.Geometry", "Circle"};
};

// Inherits a declaration made for IShape, so it must not count as having a name of its own.
struct Square : IShape
{};

// An empty namespace must not leave a leading dot in the full name.
struct Loose
{
    static constexpr TypeDeclaration<Loose> Declared{"", "Loose"};
};

struct Foreign
{};

struct SavedRecord
{
    static constexpr std::string_view TypeName = "SavedRecord";
};

} // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed around it. It must also come before the first use of Foreign's key.
template <>
struct Tavrik::Services::DeclaredType<Foreign>
{
    static constexpr TypeDeclaration<Foreign> Value{"Elsewhere", "Foreign"};
};

namespace {

TEST(TypeKey, IsOneIdentityPerTypeWithItsDeclaredNames)
{
    // Const and reference are stripped before the key is formed.
    EXPECT_EQ(TypeKey::Of<IShape>(), TypeKey::Of<const IShape&>());
    EXPECT_NE(TypeKey::Of<IShape>(), TypeKey::Of<Circle>());
    EXPECT_NE(TypeKey::Of<IShape>(), TypeKey());
    EXPECT_EQ(TypeKey(), TypeKey());

    EXPECT_EQ(TypeKey::Of<Circle>().SimpleName(), "Circle");
    EXPECT_EQ(TypeKey::Of<Circle>().FullName(), "Tests.Geometry.Circle");
    EXPECT_EQ(TypeKey::Of<Loose>().FullName(), "Loose");
    EXPECT_EQ(TypeKey::Of<Foreign>().FullName(), "Elsewhere.Foreign");
    EXPECT_EQ(TypeKey::Of<SavedRecord>().FullName(), "SavedRecord");
    EXPECT_TRUE(TypeKey().IsEmpty());
    EXPECT_EQ(TypeKey().FullName(), "");
}

TEST(TypeKey, RefusesANameInheritedFromABase)
{
    static_assert(DeclaresOwnName<Circle>);
    static_assert(!DeclaresOwnName<Square>);
}

TEST(TypeKey, KeysAHashMap)
{
    std::unordered_map<TypeKey, int> map;
    map[TypeKey::Of<IShape>()] = 1;
    map[TypeKey::Of<Circle>()] = 2;
    EXPECT_EQ(map.at(TypeKey::Of<IShape>()), 1);
    EXPECT_EQ(map.at(TypeKey::Of<Circle>()), 2);
    EXPECT_FALSE(map.contains(TypeKey::Of<Loose>()));
}

} // namespace

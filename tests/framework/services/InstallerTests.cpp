/*
 * Exercises Installer, a table from interface type to shared instance, and MainInstaller, which
 * offers such calls on one static table. Lookup goes by the exact type given at the bind, so an
 * instance is not found through its class or through other interfaces it implements. Misuse is
 * checked by the text of the error as well as its type, and by what the table holds afterwards.
 */
#include "framework/services/MainInstaller.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace {

using namespace Tavrik::Services;

struct IGreeter
{
    static constexpr TypeDeclaration<IGreeter> Declared{"Tests.Locator", "IGreeter"};
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
    virtual void Dispose() = 0;
};

struct IPoliteGreeter : IGreeter
{
    static constexpr TypeDeclaration<IPoliteGreeter> Declared{"Tests.Locator", "IPoliteGreeter"};
};

struct IWaver
{
    static constexpr TypeDeclaration<IWaver> Declared{"Tests.Locator", "IWaver"};
    virtual ~IWaver() = default;
    virtual void Wave() = 0;
};

struct IClapper
{
    static constexpr TypeDeclaration<IClapper> Declared{"Tests.Locator", "IClapper"};
    virtual ~IClapper() = default;
    virtual void Wave() = 0;
};

// One object that can be bound under several interfaces. The single Wave overrides the method of
// both IWaver and IClapper.
struct Greeter final : IPoliteGreeter, IWaver, IClapper
{
    static constexpr TypeDeclaration<Greeter> Declared{"Tests.Locator", "Greeter"};
    explicit Greeter(int id = 0)
        : IdValue(id)
    {}
    int Id() const override { return IdValue; }
    void Dispose() override { ++Disposals; }
    void Wave() override {}
    int IdValue;
    int Disposals = 0;
};

struct Named final : IGreeter
{
    static constexpr TypeDeclaration<Named> Declared{"Tests.Locator", "Named"};
    int Id() const override { return 0; }
    void Dispose() override {}
    // Used in place of the type name when a refusal has to name the instance.
    std::string ToString() const { return "the named greeter"; }
};

// Returns the text of an E thrown by the action. An exception of another type passes through and
// fails the test; no exception records a failure and gives an empty string.
template <typename E, typename F>
std::string MessageOf(F&& action)
{
    try
    {
        action();
    }
    catch (const E& error)
    {
        return error.what();
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

TEST(Installer, BindsChainsAndResolvesByExactInterface)
{
    Installer installer;
    auto first = std::make_shared<Greeter>(1);
    auto second = std::make_shared<Greeter>(2);
    installer.Bind<IGreeter>(first).Bind<IPoliteGreeter>(second);

    EXPECT_EQ(installer.Resolve<IGreeter>()->Id(), 1);
    EXPECT_EQ(installer.Resolve<IPoliteGreeter>()->Id(), 2);
    EXPECT_EQ(installer.Bindings().size(), 2u);
    // Neither the class nor an interface the bound one extends is found.
    EXPECT_FALSE(installer.TryResolve<Greeter>().has_value());
    // The second greeter implements IWaver but was bound as IPoliteGreeter, so this lookup finds
    // nothing.
    EXPECT_FALSE(installer.TryResolve<IWaver>().has_value());
    installer.Clean<IGreeter>();
    EXPECT_FALSE(installer.TryResolve<IGreeter>().has_value());
    EXPECT_TRUE(installer.TryResolve<IPoliteGreeter>().has_value());
}

TEST(Installer, RefusesMisuseWithItsMessages)
{
    Installer installer;
    auto greeter = std::make_shared<Greeter>(1);

    EXPECT_EQ(MessageOf<Engine::ArgumentError>([&] { installer.Bind<Greeter>(greeter); }),
              "Cannot bind Tests.Locator.Greeter because Tests.Locator.Greeter is not an interface");
    // The instance speaks for itself where it can.
    EXPECT_EQ(MessageOf<Engine::ArgumentError>([&] { installer.Bind<Named>(std::make_shared<Named>()); }),
              "Cannot bind the named greeter because Tests.Locator.Named is not an interface");
    EXPECT_TRUE(installer.Bindings().empty());

    installer.Bind<IGreeter>(greeter);
    EXPECT_EQ(MessageOf<Engine::DuplicateKeyError>([&] { installer.Bind<IGreeter>(std::make_shared<Greeter>(2)); }),
              "An item with the same key has already been added. Key: Tests.Locator.IGreeter");
    EXPECT_EQ(installer.Resolve<IGreeter>()->Id(), 1);

    EXPECT_EQ(MessageOf<Engine::ArgumentError>([&] { installer.Resolve<IWaver>(); }),
              "The type Tests.Locator.IWaver is not binded");
    EXPECT_FALSE(installer.Clean<IWaver>());
}

TEST(Installer, ABindOfSeveralInterfacesKeepsTheStepsBeforeAFailure)
{
    Installer installer;
    auto earlier = std::make_shared<Greeter>(1);
    auto later = std::make_shared<Greeter>(2);
    installer.Bind<IWaver>(earlier);

    // IGreeter is bound first, IWaver then throws as a duplicate, and IClapper is not bound; the
    // first step is not undone. The extra parentheses keep the template commas from splitting the
    // macro's arguments.
    EXPECT_THROW((installer.Bind<IGreeter, IWaver, IClapper>(later)), Engine::DuplicateKeyError);
    EXPECT_EQ(installer.Resolve<IGreeter>()->Id(), 2);
    EXPECT_EQ(installer.Resolve<IWaver>(), std::static_pointer_cast<IWaver>(earlier));
    EXPECT_FALSE(installer.TryResolve<IClapper>().has_value());
}

TEST(Installer, StoresAnEmptyInstanceLikeAnyOther)
{
    Installer installer;
    installer.Bind<IGreeter>(std::shared_ptr<Greeter>());
    // The optional tells an empty binding from a missing one.
    auto found = installer.TryResolve<IGreeter>();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, nullptr);
}

class MainInstallerTest : public testing::Test
{
protected:
    // The static table outlives each test, so a binding left behind would make a later Bind of the
    // same interface throw.
    ~MainInstallerTest() override { MainInstaller::Clean(); }
};

TEST_F(MainInstallerTest, CleanDisposeDisposesOnlyABoundInstance)
{
    auto greeter = std::make_shared<Greeter>(1);
    MainInstaller::Bind<IPoliteGreeter>(greeter);
    MainInstaller::Bind<IGreeter>(std::shared_ptr<Greeter>());

    EXPECT_TRUE(MainInstaller::CleanDispose<IPoliteGreeter>());
    EXPECT_EQ(greeter->Disposals, 1);
    // The binding holds a null pointer: it is removed and reported as found, with no object there
    // to dispose.
    EXPECT_TRUE(MainInstaller::CleanDispose<IGreeter>());
    EXPECT_FALSE(MainInstaller::CleanDispose<IPoliteGreeter>());
    EXPECT_EQ(greeter->Disposals, 1);
    EXPECT_TRUE(MainInstaller::InstallerInstance().Bindings().empty());
}

TEST_F(MainInstallerTest, CleanEmptiesTheSameTableForNewBindings)
{
    // The address is kept to show that Clean empties the table in place, so references to it stay
    // good.
    Installer* table = &MainInstaller::InstallerInstance();
    MainInstaller::Bind<IGreeter>(std::make_shared<Greeter>(1));
    MainInstaller::Clean();
    EXPECT_FALSE(MainInstaller::TryResolve<IGreeter>().has_value());
    EXPECT_THROW(MainInstaller::Resolve<IGreeter>(), Engine::ArgumentError);

    MainInstaller::Bind<IGreeter>(std::make_shared<Greeter>(2));
    EXPECT_EQ(MainInstaller::Resolve<IGreeter>()->Id(), 2);
    EXPECT_EQ(&MainInstaller::InstallerInstance(), table);
}

} // namespace

/*
 * Checks the static version service against resources held in memory and against a real folder.
 * Launch puts an optional JSON record into the resources and bootstraps the service with version
 * 1.4.2, which also makes the first attempt to load. The service state is static and outlives a
 * test, so each fixture test launches before it asks for anything.
 */
#include "framework/services/VersionServices.h"

#include "engine/core/Error.h"
#include "framework/services/BuiltInResources.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using Tavrik::Services::VersionServices;

// Resources held in memory, counting the reads.
class MemoryResources final : public Tavrik::Services::IBuiltInResources
{
public:
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> Texts;
    int Reads = 0;

    std::optional<std::string> LoadText(std::string_view name) override
    {
        // Counted before the lookup, so a miss counts as a read too.
        ++Reads;
        auto found = Texts.find(name);
        return found == Texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    Engine::Task<std::optional<std::string>> LoadTextAsync(std::string name) override { co_return LoadText(name); }
};

class VersionServicesTest : public testing::Test
{
protected:
    void Launch(std::optional<std::string> versionData)
    {
        if (versionData)
            _resources->Texts["version-data"] = *versionData;
        VersionServices::Bootstrap("1.4.2", _resources);
    }

    std::shared_ptr<MemoryResources> _resources = std::make_shared<MemoryResources>();
};

TEST_F(VersionServicesTest, ARecordLoadedAtLaunchAnswersWithoutAnotherRead)
{
    Launch(R"({"CommitHash":"abc1234","BranchName":"main","BuildType":"","BuildNumber":"311"})");
    EXPECT_EQ(VersionServices::Branch(), "main");
    EXPECT_EQ(VersionServices::Commit(), "abc1234");
    EXPECT_EQ(VersionServices::BuildNumber(), "311");
    EXPECT_EQ(VersionServices::VersionInternal(), "1.4.2-311.main.abc1234");
    EXPECT_EQ(VersionServices::VersionExternal(), "1.4.2");
    // The single read is the one made at launch; the getters above answer from the loaded record.
    EXPECT_EQ(_resources->Reads, 1);
    // The layout is version-build.branch.commit, and the build type is appended with its dot only
    // when it is not empty.
    EXPECT_EQ(VersionServices::FormatInternalVersion({"abc1234", "main", "qa", "311"}), "1.4.2-311.main.abc1234.qa");
}

TEST_F(VersionServicesTest, AMissingRecordIsTriedAndLoggedAtEveryRead)
{
    // Has to exist before Launch, which logs the first of the five errors. The other four come
    // from VersionInternal, Branch, Commit and BuildNumber; VersionExternal needs no record.
    Testing::ExpectLogError missing("The version data was not loaded from the built-in resources");
    Launch(std::nullopt);
    EXPECT_EQ(VersionServices::VersionInternal(), VersionServices::VersionExternal());
    EXPECT_EQ(VersionServices::Branch(), "");
    EXPECT_EQ(VersionServices::Commit(), "");
    EXPECT_EQ(VersionServices::BuildNumber(), "");
    EXPECT_EQ(missing.Count(), 5);
}

TEST_F(VersionServicesTest, AbsentMembersStayEmpty)
{
    Launch(R"({"BuildNumber":"7"})");
    // The dots for branch and commit stay although both are empty.
    EXPECT_EQ(VersionServices::VersionInternal(), "1.4.2-7..");
}

TEST_F(VersionServicesTest, UnreadableJsonIsLoggedAndLeavesTheRecordUnused)
{
    Launch(R"({"BuildNumber":"7"})");
    // The failed load also drops the earlier record, so BuildNumber tries again instead of
    // answering 7. With the texts cleared, that attempt finds nothing.
    _resources->Texts["version-data"] = "{not json";
    Testing::ExpectLogError unreadable("Error loading version data: ");
    VersionServices::LoadVersionData();
    EXPECT_EQ(unreadable.Count(), 1);
    _resources->Texts.clear();
    Testing::ExpectLogError missing("not loaded from the built-in resources");
    EXPECT_EQ(VersionServices::BuildNumber(), "");
}

TEST_F(VersionServicesTest, TheAsynchronousLoadNeverFails)
{
    Launch(R"({"BranchName":"release"})");
    _resources->Texts.clear();
    {
        Testing::ExpectLogError missing("The version data was not async loaded from the built-in resources");
        auto load = VersionServices::LoadVersionDataAsync();
        // A missing record is logged, yet the task itself succeeds, so a caller that awaits it
        // gets no exception.
        EXPECT_TRUE(load.IsSucceeded());
        EXPECT_EQ(missing.Count(), 1);
    }
    _resources->Texts["version-data"] = R"({"BranchName":"release"})";
    EXPECT_TRUE(VersionServices::LoadVersionDataAsync().IsSucceeded());
    EXPECT_EQ(VersionServices::Branch(), "release");
}

TEST_F(VersionServicesTest, ComparesTheFirstThreePartsAsNumbers)
{
    Launch(R"({})");
    // The flag is true when the given version is above 1.4.2. Comparing numbers puts 1.4.10 above
    // it, where text order would not, and a fourth part is ignored.
    const std::pair<const char*, bool> cases[] = {
        {"1.4.10", true}, {"1.4.2", false}, {"1.3.9", false}, {"2.0.0", true}, {"1.4.2.1", false}, {" +1.5.0", true},
    };
    for (const auto& [version, outdated] : cases)
        EXPECT_EQ(VersionServices::IsOutdatedVersion(version), outdated) << version;
    EXPECT_THROW(VersionServices::IsOutdatedVersion("1.4"), Engine::FormatError);
    // The 2 would already decide the comparison, but the third part must still be a number.
    EXPECT_THROW(VersionServices::IsOutdatedVersion("2.0.x"), Engine::FormatError);
}

TEST(FolderResources, ReadsTheNamedFileOfItsFolder)
{
    Testing::TempFolder folder;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is read. The lookup name leaves out the .json ending.
    std::ofstream(folder / "version-data.json") << R"({"BuildNumber":"9"})";
    Tavrik::Services::FolderResources resources(folder.Path());
    EXPECT_EQ(resources.LoadText("version-data"), R"({"BuildNumber":"9"})");
    EXPECT_EQ(resources.LoadText("missing"), std::nullopt);
}

} // namespace

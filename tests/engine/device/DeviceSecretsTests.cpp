/*
 * Runs the install id and passphrase functions against throwaway folders and checks what they
 * leave there. The first call on an empty folder makes a value and later calls must return the
 * same one, so the tests call again and compare. A value of the wrong form is planted beforehand
 * to see it moved aside.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DeviceSecrets.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sys/stat.h>

namespace {

using Engine::DataFolder;
namespace DeviceSecrets = Engine::DeviceSecrets;

TEST(DeviceSecrets, TheInstallIdIsRandomOwnerOnlyAndKept)
{
    Testing::TempFolder first;
    Testing::TempFolder second;
    DataFolder folder(first.Path());
    DataFolder other(second.Path());

    std::string id = DeviceSecrets::LoadOrCreateInstallId(folder);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(DeviceSecrets::LoadOrCreateInstallId(folder), id);
    EXPECT_NE(DeviceSecrets::LoadOrCreateInstallId(other), id);
    // Device info built on the same folder must report the stored id, not one of its own.
    EXPECT_EQ(Engine::DesktopDeviceInfo(folder, "1.2.3").UniqueId(), id);

    struct stat info{};
    ::stat((first / "install-id").c_str(), &info);
    // The mask drops the file type and keeps the nine permission bits; 0600 lets the owner alone
    // read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DeviceSecrets, AGeneratedPassphraseIsKeptAndAConfiguredOneIsNotStored)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    EXPECT_EQ(DeviceSecrets::LoadOrCreatePassphrase(folder, "configuredPhrase"), "configuredPhrase");
    EXPECT_FALSE(folder.Exists("passphrase"));

    std::string generated = DeviceSecrets::LoadOrCreatePassphrase(folder, "");
    EXPECT_TRUE(std::regex_match(generated, std::regex("[A-Za-z0-9]{16}"))) << generated;
    EXPECT_EQ(DeviceSecrets::LoadOrCreatePassphrase(folder, ""), generated);
}

TEST(DeviceSecrets, AValueOfTheWrongFormIsSetAsideAndMadeAnew)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    // Nine characters, some outside the hex digits, so it fails the 32-digit form.
    folder.WriteAtomically("install-id", "not-an-id");
    std::string id = DeviceSecrets::LoadOrCreateInstallId(folder);
    EXPECT_EQ(id.size(), 32u);
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        setAside |= entry.path().filename().string().starts_with("install-id.damaged-");
    EXPECT_TRUE(setAside);
}

} // namespace

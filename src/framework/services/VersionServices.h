#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tavrik::Services {

class IBuiltInResources;

// Identifies the running build: the application's own version, and a small record of the build
// (commit, branch, build type and number) read from the built-in text resource "version-data". Every
// read of a record value loads the record while it is not loaded, and logs again when that fails.
class VersionServices final
{
public:
    static constexpr std::string_view VersionDataFilename = "version-data";

    struct VersionData
    {
        static constexpr std::string_view TypeName = "VersionData";
        std::string CommitHash;
        std::string BranchName;
        std::string BuildType;
        std::string BuildNumber;

        template <typename Visitor>
        void Describe(Visitor& v)
        {
            v("CommitHash", CommitHash);
            v("BranchName", BranchName);
            v("BuildType", BuildType);
            v("BuildNumber", BuildNumber);
        }
    };

    VersionServices() = delete;

    // The launch hook, run once before the first scene loads: the application's version as the
    // platform reports it, where the resources come from, and the first load.
    static void Bootstrap(std::string applicationVersion, std::shared_ptr<IBuiltInResources> resources);

    static std::string VersionExternal();
    // "1.4.2-311.main.abc1234", with ".qa" after it for a build type "qa"; the application's version
    // alone while the record is not loaded.
    static std::string VersionInternal();
    static std::string Branch();
    static std::string Commit();
    static std::string BuildNumber();

    // Each makes one attempt, also when the record is loaded; neither lets an error out.
    static void LoadVersionData();
    static Engine::Task<> LoadVersionDataAsync();

    static std::string FormatInternalVersion(const VersionData& data);
    // Whether the application's version is lower than `version`, comparing the first three parts as
    // numbers; FormatError for a version of fewer than three parts or a part that is not a number.
    static bool IsOutdatedVersion(std::string_view version);

private:
    static void EnsureLoaded();
    static void ApplyTextAsset(const std::string* text, bool asyncContext);

    // Process-wide; the record stays stored after a failed load but is not used while not loaded.
    static inline std::string _applicationVersion;
    static inline std::shared_ptr<IBuiltInResources> _resources;
    static inline VersionData _versionData;
    static inline bool _loaded = false;
};

} // namespace Tavrik::Services

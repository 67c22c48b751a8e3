/*
 * Loads the build record on demand and answers version questions from process-wide state. A getter
 * of a record value first makes sure of a load, then checks _loaded again, because that load may
 * have failed; in that case it gives a fallback instead of an error. Bootstrap comes first, since
 * it supplies the application version and the resources that the rest read.
 */
#include "framework/services/VersionServices.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Record.h"
#include "framework/services/BuiltInResources.h"

#include <array>
#include <optional>
#include <vector>

namespace Tavrik::Services {

namespace {

// Yields one part more than there are dots, empty ones included: "1..2" gives "1", "" and "2", and
// an empty text gives one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitAtDots(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start))
    {
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::int32_t ParsePart(const std::vector<std::string_view>& parts, std::size_t index)
{
    if (index >= parts.size())
        throw Engine::FormatError("A version needs three parts: major.minor.patch");
    auto value = Engine::TryParseInt32(parts[index]);
    if (!value)
        throw Engine::FormatError("The version part '" + std::string(parts[index]) + "' is not a number");
    return *value;
}

} // namespace

void VersionServices::Bootstrap(std::string applicationVersion, std::shared_ptr<IBuiltInResources> resources)
{
    _applicationVersion = std::move(applicationVersion);
    // Stored before the load below, which reads it; a failed load is only logged, so launch goes
    // on.
    _resources = std::move(resources);
    LoadVersionData();
}

std::string VersionServices::VersionExternal()
{
    return _applicationVersion;
}

std::string VersionServices::VersionInternal()
{
    EnsureLoaded();
    return _loaded ? FormatInternalVersion(_versionData) : _applicationVersion;
}

std::string VersionServices::Branch()
{
    EnsureLoaded();
    return _loaded ? _versionData.BranchName : std::string();
}

std::string VersionServices::Commit()
{
    EnsureLoaded();
    return _loaded ? _versionData.CommitHash : std::string();
}

std::string VersionServices::BuildNumber()
{
    EnsureLoaded();
    return _loaded ? _versionData.BuildNumber : std::string();
}

void VersionServices::LoadVersionData()
{
    try
    {
        std::optional<std::string> text;
        if (_resources)
            text = _resources->LoadText(VersionDataFilename);
        ApplyTextAsset(text ? &*text : nullptr, false);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error("Error loading version data: {0}", error.what());
        // A failed reload also retires an earlier good record, so the next getter of a record
        // value tries again.
        _loaded = false;
    }
}

Engine::Task<> VersionServices::LoadVersionDataAsync()
{
    try
    {
        std::optional<std::string> text;
        // The local copy keeps the resources alive across the await, even if _resources is
        // replaced meanwhile.
        if (auto resources = _resources)
            text = co_await resources->LoadTextAsync(std::string(VersionDataFilename));
        ApplyTextAsset(text ? &*text : nullptr, true);
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation goes on to the awaiter, unlogged and with _loaded as it was.
        throw;
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error("Error loading version data: {0}", error.what());
        _loaded = false;
    }
}

std::string VersionServices::FormatInternalVersion(const VersionData& data)
{
    std::string version = _applicationVersion + "-" + data.BuildNumber + "." + data.BranchName + "." + data.CommitHash;
    if (!data.BuildType.empty())
        version += "." + data.BuildType;
    return version;
}

bool VersionServices::IsOutdatedVersion(std::string_view version)
{
    const auto own = SplitAtDots(_applicationVersion);
    const auto other = SplitAtDots(version);
    // Every part is read before any is compared, so a bad third part fails even when the first differ.
    std::array<std::int32_t, 3> mine{};
    std::array<std::int32_t, 3> theirs{};
    for (std::size_t i = 0; i < 3; ++i)
    {
        mine[i] = ParsePart(own, i);
        theirs[i] = ParsePart(other, i);
    }
    // The first differing part decides: 1.4.10 is not outdated against 1.4.9, as 10 < 9 fails,
    // though a text comparison would say so. Equal versions give false.
    if (mine[0] != theirs[0])
        return mine[0] < theirs[0];
    if (mine[1] != theirs[1])
        return mine[1] < theirs[1];
    return mine[2] < theirs[2];
}

void VersionServices::EnsureLoaded()
{
    if (!_loaded)
        LoadVersionData();
}

void VersionServices::ApplyTextAsset(const std::string* text, bool asyncContext)
{
    if (!text)
    {
        Engine::Log::Error("The version data was not {0}loaded from the built-in resources",
                           asyncContext ? "async " : "");
        _loaded = false;
        return;
    }
    // Parsing may throw, so _loaded is set only after it; the callers' handlers then mark the
    // record as not loaded.
    _versionData = Engine::ParseRecord<VersionData>(*text);
    _loaded = true;
}

} // namespace Tavrik::Services

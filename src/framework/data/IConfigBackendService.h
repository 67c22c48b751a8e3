#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"

#include <cstdint>
#include <memory>

namespace Tavrik::DataExtensions {

// A remote source of config data: it tells the newest version it has and fetches a whole store for a
// version.
class IConfigBackendService
{
public:
    virtual ~IConfigBackendService() = default;

    virtual Engine::Task<std::uint64_t> GetRemoteVersion() = 0;
    virtual Engine::Task<std::shared_ptr<IConfigsProvider>> FetchRemoteConfiguration(std::uint64_t version) = 0;
};

} // namespace Tavrik::DataExtensions

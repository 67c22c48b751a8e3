#pragma once

#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"

#include <string>
#include <vector>

namespace Testing {

// The record store over preferences in memory, writing down the type of every record it saves. A second
// store over the same preferences is the game's next start.
class RecordStore final : public Tavrik::Services::DataService
{
public:
    explicit RecordStore(Engine::MemoryPreferences& preferences)
        : DataService(preferences)
    {}

    std::vector<std::string> Saved;

protected:
    void OnDataSaved(std::string_view key, const std::shared_ptr<void>&, Tavrik::Services::TypeKey) override
    {
        Saved.emplace_back(key);
    }
};

} // namespace Testing

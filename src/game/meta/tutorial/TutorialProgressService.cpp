/*
 * Loads the saved record once and mirrors its flag list in a set: lookups use the set, and the
 * list belongs to the record that is saved. Each change goes to both and is followed by a save,
 * while a call that changes nothing returns before saving.
 */
#include "game/meta/tutorial/TutorialProgressService.h"

#include "framework/services/IDataService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ProgressRecords.h"

#include <algorithm>

namespace Quellmark {

TutorialProgressService::TutorialProgressService(Tavrik::Services::IDataService& data)
    : _data(data)
    , _record(DataServiceExtensions::GetOrLoadData<TutorialProgressData>(data))
    , _flags(_record->CompletedFlags.begin(), _record->CompletedFlags.end())
{}

bool TutorialProgressService::IsCompleted(std::string_view flagId) const
{
    return !flagId.empty() && _flags.contains(flagId);
}

void TutorialProgressService::MarkCompleted(std::string flagId)
{
    if (flagId.empty() || _flags.contains(flagId))
        return;
    _flags.insert(flagId);
    // Moves the id away, so the set has to take its copy first.
    _record->CompletedFlags.push_back(std::move(flagId));
    _data.SaveData<TutorialProgressData>();
}

void TutorialProgressService::ClearFlag(std::string_view flagId)
{
    const auto found = _flags.find(flagId);
    if (flagId.empty() || found == _flags.end())
        return;
    _flags.erase(found);
    // Removes every equal entry, so a list loaded with duplicates does not keep the flag.
    std::erase(_record->CompletedFlags, flagId);
    _data.SaveData<TutorialProgressData>();
}

void TutorialProgressService::ClearAllFlags()
{
    if (_flags.empty())
        return;
    _flags.clear();
    _record->CompletedFlags.clear();
    _data.SaveData<TutorialProgressData>();
}

} // namespace Quellmark

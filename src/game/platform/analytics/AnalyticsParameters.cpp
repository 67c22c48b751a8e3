/*
 * Keeps an event's parameters in a flat list that is searched from the front by exact key.
 */
#include "game/platform/analytics/AnalyticsParameters.h"

namespace Quellmark {

void AnalyticsParameters::Set(std::string_view key, AnalyticsValue value)
{
    for (Entry& entry : _entries)
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    _entries.emplace_back(std::string(key), std::move(value));
}

// The pointer is into the list, so a later Set that adds a key can invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const
{
    for (const Entry& entry : _entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

} // namespace Quellmark

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quellmark {

// One parameter of an analytics event: text, a 32-bit integer, a switch or a 64-bit fraction.
using AnalyticsValue = std::variant<std::string, std::int32_t, bool, double>;

// The parameters of one event by key, in the order they were first set. Setting a key again replaces
// its value where it stands.
class AnalyticsParameters final
{
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    void Set(std::string_view key, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view key) const;

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
};

// What the rewarded-ad mediation tells of one shown ad.
struct AdEventInfo
{
    std::string AdPlatform{};
    std::string AdSource{};
    std::string AdUnitName{};
    std::string AdFormat{};
    std::string NetworkPlacement{};
    std::string CreativeId{};
    std::string DspName{};
    std::string Placement{};
    std::string CountryCode{};
    double Value = 0.0;
    std::string Currency{};
};

// What the Ark game over gathered about how the run went; no end reason means nothing was gathered.
struct ArkRunDiagnostics
{
    std::optional<std::string> EndReason{};
    float ElapsedSeconds = 0.0f;
    std::int32_t TotalToSpawn = 0;
    std::int32_t Spawned = 0;
    std::int32_t AliveCounter = 0;
    std::int32_t AliveFacades = 0;
    std::int32_t MindControlled = 0;
    std::int32_t Offscreen = 0;
    std::int32_t OutOfRange = 0;
    float MaxDistance = 0.0f;
    std::int32_t BunkerHp = 0;
    float SpeedMultiplier = 0.0f;
    std::string EquippedUnits{};
};

} // namespace Quellmark

#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save records of the player's progression: stages, units, skills, research, traits, the
// tutorial and the stage boxes.

namespace Quellmark {

// Stage and wave progress, bounties and relics. A fresh record unlocks no stage; the progress
// migration at start-up unlocks and selects the first one.
struct PlayerProgressData
{
    static constexpr std::string_view TypeName = "PlayerProgressData";
    // In any normal run: the lobby milestone track.
    std::int32_t HighestWaveReached = 0;
    std::vector<std::int32_t> UnlockedBountyIds;
    // Relic id to level.
    tsl::ordered_map<std::int32_t, std::int32_t> RelicLevels;
    // Relic id to copies held.
    tsl::ordered_map<std::int32_t, std::int32_t> RelicCopies;
    // Not yet seen.
    std::vector<std::int32_t> NewlyAcquiredRelicIds;
    // Claimed on the lobby track.
    std::vector<std::int32_t> ClaimedMilestoneWaves;
    // Stage id to the highest wave reached there.
    tsl::ordered_map<std::int32_t, std::int32_t> StageHighestWaveReached;
    std::vector<std::int32_t> UnlockedStageIds;
    // Not yet seen.
    std::vector<std::int32_t> NewlyUnlockedStageIds;
    // The stage of the next run.
    std::int32_t SelectedStageId = 0;
    // Stage id to the wave milestones claimed there.
    tsl::ordered_map<std::int32_t, std::vector<std::int32_t>> StageClaimedMilestoneWaves;
    // Cleared at least once.
    std::vector<std::int32_t> ClearedStageIds;
    // The layout version; the migration brings it to CurrentSchemaVersion.
    std::int32_t SchemaVersion = 0;

    static constexpr std::int32_t CurrentSchemaVersion = 2;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("HighestWaveReached", HighestWaveReached);
        v("UnlockedBountyIds", UnlockedBountyIds);
        v("RelicLevels", RelicLevels);
        v("RelicCopies", RelicCopies);
        v("NewlyAcquiredRelicIds", NewlyAcquiredRelicIds);
        v("ClaimedMilestoneWaves", ClaimedMilestoneWaves);
        v("StageHighestWaveReached", StageHighestWaveReached);
        v("UnlockedStageIds", UnlockedStageIds);
        v("NewlyUnlockedStageIds", NewlyUnlockedStageIds);
        v("SelectedStageId", SelectedStageId);
        v("StageClaimedMilestoneWaves", StageClaimedMilestoneWaves);
        v("ClearedStageIds", ClearedStageIds);
        v("SchemaVersion", SchemaVersion);
    }
};

// The units owned and their outgame levels.
struct UnitProgressData
{
    static constexpr std::string_view TypeName = "UnitProgressData";
    std::vector<std::int32_t> UnlockedUnitIds;
    // Owned and not yet seen.
    std::vector<std::int32_t> NewlyAcquiredUnitIds;
    // Unit config id to outgame level.
    tsl::ordered_map<std::int32_t, std::int32_t> UnitLevels;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UnlockedUnitIds", UnlockedUnitIds);
        v("NewlyAcquiredUnitIds", NewlyAcquiredUnitIds);
        v("UnitLevels", UnitLevels);
    }
};

// The skill collection: levels, copies toward the next level and the new marks seen.
struct SkillProgressData
{
    static constexpr std::string_view TypeName = "SkillProgressData";
    // Skill config id to collection level.
    tsl::ordered_map<std::int32_t, std::int32_t> SkillLevels;
    // Skill config id to copies held toward the next level.
    tsl::ordered_map<std::int32_t, std::int32_t> SkillMaterials;
    std::vector<std::int32_t> ViewedSkillIds;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SkillLevels", SkillLevels);
        v("SkillMaterials", SkillMaterials);
        v("ViewedSkillIds", ViewedSkillIds);
    }
};

// The research nodes taken and the tree they were taken on; a different tree resets the research.
struct SkillResearchData
{
    static constexpr std::string_view TypeName = "SkillResearchData";
    std::vector<std::int32_t> AcquiredNodeIds;
    std::string TreeFingerprint;
    // A forced reset happened and its notice has not been shown.
    bool ForcedResetNoticePending = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("AcquiredNodeIds", AcquiredNodeIds);
        v("TreeFingerprint", TreeFingerprint);
        v("ForcedResetNoticePending", ForcedResetNoticePending);
    }
};

// One trait slot: the rolled trait (0 for none), its rolled value and whether rerolls keep it.
struct TraitSlot
{
    static constexpr std::string_view TypeName = "TraitSlot";
    std::int32_t TraitId = 0;
    std::int32_t Value = 0;
    bool IsLocked = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("TraitId", TraitId);
        v("Value", Value);
        v("IsLocked", IsLocked);
    }
};

// The unit trait slots.
struct TraitData
{
    static constexpr std::string_view TypeName = "TraitData";
    std::int32_t UnlockedSlotCount = 0;
    std::vector<TraitSlot> Slots;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UnlockedSlotCount", UnlockedSlotCount);
        v("Slots", Slots);
    }
};

// The completed tutorial flags, by name.
struct TutorialProgressData
{
    static constexpr std::string_view TypeName = "TutorialProgressData";
    std::vector<std::string> CompletedFlags;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("CompletedFlags", CompletedFlags);
    }
};

// The stage boxes acquired on one UTC date.
struct StageBoxData
{
    static constexpr std::string_view TypeName = "StageBoxData";
    // "yyyy-MM-dd".
    std::string LastResetDate;
    std::int32_t DailyAcquiredCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("LastResetDate", LastResetDate);
        v("DailyAcquiredCount", DailyAcquiredCount);
    }
};

} // namespace Quellmark

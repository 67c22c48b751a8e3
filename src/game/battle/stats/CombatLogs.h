#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "game/battle/damage/DamageFormulaInput.h"
#include "game/data/types/BunkerAttackerInfo.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The battle's three diagnostic logs: the damage dealt to enemies with every factor of the formula,
// the damage the bunker took stage by stage, and the units' skill casts with their effects. No battle
// rule writes to them and no screen reads them; a diagnostics tool records into them and reads
// snapshots. Each keeps its newest entries up to a capacity and numbers them from 1.

namespace Quellmark {

struct DamageLogEntry
{
    std::int64_t Id = 0;
    Engine::DateTime RecordedAt{};
    Quellmark::SkillId SkillId{};
    std::int32_t TargetConfigId = 0;
    bool TargetIsBoss = false;
    ElementType TargetElement = ElementType::None;
    std::int64_t TargetRemainingHp = 0;
    std::int64_t TargetMaxHp = 0;
    DamageFormulaInput Input{};
    std::int32_t ComputedDamage = 0;
    std::int32_t VariancePercent = 0;
    std::int32_t FinalDamage = 0;

    // The formula's additive sum.
    float GrowthSum() const;
    float CriticalModifier() const;
    float VarianceFactor() const { return static_cast<float>(VariancePercent) / 100.0f; }
};

struct BunkerDamageLogEntry
{
    std::int64_t Id = 0;
    Engine::DateTime RecordedAt{};
    BunkerAttackerInfo Attacker{};
    std::string AttackerName{};
    // The hit before any reduction, after the relic's, after the aegis weapon's, and as applied.
    std::int32_t RawDamage = 0;
    std::int32_t DamageAfterRelic = 0;
    std::int32_t DamageAfterAegis = 0;
    std::int32_t FinalDamage = 0;
    bool ShieldAbsorbed = false;
    std::int32_t RemainingHp = 0;

    std::int32_t RelicReduced() const { return RawDamage - DamageAfterRelic; }
    std::int32_t AegisReduced() const { return DamageAfterRelic - DamageAfterAegis; }
    std::int32_t EquippedReduced() const { return DamageAfterAegis - FinalDamage; }
};

enum class UnitSkillEffectType : std::int32_t
{
    Damage = 0,
    DamageTotal = 1,
    BunkerHeal = 2,
    BunkerShield = 3,
    MineralGain = 4,
    GasGain = 5,
    MindControl = 6,
    SkillConsume = 7,
    ProjectileSpawn = 8,
    ManaRestore = 9,
    Berserk = 10,
    NoEffect = 11,
};
ENGINE_ENUM_NAMES(UnitSkillEffectType, Damage, DamageTotal, BunkerHeal, BunkerShield, MineralGain, GasGain, MindControl,
                  SkillConsume, ProjectileSpawn, ManaRestore, Berserk, NoEffect)

struct UnitSkillEffect
{
    UnitSkillEffectType Type = UnitSkillEffectType::NoEffect;
    std::int32_t TargetConfigId = 0;
    bool TargetIsBoss = false;
    float Value = 0;
    float SecondaryValue = 0;
};

struct UnitSkillLogEntry
{
    std::int64_t Id = 0;
    Engine::DateTime RecordedAt{};
    std::int32_t UnitConfigId = 0;
    std::string UnitName{};
    UnitSkillType SkillType = UnitSkillType::None;
    float ManaCost = 0;
    // Shared by the entries that have none.
    std::shared_ptr<const std::vector<UnitSkillEffect>> Effects{};
    std::string DamageFormula{};
};

// The bounded list behind each log: the newest entries up to the capacity, oldest first.
template <typename TEntry>
class BoundedLogRecorder
{
public:
    std::int32_t Capacity() const { return _capacity; }
    std::int32_t Count() const { return static_cast<std::int32_t>(_entries.size()); }
    std::int64_t Version() const { return _version; }
    std::vector<TEntry> Snapshot() const { return {_entries.begin(), _entries.end()}; }

    // Nothing changes, not even the version, when the log is already empty. Ids go on counting.
    void Clear()
    {
        if (_entries.empty())
            return;
        _entries.clear();
        ++_version;
    }

protected:
    BoundedLogRecorder(std::int32_t capacity, std::int32_t defaultCapacity)
        : _capacity(capacity < 1 ? defaultCapacity : capacity)
    {}

    void Append(TEntry entry)
    {
        entry.Id = _nextId++;
        entry.RecordedAt = Engine::DateTime::Now();
        _entries.push_back(std::move(entry));
        if (Count() > _capacity)
            _entries.pop_front();
        ++_version;
    }

private:
    std::int32_t _capacity;
    std::deque<TEntry> _entries;
    std::int64_t _nextId = 1;
    std::int64_t _version = 0;
};

class DamageLogRecorder final : public BoundedLogRecorder<DamageLogEntry>
{
public:
    static constexpr std::int32_t DefaultCapacity = 500;

    explicit DamageLogRecorder(std::int32_t capacity = DefaultCapacity);

    void Record(SkillId skillId, std::int32_t targetConfigId, bool targetIsBoss, ElementType targetElement,
                std::int64_t targetRemainingHp, std::int64_t targetMaxHp, const DamageFormulaInput& input,
                std::int32_t computedDamage, std::int32_t variancePercent, std::int32_t finalDamage);
};

class BunkerDamageLogRecorder final : public BoundedLogRecorder<BunkerDamageLogEntry>
{
public:
    static constexpr std::int32_t DefaultCapacity = 300;

    explicit BunkerDamageLogRecorder(std::int32_t capacity = DefaultCapacity);

    // An absent name is kept as empty text.
    void Record(BunkerAttackerInfo attacker, std::optional<std::string> attackerName, std::int32_t rawDamage,
                std::int32_t damageAfterRelic, std::int32_t damageAfterAegis, std::int32_t finalDamage,
                bool shieldAbsorbed, std::int32_t remainingHp);
};

class UnitSkillLogRecorder final : public BoundedLogRecorder<UnitSkillLogEntry>
{
public:
    static constexpr std::int32_t DefaultCapacity = 300;

    explicit UnitSkillLogRecorder(std::int32_t capacity = DefaultCapacity);

    // The effects are copied.
    void Record(std::int32_t unitConfigId, std::string unitName, UnitSkillType skillType, float manaCost,
                const std::vector<UnitSkillEffect>* effects, std::string damageFormula);
    void Record(std::int32_t unitConfigId, std::string unitName, UnitSkillType skillType, float manaCost,
                UnitSkillEffect effect, std::string damageFormula);
};

// The app's damage log.
class DamageLog final
{
public:
    DamageLog() = delete;

    static DamageLogRecorder& Recorder();
};

// The app's bunker damage log.
class BunkerDamageLog final
{
public:
    BunkerDamageLog() = delete;

    static BunkerDamageLogRecorder& Recorder();
};

// The app's unit skill log, with the damage formula text of each unit.
class UnitSkillLog final
{
public:
    UnitSkillLog() = delete;

    static UnitSkillLogRecorder& Recorder();
    static void SetDamageFormula(std::int32_t unitConfigId, std::string formula);
    static std::optional<std::string> GetDamageFormula(std::int32_t unitConfigId);
};

} // namespace Quellmark

/*
 * Fills the entries of the three logs and owns the app-wide recorders. Each Record packs its
 * arguments into an entry and passes it to Append in the shared base, which numbers and dates it
 * and drops the oldest once the capacity is exceeded. Recorders and formula texts are
 * function-local statics, created on first use. The formula texts live in a map of their own, so
 * clearing the skill log leaves them in place.
 */
#include "game/battle/stats/CombatLogs.h"

namespace Quellmark {
namespace {

std::map<std::int32_t, std::string>& DamageFormulas()
{
    static std::map<std::int32_t, std::string> formulas;
    return formulas;
}

// One empty list serves the entries without effects, which saves an allocation for each and lets
// readers follow Effects without a null check. Sharing works because the list is const.
const std::shared_ptr<const std::vector<UnitSkillEffect>>& NoEffects()
{
    static const auto none = std::make_shared<const std::vector<UnitSkillEffect>>();
    return none;
}

} // namespace

float DamageLogEntry::GrowthSum() const
{
    // The factors are added, not multiplied: 1.0 for the relic, 0.2 for the unit and 0.3 for the
    // skin, with the rest at 0, give 1.5.
    return Input.RelicMultiplier + Input.UnitMultiplier + Input.UWMultiplier + Input.SkinMultiplier +
           Input.ModuleMultiplier + Input.FrameMultiplier + Input.TraitMultiplier;
}

float DamageLogEntry::CriticalModifier() const
{
    // The stored multiplier is the bonus on top of the normal hit: 0.5 gives 1.5 on a critical
    // hit. Without one the result is 1, whatever the input holds.
    return Input.CriticalApplied ? Input.CriticalDamageMultiplier + 1.0f : 1.0f;
}

// A capacity below 1 is replaced by the default, so passing 0 gives a log of 500 entries, not an
// empty one.
DamageLogRecorder::DamageLogRecorder(std::int32_t capacity)
    : BoundedLogRecorder(capacity, DefaultCapacity)
{}

void DamageLogRecorder::Record(SkillId skillId, std::int32_t targetConfigId, bool targetIsBoss,
                               ElementType targetElement, std::int64_t targetRemainingHp, std::int64_t targetMaxHp,
                               const DamageFormulaInput& input, std::int32_t computedDamage,
                               std::int32_t variancePercent, std::int32_t finalDamage)
{
    // Id and RecordedAt are left out because Append overwrites both.
    Append(DamageLogEntry{.SkillId = skillId,
                          .TargetConfigId = targetConfigId,
                          .TargetIsBoss = targetIsBoss,
                          .TargetElement = targetElement,
                          .TargetRemainingHp = targetRemainingHp,
                          .TargetMaxHp = targetMaxHp,
                          .Input = input,
                          .ComputedDamage = computedDamage,
                          .VariancePercent = variancePercent,
                          .FinalDamage = finalDamage});
}

BunkerDamageLogRecorder::BunkerDamageLogRecorder(std::int32_t capacity)
    : BoundedLogRecorder(capacity, DefaultCapacity)
{}

void BunkerDamageLogRecorder::Record(BunkerAttackerInfo attacker, std::optional<std::string> attackerName,
                                     std::int32_t rawDamage, std::int32_t damageAfterRelic,
                                     std::int32_t damageAfterAegis, std::int32_t finalDamage, bool shieldAbsorbed,
                                     std::int32_t remainingHp)
{
    // The stages are stored as passed, and the entry derives each reduction by subtraction: 100
    // raw, 80 after the relic, 70 after the aegis and 65 final read as 20, 10 and 5.
    Append(BunkerDamageLogEntry{.Attacker = attacker,
                                .AttackerName = attackerName.value_or(std::string()),
                                .RawDamage = rawDamage,
                                .DamageAfterRelic = damageAfterRelic,
                                .DamageAfterAegis = damageAfterAegis,
                                .FinalDamage = finalDamage,
                                .ShieldAbsorbed = shieldAbsorbed,
                                .RemainingHp = remainingHp});
}

UnitSkillLogRecorder::UnitSkillLogRecorder(std::int32_t capacity)
    : BoundedLogRecorder(capacity, DefaultCapacity)
{}

void UnitSkillLogRecorder::Record(std::int32_t unitConfigId, std::string unitName, UnitSkillType skillType,
                                  float manaCost, const std::vector<UnitSkillEffect>* effects,
                                  std::string damageFormula)
{
    // A null pointer and an empty list are treated alike. Otherwise the list is copied, so the
    // caller may reuse or destroy its own afterwards.
    auto stored =
        effects && !effects->empty() ? std::make_shared<const std::vector<UnitSkillEffect>>(*effects) : NoEffects();
    Append(UnitSkillLogEntry{.UnitConfigId = unitConfigId,
                             .UnitName = std::move(unitName),
                             .SkillType = skillType,
                             .ManaCost = manaCost,
                             .Effects = std::move(stored),
                             .DamageFormula = std::move(damageFormula)});
}

void UnitSkillLogRecorder::Record(std::int32_t unitConfigId, std::string unitName, UnitSkillType skillType,
                                  float manaCost, UnitSkillEffect effect, std::string damageFormula)
{
    // The single effect becomes a list of one, so readers handle entries from both overloads in
    // the same way. The arguments 1 and effect mean one copy of it.
    Append(UnitSkillLogEntry{.UnitConfigId = unitConfigId,
                             .UnitName = std::move(unitName),
                             .SkillType = skillType,
                             .ManaCost = manaCost,
                             .Effects = std::make_shared<const std::vector<UnitSkillEffect>>(1, effect),
                             .DamageFormula = std::move(damageFormula)});
}

DamageLogRecorder& DamageLog::Recorder()
{
    static DamageLogRecorder recorder;
    return recorder;
}

BunkerDamageLogRecorder& BunkerDamageLog::Recorder()
{
    static BunkerDamageLogRecorder recorder;
    return recorder;
}

UnitSkillLogRecorder& UnitSkillLog::Recorder()
{
    static UnitSkillLogRecorder recorder;
    return recorder;
}

void UnitSkillLog::SetDamageFormula(std::int32_t unitConfigId, std::string formula)
{
    // A later formula for the same unit replaces the earlier one.
    DamageFormulas()[unitConfigId] = std::move(formula);
}

std::optional<std::string> UnitSkillLog::GetDamageFormula(std::int32_t unitConfigId)
{
    const auto& formulas = DamageFormulas();
    // Looked up with find, since the index operator would insert an empty text for each unknown
    // unit. The empty optional keeps "never set" apart from a formula set to empty text.
    const auto found = formulas.find(unitConfigId);
    if (found == formulas.end())
        return std::nullopt;
    return found->second;
}

} // namespace Quellmark

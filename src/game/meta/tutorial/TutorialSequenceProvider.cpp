/*
 * Turns config rows into step lists held in two caches, one of speakers and one of steps, which
 * are filled together on the first lookup that needs them. Speakers go first, because building a
 * dialog line looks its speaker's name up in that cache. Each row then becomes a step according to
 * its type, with arguments taken from its columns or from its payload text. Texts are localized
 * during the build, so they stay as they were then until the caches are dropped and built again.
 */
#include "game/meta/tutorial/TutorialSequenceProvider.h"

#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quellmark {

namespace {

// A text that does not parse, or that parses to a value without a name, falls back to the rounded
// rectangle.
HighlightShape ShapeOf(const std::string& text)
{
    const auto shape = Engine::TryParseEnum<HighlightShape>(text, true);
    return shape && Engine::EnumName(*shape) ? *shape : HighlightShape::RoundedRectangle;
}

// Zero and negative paddings count as not set: 0 gives 20, while 8 stays 8.
float PaddingOf(float padding)
{
    return padding > 0 ? padding : TutorialStep::DefaultHighlightPadding;
}

} // namespace

TutorialSequenceProvider::TutorialSequenceProvider(std::vector<TutorialSequenceConfig> sequenceRows,
                                                   std::vector<TutorialSpeakerConfig> speakerRows,
                                                   const ILocalizationService* localization)
    : _sequenceRows(std::move(sequenceRows))
    , _speakerRows(std::move(speakerRows))
    , _localization(localization)
{}

// The reference leads into the cache or to one shared empty list. InvalidateCache destroys the
// cached lists, so a caller must not hold a reference across it.
const std::vector<TutorialStep>& TutorialSequenceProvider::GetSteps(std::string_view sequenceId)
{
    static const std::vector<TutorialStep> none;
    if (sequenceId.empty())
        return none;
    EnsureBuilt();
    const auto found = _steps->find(sequenceId);
    return found == _steps->end() ? none : found->second;
}

// Hands out a copy, which stays valid after InvalidateCache.
std::optional<TutorialSpeakerConfig> TutorialSequenceProvider::TryGetSpeaker(std::string_view speakerId)
{
    if (speakerId.empty())
        return std::nullopt;
    EnsureBuilt();
    const auto found = _speakers->find(speakerId);
    if (found == _speakers->end())
        return std::nullopt;
    return found->second;
}

void TutorialSequenceProvider::InvalidateCache()
{
    // The rows themselves are kept, so the next lookup rebuilds from the same rows and only the
    // localized texts can differ.
    _steps.reset();
    _speakers.reset();
}

void TutorialSequenceProvider::EnsureBuilt()
{
    if (_steps && _speakers)
        return;
    _speakers.emplace();
    // Rows without a key are skipped. Of two rows with the same key, letter case aside, the later
    // one wins.
    for (const auto& speaker : _speakerRows)
        if (!speaker.Key.empty())
            _speakers->insert_or_assign(speaker.Key, speaker);

    // Holds pointers into _sequenceRows, which stay valid because the build does not change that
    // vector. Ids that differ only in case, such as "Intro" and "intro", fall into one group.
    std::map<std::string, std::vector<const TutorialSequenceConfig*>, TutorialStepPayload::KeyLess> groups;
    for (const auto& row : _sequenceRows)
        if (!row.SequenceId.empty())
            groups[row.SequenceId].push_back(&row);
    // Rows of equal order keep the order of the table.
    const auto before = [](const TutorialSequenceConfig* a, const TutorialSequenceConfig* b) {
        // std::sort is not stable, so the address breaks ties; all rows lie in one vector, where a
        // lower address is an earlier row. Three rows with orders 20, 10, 10 come out as second,
        // third, first.
        return a->Order != b->Order ? a->Order < b->Order : a < b;
    };

    _steps.emplace();
    for (auto& [sequenceId, rows] : groups)
    {
        std::sort(rows.begin(), rows.end(), before);
        auto& steps = (*_steps)[sequenceId];
        // A row that builds no step is left out, so a position in the list need not match a
        // position among the rows.
        for (const auto* row : rows)
            if (auto step = BuildStep(*row))
                steps.push_back(std::move(*step));
    }
}

// Gives nothing when the type does not parse, has no name or has no case below; only the first of
// these is logged.
std::optional<TutorialStep> TutorialSequenceProvider::BuildStep(const TutorialSequenceConfig& row) const
{
    const auto type = Engine::TryParseEnum<TutorialStepType>(row.Type, true);
    if (!type)
    {
        DevLog::LogWarning(
            fmt::format("[TutorialSequenceProvider] Unknown TutorialStepType '{}' (row Id={})", row.Type, row.Id));
        return std::nullopt;
    }
    if (!Engine::EnumName(*type))
        return std::nullopt;

    const auto payload = TutorialStepPayload::Parse(row.Payload);
    const auto* map = &payload;
    using P = TutorialStepPayload;
    switch (*type)
    {
    case TutorialStepType::Dialogue: return TutorialStep::Dialogue(BuildLine(row));
    case TutorialStepType::Highlight:
        return TutorialStep::Highlight(row.TargetId, ShapeOf(row.HighlightShape), PaddingOf(row.HighlightPadding));
    case TutorialStepType::Pointer:
        return TutorialStep::Pointer(row.TargetId, {row.PointerOffsetX, row.PointerOffsetY});
    case TutorialStepType::WaitSeconds: return TutorialStep::WaitSeconds(row.Seconds);
    case TutorialStepType::WaitSignal: return TutorialStep::WaitSignal(row.SignalId);
    case TutorialStepType::CompleteFlag: return TutorialStep::CompleteFlag(row.FlagId);
    case TutorialStepType::HideOverlays: return TutorialStep::HideOverlays();
    case TutorialStepType::ResumeWave: return TutorialStep::ResumeWave();
    case TutorialStepType::UnlockWaveAdvance: return TutorialStep::UnlockWaveAdvance();
    case TutorialStepType::SetActionBarSlot:
        return TutorialStep::SetActionBarSlot(P::GetString(map, "slot"), P::GetBool(map, "visible", true));
    case TutorialStepType::ForceGachaResults: return TutorialStep::ForceGachaResults(P::GetIntArray(map, "skillIds"));
    case TutorialStepType::ForceMergeResult: return TutorialStep::ForceMergeResult(P::GetInt(map, "skillId"));
    case TutorialStepType::PauseWaveAt:
        // The payload wins over the column here: "remaining=5" with Seconds 10 gives 5, and a
        // missing or unreadable value gives 10.
        return TutorialStep::PauseWaveAt(P::GetFloat(map, "remaining", row.Seconds), P::GetInt(map, "waveIndex"));
    case TutorialStepType::LockWaveAdvance:
        // The column wins here, and the payload key counts only when the column is empty.
        return TutorialStep::LockWaveAdvance(row.SignalId.empty() ? P::GetString(map, "unlockSignal") : row.SignalId);
    case TutorialStepType::SpawnTutorialEnemy:
        return TutorialStep::SpawnTutorialEnemy(P::GetString(map, "enemyId"), P::GetInt(map, "count", 1));
    case TutorialStepType::GrantMineral: return TutorialStep::GrantMineral(P::GetInt(map, "amount"));
    case TutorialStepType::GrantGas: return TutorialStep::GrantGas(P::GetInt(map, "amount"));
    case TutorialStepType::GuidedAction:
        // Keeps the whole payload text on the step, although BuildLine has already read
        // dialogAnchor from it.
        return TutorialStep::GuidedAction(BuildLine(row), row.SignalId, row.Payload, ShapeOf(row.HighlightShape),
                                          PaddingOf(row.HighlightPadding), {row.PointerOffsetX, row.PointerOffsetY});
    case TutorialStepType::WaitWorldTargetVisible: return TutorialStep::WaitWorldTargetVisible(row.TargetId);
    case TutorialStepType::ForceSkillGachaResult: return TutorialStep::ForceSkillGachaResult(row.Payload);
    case TutorialStepType::PlayUiAnimation:
        return TutorialStep::PlayUiAnimation(P::GetString(map, "prefabKey"), P::GetFloat(map, "duration", row.Seconds),
                                             P::GetBool(map, "pause", true));
    }
    return std::nullopt;
}

// Relies on EnsureBuilt having filled the speakers before any step is built. An id that no speaker
// row has leaves the name empty but still goes into the line.
TutorialDialogLine TutorialSequenceProvider::BuildLine(const TutorialSequenceConfig& row) const
{
    std::string speakerName;
    if (!row.SpeakerId.empty() && _speakers)
        if (const auto found = _speakers->find(row.SpeakerId); found != _speakers->end())
            speakerName = Localized(found->second.DisplayNameKey, found->second.DisplayName);
    const auto payload = TutorialStepPayload::Parse(row.Payload);
    const auto anchor = TutorialStepPayload::GetEnum(&payload, "dialogAnchor", TutorialDialogAnchor::Default);
    return {Localized(row.TextKey, row.Text),
            std::move(speakerName),
            row.SpeakerId,
            row.PauseGame,
            row.DimBackground,
            anchor};
}

// The fallback serves only when the key is empty or there is no service; otherwise the result of
// Get is used whatever it is.
std::string TutorialSequenceProvider::Localized(const std::string& key, const std::string& fallback) const
{
    if (key.empty() || !_localization)
        return fallback;
    return _localization->Get(key);
}

} // namespace Quellmark

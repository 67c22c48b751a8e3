/*
 * Builds steps through factories that take a default step, set its type and fill the fields that
 * type uses. Arguments without a field of their own are written into the payload as text, in the
 * form TutorialStepPayload::Parse reads. The keys are the same ones the sequence provider reads
 * from config rows, so a key renamed on one side has to be renamed on the other.
 */
#include "game/meta/tutorial/TutorialStep.h"

#include <fmt/format.h>

namespace Quellmark {

// The first three arguments are all strings and the two after them are both flags, so the compiler
// does not notice a swapped pair. TutorialSequenceProvider::BuildLine passes them by position.
TutorialDialogLine::TutorialDialogLine(std::string text, std::string speakerName, std::string speakerId, bool pauseGame,
                                       bool dimBackground, TutorialDialogAnchor anchor)
    : Text(std::move(text))
    , SpeakerName(std::move(speakerName))
    , SpeakerId(std::move(speakerId))
    , PauseGame(pauseGame)
    , DimBackground(dimBackground)
    , Anchor(anchor)
{}

// Target, signal and flag ids stand side by side as plain strings, so their order needs care; the
// named factories avoid this by setting each field by name.
TutorialStep::TutorialStep(TutorialStepType type, std::string targetId, std::string signalId, std::string flagId,
                           float seconds, TutorialDialogLine dialogLine, Engine::Vector2 pointerOffset,
                           HighlightShape highlightShape, float highlightPadding, std::string payload)
    : Type(type)
    , TargetId(std::move(targetId))
    , SignalId(std::move(signalId))
    , FlagId(std::move(flagId))
    , Seconds(seconds)
    , DialogLine(std::move(dialogLine))
    , PointerOffset(pointerOffset)
    , Shape(highlightShape)
    , HighlightPadding(highlightPadding)
    , Payload(std::move(payload))
{}

namespace {

TutorialStep Of(TutorialStepType type)
{
    TutorialStep step;
    step.Type = type;
    return step;
}

// For types whose arguments travel as text; the other fields keep their defaults unless the caller
// sets them afterwards.
TutorialStep WithPayload(TutorialStepType type, std::string payload)
{
    auto step = Of(type);
    step.Payload = std::move(payload);
    return step;
}

} // namespace

TutorialStep TutorialStep::Dialogue(TutorialDialogLine line)
{
    auto step = Of(TutorialStepType::Dialogue);
    step.DialogLine = std::move(line);
    return step;
}

TutorialStep TutorialStep::Highlight(std::string targetId, HighlightShape shape, float padding)
{
    auto step = Of(TutorialStepType::Highlight);
    step.TargetId = std::move(targetId);
    step.Shape = shape;
    step.HighlightPadding = padding;
    return step;
}

TutorialStep TutorialStep::Pointer(std::string targetId, Engine::Vector2 offset)
{
    auto step = Of(TutorialStepType::Pointer);
    step.TargetId = std::move(targetId);
    step.PointerOffset = offset;
    return step;
}

// Stores the time as given, without a range check, so zero and negative values pass through.
TutorialStep TutorialStep::WaitSeconds(float seconds)
{
    auto step = Of(TutorialStepType::WaitSeconds);
    step.Seconds = seconds;
    return step;
}

TutorialStep TutorialStep::WaitSignal(std::string signalId)
{
    auto step = Of(TutorialStepType::WaitSignal);
    step.SignalId = std::move(signalId);
    return step;
}

TutorialStep TutorialStep::CompleteFlag(std::string flagId)
{
    auto step = Of(TutorialStepType::CompleteFlag);
    step.FlagId = std::move(flagId);
    return step;
}

// Like the two factories after it, carries the type alone.
TutorialStep TutorialStep::HideOverlays()
{
    return Of(TutorialStepType::HideOverlays);
}

TutorialStep TutorialStep::ResumeWave()
{
    return Of(TutorialStepType::ResumeWave);
}

TutorialStep TutorialStep::UnlockWaveAdvance()
{
    return Of(TutorialStepType::UnlockWaveAdvance);
}

TutorialStep TutorialStep::SetActionBarSlot(std::string_view slot, bool visible)
{
    // Slot "skill" hidden becomes "slot=skill;visible=false". The name is written unescaped, so it
    // must not contain ';', which ends a pair when the payload is parsed.
    return WithPayload(TutorialStepType::SetActionBarSlot,
                       fmt::format("slot={};visible={}", slot, visible ? "true" : "false"));
}

TutorialStep TutorialStep::ForceGachaResults(const std::vector<std::int32_t>& skillConfigIds)
{
    // The ids 4 and 7 become "skillIds=4,7", which GetIntArray splits again. An empty list becomes
    // "skillIds=" and reads back as an empty list.
    return WithPayload(TutorialStepType::ForceGachaResults, fmt::format("skillIds={}", fmt::join(skillConfigIds, ",")));
}

TutorialStep TutorialStep::ForceMergeResult(std::int32_t skillConfigId)
{
    return WithPayload(TutorialStepType::ForceMergeResult, fmt::format("skillId={}", skillConfigId));
}

// Takes a finished payload, unlike ForceMergeResult, which formats its own from an id.
TutorialStep TutorialStep::ForceSkillGachaResult(std::string payload)
{
    return WithPayload(TutorialStepType::ForceSkillGachaResult, std::move(payload));
}

TutorialStep TutorialStep::PauseWaveAt(float remainingSeconds, std::int32_t waveIndex)
{
    auto payload = fmt::format("remaining={}", remainingSeconds);
    // An index of 0 or below is left out of the text: 2.5 seconds with index 3 gives
    // "remaining=2.5;waveIndex=3", with index 0 just "remaining=2.5".
    if (waveIndex > 0)
        payload += fmt::format(";waveIndex={}", waveIndex);
    return WithPayload(TutorialStepType::PauseWaveAt, std::move(payload));
}

// The signal goes into SignalId and the payload stays empty, even when the provider took the name
// from the row's payload.
TutorialStep TutorialStep::LockWaveAdvance(std::string unlockSignal)
{
    auto step = Of(TutorialStepType::LockWaveAdvance);
    step.SignalId = std::move(unlockSignal);
    return step;
}

TutorialStep TutorialStep::SpawnTutorialEnemy(std::string_view enemyId, std::int32_t count)
{
    // The enemy id is subject to the same rule as a slot name: no ';' inside. An id "slime" with
    // count 2 gives "enemyId=slime;count=2".
    return WithPayload(TutorialStepType::SpawnTutorialEnemy, fmt::format("enemyId={};count={}", enemyId, count));
}

TutorialStep TutorialStep::GrantMineral(std::int32_t amount)
{
    // The amount is not checked, so a negative one keeps its sign in the text.
    return WithPayload(TutorialStepType::GrantMineral, fmt::format("amount={}", amount));
}

TutorialStep TutorialStep::GrantGas(std::int32_t amount)
{
    return WithPayload(TutorialStepType::GrantGas, fmt::format("amount={}", amount));
}

TutorialStep TutorialStep::WaitWorldTargetVisible(std::string targetId)
{
    auto step = Of(TutorialStepType::WaitWorldTargetVisible);
    step.TargetId = std::move(targetId);
    return step;
}

TutorialStep TutorialStep::PlayUiAnimation(std::string_view prefabKey, float duration, bool pause)
{
    auto step =
        WithPayload(TutorialStepType::PlayUiAnimation,
                    fmt::format("prefabKey={};duration={};pause={}", prefabKey, duration, pause ? "true" : "false"));
    // The duration is held twice, as a number here and as text in the payload, so a change to one
    // must be made to the other.
    step.Seconds = duration;
    return step;
}

// Adds no keys to the payload it is given, and leaves TargetId empty: a guided action has no
// single target field filled.
TutorialStep TutorialStep::GuidedAction(TutorialDialogLine line, std::string completeSignal, std::string payload,
                                        HighlightShape shape, float padding, Engine::Vector2 pointerOffset)
{
    auto step = WithPayload(TutorialStepType::GuidedAction, std::move(payload));
    step.DialogLine = std::move(line);
    step.SignalId = std::move(completeSignal);
    step.Shape = shape;
    step.HighlightPadding = padding;
    step.PointerOffset = pointerOffset;
    return step;
}

const std::vector<TutorialStep>& TutorialSampleSequences::FoundationSmoke()
{
    // Built on the first call and shared from then on. The flag stands last, behind the wait, so a
    // run that takes the steps in order does not reach it before the click signal.
    static const std::vector<TutorialStep> steps{
        TutorialStep::Dialogue(
            TutorialDialogLine("튜토리얼을 시작합니다.", "", "", true, true, TutorialDialogAnchor::Default)),
        TutorialStep::Pointer("Tutorial.Sample.Button", {0, 0}),
        TutorialStep::WaitSignal("Tutorial.Sample.Clicked"),
        TutorialStep::HideOverlays(),
        TutorialStep::CompleteFlag("Tutorial.FoundationSmoke"),
    };
    return steps;
}

} // namespace Quellmark

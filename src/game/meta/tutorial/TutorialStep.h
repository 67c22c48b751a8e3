#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "game/meta/tutorial/TutorialStepTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark {

// The shape of a highlight's hole.
enum class HighlightShape : std::int32_t
{
    Rectangle = 0,
    RoundedRectangle = 1,
    Circle = 2,
};
ENGINE_ENUM_NAMES(HighlightShape, Rectangle, RoundedRectangle, Circle)

// One line of tutorial speech. A default line stands for a step without dialog.
struct TutorialDialogLine
{
    TutorialDialogLine() = default;
    TutorialDialogLine(std::string text, std::string speakerName, std::string speakerId, bool pauseGame,
                       bool dimBackground, TutorialDialogAnchor anchor);

    std::string Text;
    // Already localized.
    std::string SpeakerName;
    // Picks the speaker panel of the dialog.
    std::string SpeakerId;
    // Battle time stands while the line shows.
    bool PauseGame = false;
    bool DimBackground = false;
    TutorialDialogAnchor Anchor = TutorialDialogAnchor::Default;
};

// One step of a tutorial sequence, immutable. The factories start from the defaults (empty texts, no
// dialog, offset (0, 0), a rounded rectangle with padding 20) and set only what they are given.
struct TutorialStep
{
    static constexpr float DefaultHighlightPadding = 20.0f;

    TutorialStep() = default;
    TutorialStep(TutorialStepType type, std::string targetId, std::string signalId, std::string flagId, float seconds,
                 TutorialDialogLine dialogLine, Engine::Vector2 pointerOffset, HighlightShape highlightShape,
                 float highlightPadding, std::string payload);

    static TutorialStep Dialogue(TutorialDialogLine line);
    static TutorialStep Highlight(std::string targetId, HighlightShape shape, float padding);
    static TutorialStep Pointer(std::string targetId, Engine::Vector2 offset);
    static TutorialStep WaitSeconds(float seconds);
    static TutorialStep WaitSignal(std::string signalId);
    static TutorialStep CompleteFlag(std::string flagId);
    static TutorialStep HideOverlays();
    static TutorialStep ResumeWave();
    static TutorialStep UnlockWaveAdvance();
    static TutorialStep SetActionBarSlot(std::string_view slot, bool visible);
    static TutorialStep ForceGachaResults(const std::vector<std::int32_t>& skillConfigIds);
    static TutorialStep ForceMergeResult(std::int32_t skillConfigId);
    static TutorialStep ForceSkillGachaResult(std::string payload);
    static TutorialStep PauseWaveAt(float remainingSeconds, std::int32_t waveIndex);
    static TutorialStep LockWaveAdvance(std::string unlockSignal);
    static TutorialStep SpawnTutorialEnemy(std::string_view enemyId, std::int32_t count);
    static TutorialStep GrantMineral(std::int32_t amount);
    static TutorialStep GrantGas(std::int32_t amount);
    static TutorialStep WaitWorldTargetVisible(std::string targetId);
    static TutorialStep PlayUiAnimation(std::string_view prefabKey, float duration, bool pause);
    static TutorialStep GuidedAction(TutorialDialogLine line, std::string completeSignal, std::string payload,
                                     HighlightShape shape, float padding, Engine::Vector2 pointerOffset);

    TutorialStepType Type = TutorialStepType::Dialogue;
    std::string TargetId;
    // The signal that ends a wait or a guided action, or that unlocks the wave advance.
    std::string SignalId;
    std::string FlagId;
    float Seconds = 0;
    TutorialDialogLine DialogLine;
    Engine::Vector2 PointerOffset{};
    HighlightShape Shape = HighlightShape::RoundedRectangle;
    float HighlightPadding = DefaultHighlightPadding;
    // Further arguments: "key=value" pairs apart by ';'.
    std::string Payload;
};

// A short sequence that shows the pieces working together; no flow of the game starts it.
struct TutorialSampleSequences
{
    static const std::vector<TutorialStep>& FoundationSmoke();
};

} // namespace Quellmark

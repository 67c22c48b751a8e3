#pragma once

#include "engine/animation/Ease.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/PrivateSeeds.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/SkillId.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Engine::Ui {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class IHapticService;
struct SkillAcquiredMessage;
struct SkillMergedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

class ActionBarView;
class CraftPanelView;
class SkillGridView;

// The grade label that rises over a cell when a skill is first held, and goes when it has faded.
class SkillAcquireLabelView final : public Engine::TemplateBound<SkillAcquireLabelView>
{
public:
    static constexpr float StartScale = 0.7f;
    static constexpr float ExitSlideY = 12;

    static void DescribeReferences(Engine::ReferenceList<SkillAcquireLabelView>& list);

    void Play(std::string text, Engine::Color color, float riseDistance, float fadeInDuration, float holdDuration,
              float fadeOutDuration);

protected:
    void OnDestroy() override;

private:
    void OnSequenceCompleted();

    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Ui::Label> _label;
    Engine::Handle<Engine::Ui::RectTransform> _content;
};

// Flies a glowing trail from where a skill copy came from (the draw button, a craft button, a unit on
// the board, or the merged cell) to its cell in the grid, then punches the cell, bursts a glow of the
// grade and, for a first copy, names the grade. Each landing is told with SkillTrailArrivedMessage,
// at once when no trail can fly, so that the grid's and HUD's counts and the merge result never wait.
// Everything moves on real time.
class SkillAcquireVfxPresenter final : public Engine::TemplateBound<SkillAcquireVfxPresenter>
{
public:
    static constexpr float MinPathLengthSqr = 0.01f;

    static void DescribeReferences(Engine::ReferenceList<SkillAcquireVfxPresenter>& list);

    // The draw button, the craft buttons and the cells live in the HUD's other parts, which hand them over
    // before Initialize.
    void SetTargets(Engine::Handle<ActionBarView> actionBarView, Engine::Handle<SkillGridView> spellGridView,
                    Engine::Handle<CraftPanelView> craftPanelView);
    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _messageBroker != nullptr; }

    // The arc's height above the straight path at parameter t of 0 to 1, bowed sideways by `side`.
    static Engine::Vector3 PathPoint(Engine::Vector3 start, Engine::Vector3 end, float peak, Engine::Vector3 side,
                                     float t);
    static std::string ResolveAcquireHapticId(std::int32_t grade);

private:
    struct Flight
    {
        Engine::Vector3 Start;
        Engine::Handle<Engine::Ui::RectTransform> End;
        Engine::Handle<Engine::SceneObject> Glow;
        SkillId Skill;
        bool IsMerge = false;
    };

    void OnSkillAcquired(const SkillAcquiredMessage& message);
    void OnSkillMerged(const SkillMergedMessage& message);
    std::optional<Engine::Vector3> TryResolveAcquireOrigin(const SkillAcquiredMessage& message) const;
    std::optional<Engine::Vector3> TryConvertWorldToCanvasPosition(Engine::Vector2 world) const;
    Engine::Handle<Engine::Ui::RectTransform> TryResolveCellRect(SkillId skill) const;
    Engine::Handle<Engine::SceneObject> ResolveGlowPrefab(std::int32_t grade) const;
    void PlayAcquireVfx(Engine::Vector3 start, Engine::Handle<Engine::Ui::RectTransform> end, SkillId skill,
                        bool isMerge);
    Engine::Task<> PlayTrailAndGlowAsync(Flight flight);
    void PublishTrailArrived(SkillId skill, bool isMerge);
    bool IsFirstAcquire(SkillId skill, bool isMerge) const;
    void SpawnAcquireLabel(const Engine::Handle<Engine::Ui::RectTransform>& end, SkillId skill);
    void PlayCellPunch(const Engine::Handle<Engine::Ui::RectTransform>& end);
    void SpawnGlow(const Engine::Handle<Engine::Ui::RectTransform>& end,
                   const Engine::Handle<Engine::SceneObject>& glow);
    Engine::Handle<Engine::SceneObject> Spawn(const Engine::Handle<Engine::SceneObject>& prefab);
    static Engine::Task<> DestroyLater(Engine::Handle<Engine::SceneObject> object, float seconds);
    static void ApplyUnscaledTime(Engine::SceneObject& root);
    static void StopParticleEmission(Engine::SceneObject& root);

    Engine::Handle<ActionBarView> _actionBarView;
    Engine::Handle<SkillGridView> _spellGridView;
    Engine::Handle<CraftPanelView> _craftPanelView;
    Engine::Handle<Engine::Ui::RectTransform> _vfxRoot;
    Engine::Handle<Engine::SceneObject> _trailPrefab;
    Engine::Handle<Engine::SceneObject> _glowGrade1;
    Engine::Handle<Engine::SceneObject> _glowGrade2;
    Engine::Handle<Engine::SceneObject> _glowGrade3;
    Engine::Handle<Engine::SceneObject> _glowGrade4;
    Engine::Handle<Engine::SceneObject> _glowGrade5;
    Engine::Handle<Engine::SceneObject> _glowGrade6;
    // The glows on the cells, put away at the close with the flights.
    std::vector<Engine::Handle<Engine::SceneObject>> _cellGlows;
    // A glow lies just over a cell's background, its first child.
    static constexpr std::size_t CellGlowSiblingIndex = 1;
    Engine::Handle<SkillAcquireLabelView> _acquireLabelPrefab;

    float _trailDuration = 0.275f;
    Engine::Ease _trailEase = Engine::Ease::Linear;
    float _arcHeight = 220;
    float _trailTailLinger = 0.2f;
    float _arcHeightJitter = 40;
    float _lateralSwayMagnitude = 50;
    float _glowLifetime = 1.2f;
    float _glowStartScale = 0.5f;
    float _glowPeakScale = 1.15f;
    float _glowPunchDuration = 0.3f;
    float _labelYOffsetFromCell = 80;
    float _labelRiseDistance = 70;
    float _labelFadeInDuration = 0.36f;
    float _labelHoldDuration = 0.6f;
    float _labelFadeOutDuration = 0.3f;
    float _cellPunchStartScale = 0.7f;
    float _cellPunchPeakScale = 1.2f;
    float _cellPunchInDuration = 0.12f;
    float _cellPunchOutDuration = 0.18f;

    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<IGameSessionModel> _gameSession;
    std::shared_ptr<IHapticService> _haptic;
    // Visual motion only, on a generator of its own under the game's seed; the battle's shared
    // generator stays untouched.
    std::minstd_rand _random{Tavrik::Services::PrivateSeeds::For("SkillAcquireVfxPresenter")};
};

} // namespace Quellmark::Ui

/*
 * Declares the service that mirrors units with delayed copies, and the records it queues for them.
 * A CloneInstance holds the recording, the pending fans and the smoothing state of one source,
 * while the service owns the instances, the clock and the run flag they share. Update goes through
 * the reentrant base to UpdateInternal, which ticks the instances. ClearAllInternal is the
 * matching hook for emptying the board.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/units/IShadowCloneService.h"
#include "game/battle/units/UnitFacade.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/DamagePayload.h"

#include <deque>
#include <memory>
#include <vector>

namespace Quellmark {

class IProjectileService;

// The assassin's shadow: a dark copy that trails its unit a moment behind, replays its moves and
// animations, and throws each of its star fans again, later and weaker. It lasts as long as its unit
// is on the board.
class ShadowCloneService final : public IShadowCloneService, public ReentrantTickService
{
public:
    static constexpr Engine::Color ShadowCloneTint{0.22f, 0.22f, 0.28f, 1.0f};
    static constexpr int CloneSortingOrder = -1;
    // These three defaults apply when the sub-skill has no row, or when the row's value is not
    // above zero.
    static constexpr float DefaultMirrorDelaySeconds = 0.3f;
    static constexpr float DefaultDamageMultiplier = 0.5f;
    static constexpr float DefaultPositionOffset = 0.2f;

    // One snapshot of the source.
    struct CloneFrame
    {
        // The service's clock at the time of recording, not the replay time.
        float Time = 0;
        Engine::Vector2 Position;
        float RotationZ = 0;
        float ScaleX = 1;
        float ScaleY = 1;
        UnitAnimState Anim = UnitAnimState::None;
        // Compared during replay: a changed number plays the attack again although Anim has stayed
        // the same.
        std::int32_t AttackSeq = 0;
        float AttackSpeed = 1;
    };

    // One fan to throw again.
    struct PendingAttack
    {
        // On the same clock as CloneFrame::Time, with the mirror delay already added.
        float DueTime = 0;
        Engine::Vector2 CenterDirection;
        // Its base damage is already scaled for the clone and must not be multiplied again.
        DamagePayload Payload;
        std::optional<Engine::Color> DamageTextColor;
        float SkillRange = 0;
        float ProjectileScale = 1;
        std::int32_t Count = 0;
        float SpreadDeg = 0;
        // Above zero the stars leave one after another; otherwise the whole fan is thrown at once.
        float IntervalSeconds = 0;
    };

    ShadowCloneService(IPrefabPool<UnitFacade>* unitPool, IProjectileService* projectileService,
                       const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                       const IUnitSubSkillStatsResolver* statsResolver);

    void Update(float deltaTime) override;
    void RegisterClone(const Engine::Handle<UnitFacade>& source) override;
    void UnregisterClone(const Engine::Handle<UnitFacade>& source) override;
    void NotifyAttack(const Engine::Handle<UnitFacade>& source, Engine::Vector2 centerDirection,
                      const DamagePayload& basePayload, std::optional<Engine::Color> damageTextColor, float skillRange,
                      float projectileScale, std::int32_t count, float spreadDeg, float intervalSeconds) override;

    std::size_t CloneCount() const { return _clones.size(); }
    // The clone view of a source, for the board's other services and for tests.
    Engine::Handle<UnitFacade> FindClone(const Engine::Handle<UnitFacade>& source) const;

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    struct Settings
    {
        float MirrorDelay = DefaultMirrorDelaySeconds;
        float DamageMultiplier = DefaultDamageMultiplier;
        float PositionOffset = DefaultPositionOffset;
    };

    // Playback state for one source. It does not return its view to the pool when destroyed;
    // DespawnClone has to do that first.
    class CloneInstance
    {
    public:
        // A squared length, so it stands for 0.01 units. It also tests whether a stored direction
        // has been set at all.
        static constexpr float MoveDirEpsilonSqr = 0.0001f;
        // Squared as well: a step of more than 1.5 units between two frames is not interpolated.
        static constexpr float TeleportSnapDistanceSqr = 2.25f;
        static constexpr float MoveDirSmoothSeconds = 0.15f;

        CloneInstance(Engine::Handle<UnitFacade> source, Engine::Handle<UnitFacade> clone);

        Engine::Handle<UnitFacade> SourceFacade;
        Engine::Handle<UnitFacade> CloneFacade;

        void Enqueue(PendingAttack attack);
        void Tick(float now, float deltaTime, float mirrorDelay, float positionOffset, IProjectileService* projectiles,
                  const std::shared_ptr<const bool>& run);

    private:
        void Record(float now);
        void Consume(float now, float mirrorDelay);
        void FireAttack(const PendingAttack& attack, IProjectileService* projectiles,
                        const std::shared_ptr<const bool>& run);

        // Oldest first, holding what is recorded but not yet replayed: about 18 frames at 60 ticks
        // a second and a delay of 0.3 seconds.
        std::deque<CloneFrame> _frames;
        std::deque<PendingAttack> _attacks;
        UnitAnimState _lastAnim = UnitAnimState::None;
        std::int32_t _lastAttackSeq = -1;
        Engine::Vector2 _lastAttackDir;
        // The latest frame taken from the queue, meaningless until _hasBaseFrame is set.
        CloneFrame _baseFrame;
        bool _hasBaseFrame = false;
        // The place before the trailing offset is applied, so the offset does not feed back into
        // the measured direction.
        Engine::Vector2 _prevBasePos;
        bool _hasPrevBasePos = false;
        Engine::Vector2 _lastMoveDir;
        // Starts at zero, so a new clone stands on the replayed path and drifts back to its
        // offset.
        Engine::Vector2 _smoothMoveDir;
    };

    Settings ReadSettings() const;
    CloneInstance* FindInstance(const Engine::Handle<UnitFacade>& source);
    void DespawnClone(CloneInstance& clone);

    IPrefabPool<UnitFacade>* _unitPool;
    IProjectileService* _projectileService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const IUnitSubSkillStatsResolver* _statsResolver;
    // Held by pointer, so an instance keeps its address when a registration makes the vector grow.
    std::vector<std::unique_ptr<CloneInstance>> _clones;
    float _time = 0;
    // Fans still throwing one star after another stop when the run that threw them ends.
    std::shared_ptr<bool> _run = std::make_shared<bool>(true);
};

} // namespace Quellmark

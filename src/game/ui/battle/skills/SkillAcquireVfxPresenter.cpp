/*
 * Flies a gained or merged skill to its grid cell and reports the landing. The two message
 * handlers turn a message into a start point and a cell rectangle, PlayAcquireVfx packs them into
 * a Flight, and PlayTrailAndGlowAsync runs that flight as a coroutine: move the trail, publish the
 * arrival, then decorate the cell. The held message broker doubles as the "open" flag: Initialize
 * sets it, Cleanup drops it, and PublishTrailArrived does nothing without it. Scene handles are
 * tested again after waits, because their objects can be destroyed while a flight is under way.
 * The label view is independent once started: it plays one sequence and then destroys its own
 * object.
 */
#include "game/ui/battle/skills/SkillAcquireVfxPresenter.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Tween.h"
#include "engine/async/Waits.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/haptics/IHapticService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/actionbar/ActionBarView.h"
#include "game/ui/battle/craft/CraftPanelView.h"
#include "game/ui/battle/skills/SkillCellView.h"
#include "game/ui/battle/skills/SkillGridView.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Engine::TemplateClassRegistrar<SkillAcquireVfxPresenter> registrar{"SkillAcquireVfxPresenter"};
const Engine::TemplateClassRegistrar<SkillAcquireLabelView> skillAcquireLabelViewRegistrar{"SkillAcquireLabelView"};

} // namespace

void SkillAcquireLabelView::DescribeReferences(Engine::ReferenceList<SkillAcquireLabelView>& list)
{
    list.Required("canvasGroup", &SkillAcquireLabelView::_canvasGroup);
    list.Required("label", &SkillAcquireLabelView::_label);
    list.Optional("content", &SkillAcquireLabelView::_content);
}

// Builds one sequence of fade-in, hold and fade-out around the content's current anchored
// position, so the caller must place the label before calling this. With the presenter's default
// timings it lasts 0.36 + 0.6 + 0.3 = 1.26 seconds.
void SkillAcquireLabelView::Play(std::string text, Engine::Color color, float riseDistance, float fadeInDuration,
                                 float holdDuration, float fadeOutDuration)
{
    _label->SetText(std::move(text));
    _label->SetColor(color);
    // Content is optional; without it the label's own rectangle is the part that moves and scales.
    auto content = _content ? _content : Owner().GetComponent<Engine::Ui::RectTransform>();
    _canvasGroup->SetAlpha(0);
    // Both vertical moves are measured from this one reading. With a start Y of 100 and a rise of
    // 70, the label climbs to 170 during the fade-in, and ExitSlideY carries it on to 182 during
    // the fade-out.
    const auto start = content->AnchoredPosition();
    content->Owner().Transform().SetLocalScale({StartScale, StartScale});

    Engine::Tweens::Kill(this);
    Engine::Sequence sequence;
    sequence.Append(Engine::Ui::TweenAlpha(_canvasGroup, 1, fadeInDuration).SetEase(Engine::Ease::OutQuad));
    // Joined tweens run alongside the appended one before them, so fade, growth and rise share the
    // same time span.
    sequence.Join(Engine::Tweens::Scale(content->OwnerHandle(), Engine::Vector2::One(), fadeInDuration)
                      .SetEase(Engine::Ease::OutBack));
    sequence.Join(Engine::Ui::TweenAnchoredPosition(content, {start.X, start.Y + riseDistance}, fadeInDuration)
                      .SetEase(Engine::Ease::OutQuad));
    if (holdDuration > 0)
        sequence.AppendInterval(holdDuration);
    sequence.Append(Engine::Ui::TweenAlpha(_canvasGroup, 0, fadeOutDuration).SetEase(Engine::Ease::InQuad));
    sequence.Join(
        Engine::Ui::TweenAnchoredPosition(content, {start.X, start.Y + riseDistance + ExitSlideY}, fadeOutDuration)
            .SetEase(Engine::Ease::InQuad));
    // The view is the sequence's owner, which is what lets Kill(this) find it here and in
    // OnDestroy. Completion destroys the object, so one copy serves one showing.
    sequence.SetUnscaled().SetOwner(this).OnComplete({this, &SkillAcquireLabelView::OnSequenceCompleted});
}

void SkillAcquireLabelView::OnSequenceCompleted()
{
    Owner().Destroy();
}

// A label destroyed before its sequence ends takes the sequence along, so no tween is left working
// on a dead label.
void SkillAcquireLabelView::OnDestroy()
{
    Engine::Tweens::Kill(this);
}

// Everything here is optional, and each gap removes only its own part: no root means an arrival
// message with no visuals, no trail means the glow appears at once, and a missing glow or label is
// skipped.
void SkillAcquireVfxPresenter::DescribeReferences(Engine::ReferenceList<SkillAcquireVfxPresenter>& list)
{
    list.Optional("vfxRoot", &SkillAcquireVfxPresenter::_vfxRoot);
    list.Optional("trailPrefab", &SkillAcquireVfxPresenter::_trailPrefab);
    list.Optional("glowGrade1", &SkillAcquireVfxPresenter::_glowGrade1);
    list.Optional("glowGrade2", &SkillAcquireVfxPresenter::_glowGrade2);
    list.Optional("glowGrade3", &SkillAcquireVfxPresenter::_glowGrade3);
    list.Optional("glowGrade4", &SkillAcquireVfxPresenter::_glowGrade4);
    list.Optional("glowGrade5", &SkillAcquireVfxPresenter::_glowGrade5);
    list.Optional("glowGrade6", &SkillAcquireVfxPresenter::_glowGrade6);
    list.Optional("acquireLabelPrefab", &SkillAcquireVfxPresenter::_acquireLabelPrefab);
}

void SkillAcquireVfxPresenter::SetTargets(Engine::Handle<ActionBarView> actionBarView,
                                          Engine::Handle<SkillGridView> spellGridView,
                                          Engine::Handle<CraftPanelView> craftPanelView)
{
    _actionBarView = std::move(actionBarView);
    _spellGridView = std::move(spellGridView);
    _craftPanelView = std::move(craftPanelView);
}

// A second call while open returns early, so the handlers are not subscribed twice. After Cleanup
// the broker is null again and the presenter can be initialised anew.
void SkillAcquireVfxPresenter::Initialize()
{
    if (_messageBroker)
        return;
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _gameSession = MainInstaller::Resolve<IGameSessionModel>();
    // The templates of the trail, glows and label stay hidden; each flight makes its own copies.
    for (const auto* prefab :
         {&_trailPrefab, &_glowGrade1, &_glowGrade2, &_glowGrade3, &_glowGrade4, &_glowGrade5, &_glowGrade6})
        if (*prefab)
            (*prefab)->SetActive(false);
    if (_acquireLabelPrefab)
        _acquireLabelPrefab->Owner().SetActive(false);
    // Subscribing comes last, when the session is resolved and the templates are hidden, so a
    // message finds the presenter ready.
    _messageBroker->Subscribe<SkillAcquiredMessage>({this, &SkillAcquireVfxPresenter::OnSkillAcquired});
    _messageBroker->Subscribe<SkillMergedMessage>({this, &SkillAcquireVfxPresenter::OnSkillMerged});
}

// Does nothing when the presenter is not open, so a repeated call is harmless.
void SkillAcquireVfxPresenter::Cleanup()
{
    if (!_messageBroker)
        return;
    // The flights' tweens end below and their landings run at once: dropped first, the broker and the
    // session let them land silently, with no arrival, haptic or grade label for a closed screen.
    const auto broker = std::exchange(_messageBroker, nullptr);
    _gameSession.reset();
    broker->Unsubscribe<SkillAcquiredMessage>(this);
    broker->Unsubscribe<SkillMergedMessage>(this);
    // This must come before the glows are destroyed and the cells reset: a landing forced here
    // still punches its cell and adds a glow to _cellGlows, and the steps below clear up both.
    UiAnimationUtility::KillAll(this);
    // Glows are children of the cells, not of the effects root, so they have to be tracked and
    // destroyed one by one. Some may already have reached the end of their lifetime, hence the
    // test.
    for (auto& glow : std::exchange(_cellGlows, {}))
        if (glow)
            glow->Destroy();
    // Cell punches are owned by the cell's rectangle, so KillAll(this) does not reach them. The
    // scale is put back to one because a punch cut short can leave the cell at some size in
    // between.
    if (_spellGridView)
        for (const auto& cell : _spellGridView->Cells())
            if (cell)
                if (auto rect = cell->Owner().GetComponent<Engine::Ui::RectTransform>())
                {
                    UiAnimationUtility::KillAll(rect);
                    cell->Owner().Transform().SetLocalScale(Engine::Vector2::One());
                }
}

// Adds a parabola and a half sine wave to the straight line; both are zero at t = 0 and t = 1, so
// the path meets its end points exactly. With a peak of 220, the lift is 4 * 220 * 0.25 * 0.75 =
// 165 at t = 0.25 and the full 220 at t = 0.5, where the sideways bow is also at its greatest. Z
// is plainly interpolated.
Engine::Vector3 SkillAcquireVfxPresenter::PathPoint(Engine::Vector3 start, Engine::Vector3 end, float peak,
                                                    Engine::Vector3 side, float t)
{
    const Engine::Vector3 d = end - start;
    const float lift = 4 * peak * t * (1 - t);
    const float bow = std::sin(std::numbers::pi_v<float> * t);
    return {start.X + d.X * t + side.X * bow, start.Y + d.Y * t + lift + side.Y * bow, start.Z + d.Z * t};
}

// Grades 4 and 5 have their own effect and anything above 5 shares the last one, so 7 gives
// "SkillCreateG6". Grades 3 and below fall through to the weak one.
std::string SkillAcquireVfxPresenter::ResolveAcquireHapticId(std::int32_t grade)
{
    if (grade == 4)
        return "SkillCreateG4";
    if (grade == 5)
        return "SkillCreateG5";
    if (grade > 5)
        return "SkillCreateG6";
    return "WeakMedium";
}

// Each way out without a flight still publishes the arrival, since listeners wait for it to show
// the new copy. A hidden presenter skips the visuals entirely.
void SkillAcquireVfxPresenter::OnSkillAcquired(const SkillAcquiredMessage& message)
{
    if (!Owner().IsActiveInHierarchy())
    {
        PublishTrailArrived(message.SkillId, false);
        return;
    }
    // The cell is looked up only once an origin is known; an empty handle for either leads to the
    // same immediate arrival.
    const auto start = TryResolveAcquireOrigin(message);
    auto end = start ? TryResolveCellRect(message.SkillId) : Engine::Handle<Engine::Ui::RectTransform>();
    if (!start || !end)
    {
        PublishTrailArrived(message.SkillId, false);
        return;
    }
    PlayAcquireVfx(*start, end, message.SkillId, false);
}

// The flight goes from the source skill's cell to the result's cell, so both must resolve. The
// arrival names the result skill, not the one that was merged.
void SkillAcquireVfxPresenter::OnSkillMerged(const SkillMergedMessage& message)
{
    if (!Owner().IsActiveInHierarchy())
    {
        PublishTrailArrived(message.ResultSkillId, true);
        return;
    }
    auto source = TryResolveCellRect(message.SourceSkillId);
    auto end = TryResolveCellRect(message.ResultSkillId);
    if (!source || !end)
    {
        PublishTrailArrived(message.ResultSkillId, true);
        return;
    }
    PlayAcquireVfx(source->Owner().Transform().Position(), end, message.ResultSkillId, true);
}

// Tries the most specific origin first and falls back to the draw button: a developed skill starts
// at its world position, a crafted one at the craft button of its grade. If that position or
// button cannot be found, the draw button is used, and nullopt comes back only when this is
// missing too.
std::optional<Engine::Vector3>
SkillAcquireVfxPresenter::TryResolveAcquireOrigin(const SkillAcquiredMessage& message) const
{
    if (message.Source == SkillAcquireSource::ScvSkillDevelop)
        if (auto position = TryConvertWorldToCanvasPosition(message.WorldOrigin))
            return position;
    if (message.Source == SkillAcquireSource::Craft && _craftPanelView)
        if (auto button = _craftPanelView->GetCraftButtonRect(message.SkillId.Grade))
            return button->Owner().Transform().Position();
    if (!_actionBarView)
        return std::nullopt;
    auto button = _actionBarView->CreateSkillButtonRect();
    if (!button)
        return std::nullopt;
    return button->Owner().Transform().Position();
}

// Goes from world to screen through the main camera, then from screen to canvas through the
// current UI frame, and leaves Z at 0. The root takes no part in the sum, but without it nothing
// could be drawn, so the caller gets no position.
std::optional<Engine::Vector3> SkillAcquireVfxPresenter::TryConvertWorldToCanvasPosition(Engine::Vector2 world) const
{
    const auto* camera = Engine::Camera::Main();
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!camera || !ui || !_vfxRoot)
        return std::nullopt;
    const Engine::Vector2 canvas = ui->Frame().ScreenToCanvas(camera->WorldToScreen(world));
    return Engine::Vector3{canvas.X, canvas.Y, 0};
}

// The grid index comes from the skill itself and is checked against the cell count before use. No
// grid, an index out of range or an empty cell all give an empty handle, which the handlers treat
// as "no flight".
Engine::Handle<Engine::Ui::RectTransform> SkillAcquireVfxPresenter::TryResolveCellRect(SkillId skill) const
{
    if (!_spellGridView)
        return {};
    const std::int32_t index = skill.ToGridIndex();
    if (index < 0 || index >= _spellGridView->CellCount())
        return {};
    auto cell = _spellGridView->GetCell(index);
    return cell ? cell->Owner().GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>();
}

// Grades 1 to 6 map to entries 0 to 5, so grade 4 reads the fourth glow. Other grades give an
// empty handle, and SpawnGlow then does nothing.
Engine::Handle<Engine::SceneObject> SkillAcquireVfxPresenter::ResolveGlowPrefab(std::int32_t grade) const
{
    const std::array<const Engine::Handle<Engine::SceneObject>*, 6> glows = {&_glowGrade1, &_glowGrade2, &_glowGrade3,
                                                                             &_glowGrade4, &_glowGrade5, &_glowGrade6};
    if (grade < 1 || grade > 6)
        return {};
    return *glows[static_cast<std::size_t>(grade - 1)];
}

void SkillAcquireVfxPresenter::PlayAcquireVfx(Engine::Vector3 start, Engine::Handle<Engine::Ui::RectTransform> end,
                                              SkillId skill, bool isMerge)
{
    if (!_vfxRoot)
    {
        PublishTrailArrived(skill, isMerge);
        return;
    }
    PlayTrailAndGlowAsync(Flight{start, std::move(end), ResolveGlowPrefab(skill.Grade), skill, isMerge});
}

// Needs a valid _vfxRoot, which the callers check beforehand. The copy is switched on explicitly
// because Initialize left the template inactive.
Engine::Handle<Engine::SceneObject> SkillAcquireVfxPresenter::Spawn(const Engine::Handle<Engine::SceneObject>& prefab)
{
    auto copy = Engine::SceneObject::Clone(prefab, _vfxRoot->OwnerHandle());
    copy->SetActive(true);
    ApplyUnscaledTime(*copy);
    return copy;
}

// The flight is taken by value because the coroutine outlives its caller's arguments across the
// waits.
Engine::Task<> SkillAcquireVfxPresenter::PlayTrailAndGlowAsync(Flight flight)
{
    // Without a trail the landing is immediate: arrival and glow, but no cell punch and no grade
    // label.
    if (!_trailPrefab)
    {
        PublishTrailArrived(flight.Skill, flight.IsMerge);
        SpawnGlow(flight.End, flight.Glow);
        co_return;
    }
    auto trail = Spawn(_trailPrefab);
    trail->Transform().SetPosition(flight.Start);
    // The target is read once, so a cell that moves during the flight does not bend the path.
    const Engine::Vector3 end = flight.End->Owner().Transform().Position();

    std::uniform_real_distribution<float> jitter(-_arcHeightJitter, _arcHeightJitter);
    std::uniform_real_distribution<float> sway(-_lateralSwayMagnitude, _lateralSwayMagnitude);
    // With the defaults the peak lies between 180 and 260. The floor of zero matters when the
    // jitter is set larger than the arc height, as a negative peak would turn the arc downwards.
    const float peak = std::max(0.0f, _arcHeight + jitter(_random));
    const float bow = sway(_random);
    const Engine::Vector2 d{end.X - flight.Start.X, end.Y - flight.Start.Y};
    Engine::Vector3 side{};
    // A path of 0.1 units or less has no usable direction to normalise, so it gets no sideways
    // bow.
    if (d.X * d.X + d.Y * d.Y > MinPathLengthSqr)
    {
        // Turns the direction by a quarter: for d = (300, 0) the normal is (0, 1), and a bow of 50
        // gives a side of (0, 50). A negative bow bends the path the other way.
        const Engine::Vector2 normal = Engine::Vector2{-d.Y, d.X}.Normalized();
        side = {normal.X * bow, normal.Y * bow, 0};
    }

    const Engine::Vector3 start = flight.Start;
    // The lambda captures copies of the handle and the path values, and tests the trail on each
    // step because the object may go before the tween ends.
    co_await Engine::Tweens::Value(0, 1, _trailDuration,
                                   {Engine::OwnerRef(this),
                                    [trail, start, end, peak, side](float t) {
                                        if (trail)
                                            trail->Transform().SetPosition(PathPoint(start, end, peak, side, t));
                                    }})
        .SetEase(_trailEase)
        .SetUnscaled()
        .SetOwner(this);

    // The arrival goes out before the cell effects, so the count that IsFirstAcquire reads is the
    // one left after listeners have handled the message.
    PublishTrailArrived(flight.Skill, flight.IsMerge);
    if (!IsAlive())
        co_return;
    // The cell may have been destroyed during the flight; the arrival has still been told, and
    // only the decorations are dropped.
    if (flight.End)
    {
        PlayCellPunch(flight.End);
        SpawnGlow(flight.End, flight.Glow);
        if (IsFirstAcquire(flight.Skill, flight.IsMerge))
            SpawnAcquireLabel(flight.End, flight.Skill);
    }
    if (!trail)
        co_return;
    // Emission stops first and the object stays a little longer, so particles already in the air
    // can fade instead of vanishing. After this wait only the local handle is touched.
    StopParticleEmission(*trail);
    co_await Engine::RealDelay(_trailTailLinger);
    if (trail)
        trail->Destroy();
}

void SkillAcquireVfxPresenter::PublishTrailArrived(SkillId skill, bool isMerge)
{
    if (!_messageBroker)
        return;
    _messageBroker->Publish(SkillTrailArrivedMessage{.SkillId = skill, .IsMerge = isMerge});
    // The haptic service is optional and is looked up at a landing until one is found, then kept.
    // The message has already gone out, so a missing service costs only the vibration.
    if (!_haptic)
        if (auto haptic = MainInstaller::TryResolve<IHapticService>(); haptic && *haptic)
            _haptic = *haptic;
    if (_haptic)
        _haptic->Play(ResolveAcquireHapticId(skill.Grade));
}

// A merge result counts as first while its slot still reads 0, and a gained skill when its slot
// reads 1. After Cleanup the session is gone and the answer is false, which keeps labels off a
// closed screen.
bool SkillAcquireVfxPresenter::IsFirstAcquire(SkillId skill, bool isMerge) const
{
    if (!_gameSession)
        return false;
    return _gameSession->SkillInventory().GetSlot(skill).Count == (isMerge ? 0 : 1);
}

void SkillAcquireVfxPresenter::PlayCellPunch(const Engine::Handle<Engine::Ui::RectTransform>& end)
{
    // The rectangle is passed as the owner too, which is why Cleanup ends these punches cell by
    // cell.
    UiAnimationUtility::PlayPunchScale(end, _cellPunchStartScale, _cellPunchPeakScale, _cellPunchInDuration,
                                       _cellPunchOutDuration, end);
}

void SkillAcquireVfxPresenter::SpawnGlow(const Engine::Handle<Engine::Ui::RectTransform>& end,
                                         const Engine::Handle<Engine::SceneObject>& glow)
{
    if (!glow || !end || !_vfxRoot)
        return;
    // The glow bursts from the cell's own plate, under its icon and its count, so the count that the landing
    // raises stays readable; past the plate's edge it lights the grid around.
    auto copy = Engine::SceneObject::Clone(glow, end->OwnerHandle());
    copy->SetActive(true);
    ApplyUnscaledTime(*copy);
    // The copy is already a child here, so the child count is at least 1 and the subtraction
    // cannot wrap. A cell with no other children gives min(1, 0) = 0.
    copy->SetSiblingIndex(std::min<std::size_t>(CellGlowSiblingIndex, end->Owner().ChildCount() - 1));
    copy->Transform().SetPosition(end->Owner().Transform().Position());
    // Drops handles of glows that have already expired, so the list does not grow over a long
    // battle.
    std::erase_if(_cellGlows, [](const Engine::Handle<Engine::SceneObject>& live) { return !live; });
    _cellGlows.push_back(copy);
    // The template's own scale is the base: at a scale of 2 the glow starts at 1 and swells to
    // 2.3.
    const Engine::Vector2 scale = copy->Transform().LocalScale();
    copy->Transform().SetLocalScale(scale * _glowStartScale);
    Engine::Tweens::Scale(copy, scale * _glowPeakScale, _glowPunchDuration)
        .SetEase(Engine::Ease::OutBack)
        .SetUnscaled()
        .SetOwner(this);
    DestroyLater(copy, _glowLifetime);
}

void SkillAcquireVfxPresenter::SpawnAcquireLabel(const Engine::Handle<Engine::Ui::RectTransform>& end, SkillId skill)
{
    if (!_acquireLabelPrefab || !end || !_vfxRoot)
        return;
    auto copy = Spawn(_acquireLabelPrefab->OwnerHandle());
    auto rect = copy->GetComponent<Engine::Ui::RectTransform>();
    auto label = copy->GetComponent<SkillAcquireLabelView>();
    if (!rect || !label)
    {
        copy->Destroy();
        return;
    }
    // The rectangle places itself from its anchored position, so the cell's spot is turned into one: moved
    // by its world position alone, the next placement would put the label back at the middle of the screen.
    const Engine::Vector3 anchorPoint = copy->Transform().LocalPosition();
    const Engine::Vector2 anchored = rect->AnchoredPosition();
    copy->Transform().SetPosition(end->Owner().Transform().Position());
    const Engine::Vector3 atCell = copy->Transform().LocalPosition();
    rect->SetAnchoredPosition(
        {anchored.X + atCell.X - anchorPoint.X, anchored.Y + atCell.Y - anchorPoint.Y + _labelYOffsetFromCell});
    const auto localization = MainInstaller::Resolve<ILocalizationService>();
    const std::string gradeName = localization->Get(skill.ToGradeNameKey());
    const Engine::FormatArg args[] = {gradeName};
    // Play comes after the placing because it takes the current anchored position as its starting
    // point.
    label->Play(localization->Get(LocalizationKeys::UiSkillAcquireFormat, args), skill.ToGradeColor(),
                _labelRiseDistance, _labelFadeInDuration, _labelHoldDuration, _labelFadeOutDuration);
}

// Static and holding only a handle, so it can finish after the presenter is gone; the test covers
// an object that Cleanup destroyed first.
Engine::Task<> SkillAcquireVfxPresenter::DestroyLater(Engine::Handle<Engine::SceneObject> object, float seconds)
{
    co_await Engine::RealDelay(seconds);
    if (object)
        object->Destroy();
}

// Tweens here run on unscaled time, so the particles are switched to it as well; otherwise a
// paused or slowed game would leave them behind the motion.
void SkillAcquireVfxPresenter::ApplyUnscaledTime(Engine::SceneObject& root)
{
    for (auto& system : root.GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->Settings().UnscaledTime = true;
}

void SkillAcquireVfxPresenter::StopParticleEmission(Engine::SceneObject& root)
{
    for (auto& system : root.GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->StopEmitting(false);
}

} // namespace Quellmark::Ui

/*
 * Plays the bunker's take-off and landing triggers and moves it between parents on the milestone
 * track. The triggers and the moves are separate calls, so the caller decides their order and
 * timing.
 */
#include "game/ui/lobby/milestones/BunkerView.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<BunkerView> registrar{"BunkerView"};

} // namespace

void BunkerView::DescribeReferences(Engine::ReferenceList<BunkerView>& list)
{
    list.Optional("animator", &BunkerView::_animator);
}

void BunkerView::TriggerTakeOff()
{
    if (_animator)
        _animator->SetTrigger(TRIGGER_TAKE_OFF);
}

void BunkerView::TriggerLand()
{
    if (_animator)
        _animator->SetTrigger(TRIGGER_LAND);
}

void BunkerView::AttachToBlock(const Engine::Handle<Engine::Ui::RectTransform>& rectangle)
{
    auto own = Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rectangle || !own)
        return;
    // The parent changes first, since the anchors and position that follow are relative to it.
    // With anchors and pivot all at 0.5, position (0, 0) puts the bunker's centre on the block's
    // centre.
    Owner().SetParent(rectangle->OwnerHandle(), false);
    own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own->SetPivot({0.5f, 0.5f});
    own->SetAnchoredPosition({0, 0});
    // Clears any scale or rotation left over from the previous parent.
    Owner().Transform().SetLocalScale({1, 1});
    Owner().Transform().SetLocalRotation(0);
}

void BunkerView::DetachToTransitParent(const Engine::Handle<Engine::Ui::RectTransform>& rectangle)
{
    if (!rectangle || !Owner().GetComponent<Engine::Ui::RectTransform>())
        return;
    Owner().SetParent(rectangle->OwnerHandle(), true);
}

Engine::Handle<Engine::SceneObject> BunkerView::ParentObject() const
{
    return Owner().Parent();
}

} // namespace Quellmark::Ui

/*
 * Publishes the rectangles of UI elements to the tutorial target registry, under a text id or an
 * enum id, for as long as their component is enabled. Both components hold the registry weakly and
 * skip the call when it is gone. The marker also remembers whether it is registered, so it
 * withdraws only what it has published. The element builder creates a marker from a template and
 * gives it its id.
 */
#include "game/ui/kit/tutorial/TutorialTargetMarker.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"

namespace Quellmark {

namespace {

// Held weakly: the screens' objects are destroyed after the services when the game shuts down.
std::weak_ptr<Contracts::ITutorialTargetRegistry> FindRegistry()
{
    // An unresolved service gives an empty weak pointer, whose lock() is null, so callers need one
    // check for both cases.
    auto found = Tavrik::Services::MainInstaller::TryResolve<Contracts::ITutorialTargetRegistry>();
    return found ? std::weak_ptr<Contracts::ITutorialTargetRegistry>(*found)
                 : std::weak_ptr<Contracts::ITutorialTargetRegistry>();
}

Engine::Handle<Engine::Ui::RectTransform> RectOf(const Engine::Component& component)
{
    return component.Owner().GetComponent<Engine::Ui::RectTransform>();
}

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    for (const auto& entry : EnumNamesOf(Contracts::TutorialTargetId{}).Entries())
        names.emplace_back(entry.Name);
    return names;
}

void BuildTutorialTarget(Engine::ElementContext& context)
{
    auto& object = context.Object();
    auto rect = object.GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        rect = object.AddComponent<Engine::Ui::RectTransform>();
    rect->Stretch();
    // Keeps a layout on the parent from placing the marker as one more item, which would undo the
    // stretch over the control.
    object.AddComponent<Engine::Ui::LayoutElement>()->SetIgnoreLayout(true);
    const auto id = Engine::TryParseEnum<Contracts::TutorialTargetId>(context.Choice("target"));
    // A name that does not parse becomes None, which RegisterNow refuses. If OnEnable runs as the
    // component is added, the id is still None and nothing is published under it.
    object.AddComponent<TutorialTargetMarker>()->SetTargetId(id.value_or(Contracts::TutorialTargetId::None));
}

} // namespace

// The old id has to be withdrawn before it is overwritten, as the registry is told which id to
// remove. While disabled there is no registry at hand, so just the text is stored and OnEnable
// publishes it.
void TutorialTargetView::SetTargetId(std::string targetId)
{
    const auto registry = _registry.lock();
    if (registry)
        registry->Unregister(_targetId, RectOf(*this));
    _targetId = std::move(targetId);
    if (registry)
        registry->Register(_targetId, RectOf(*this));
}

void TutorialTargetView::OnEnable()
{
    _registry = FindRegistry();
    if (const auto registry = _registry.lock())
        registry->Register(_targetId, RectOf(*this));
}

void TutorialTargetView::OnDisable()
{
    if (const auto registry = _registry.lock())
        registry->Unregister(_targetId, RectOf(*this));
    // Dropped so that SetTargetId on a disabled view does not register it.
    _registry.reset();
}

void TutorialTargetMarker::SetTargetId(Contracts::TutorialTargetId targetId)
{
    // Must come before the new id is stored, because UnregisterNow withdraws whatever _targetId
    // holds.
    if (_registered)
        UnregisterNow();
    _targetId = targetId;
    // A hidden or disabled marker only keeps the id; its next OnEnable registers it.
    if (Owner().IsActiveInHierarchy() && IsEnabled())
        RegisterNow();
}

void TutorialTargetMarker::OnEnable()
{
    RegisterNow();
}

void TutorialTargetMarker::OnDisable()
{
    if (_registered)
        UnregisterNow();
}

void TutorialTargetMarker::RegisterNow()
{
    if (_targetId == Contracts::TutorialTargetId::None)
        return;
    // Looked up again if the earlier registry is gone. With none to be found _registered stays
    // false, and OnDisable has nothing to withdraw.
    if (_registry.expired())
        _registry = FindRegistry();
    const auto registry = _registry.lock();
    if (!registry)
        return;
    registry->Register(Engine::EnumToString(_targetId), RectOf(*this));
    _registered = true;
}

void TutorialTargetMarker::UnregisterNow()
{
    if (const auto registry = _registry.lock())
        registry->Unregister(Engine::EnumToString(_targetId), RectOf(*this));
    _registered = false;
}

void RegisterTutorialTargetElement()
{
    static const bool registered = [] {
        Engine::TemplateElements::Register("TutorialTarget", &BuildTutorialTarget, {{"target", TargetNames(), true}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark

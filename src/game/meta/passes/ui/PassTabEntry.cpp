/*
 * Registers a template element whose builder adds a PassTabEntry to the element's object and fills
 * it from two attributes, which it reads by the same names as they are registered under.
 */
#include "game/meta/passes/ui/PassTabEntry.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark {

namespace {

void BuildPassTab(Engine::ElementContext& context)
{
    auto entry = context.Object().AddComponent<PassTabEntry>();
    entry->SetPassId(context.Integer("pass"));
    entry->SetTabName(context.Text("tab"));
}

} // namespace

void RegisterPassTabElement()
{
    // The static's initializer runs on the first call only, so repeated calls register nothing
    // more.
    static const bool registered = [] {
        Engine::TemplateElements::Register(
            "PassTab", &BuildPassTab,
            {{"pass", Engine::AttributeKind::Integer, true}, {"tab", Engine::AttributeKind::Text, true}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark

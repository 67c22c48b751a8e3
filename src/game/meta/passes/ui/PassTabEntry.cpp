#include "game/meta/passes/ui/PassTabEntry.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark {

namespace {

void BuildPassTab(Engine::ElementContext& context)
{
    context.Object().AddComponent<PassTabEntry>()->SetPassId(context.Integer("pass"));
}

} // namespace

void RegisterPassTabElement()
{
    static const bool registered = [] {
        Engine::TemplateElements::Register("PassTab", &BuildPassTab, {{"pass", Engine::AttributeKind::Integer, true}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark

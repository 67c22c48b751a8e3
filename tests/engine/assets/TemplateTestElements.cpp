/*
 * Gives the template tests their own small set of elements and classes. The build functions read
 * an element's attributes through its context and copy them into components, where tests can look
 * at them, and the describe functions say which ids and values bind to which members. Registration
 * joins the two under the names that the test templates use, so it has to run before a template is
 * loaded.
 */
#include "TemplateTestElements.h"

#include "engine/scene/SceneObject.h"

namespace Testing {

using Engine::AttributeKind;

// Without an element of id "confirm" the load fails, while a template may leave out the other two.
void ProbeView::DescribeReferences(Engine::ReferenceList<ProbeView>& list)
{
    list.Required("confirm", &ProbeView::Confirm);
    list.Optional("icon", &ProbeView::Icon);
    list.Optional("cell", &ProbeView::Cell);
}

// Takes down the state at the moment of waking, because a check after the build could not tell
// early binding from late.
void ProbeView::Awake()
{
    ConfirmBoundAtAwake = static_cast<bool>(Confirm);
    ++Awakened;
}

// References are matched by the id of an element, whereas values come from attributes on the
// template's root or on an include.
void CellView::DescribeReferences(Engine::ReferenceList<CellView>& list)
{
    list.Required("title", &CellView::Title);
    list.Value("slot", &CellView::Slot);
    list.Value("caption", &CellView::Caption);
}

namespace {

// The attribute names and kinds read here have to agree with the list registered for Box below.
void BuildBox(Engine::ElementContext& context)
{
    auto probe = context.Object().AddComponent<Probe>();
    probe->Size = context.Vector("size", {1, 1});
    probe->Tint = context.Color("color");
    probe->Label = context.Text("label");
    probe->Count = context.Integer("count");
    probe->Visible = context.Bool("visible", true);
    probe->Gap = context.Number("gap");
    probe->Width = context.Number("width");
    probe->Align = context.Choice("align", "left");
    probe->Icon = context.SpriteOf("icon");
}

void BuildMarker(Engine::ElementContext& context)
{
    context.Object().AddComponent<Marker>();
}

// Reuses Probe to keep the title, so the tests need no further component.
void BuildPanel(Engine::ElementContext& context)
{
    context.Object().AddComponent<Probe>()->Label = context.Text("title");
}

} // namespace

void RegisterTestElements()
{
    // A static's initializer runs once, so later fixtures that call this do not register the same
    // names again.
    static const bool registered = [] {
        Engine::TemplateElements::Register("Box", &BuildBox,
                                           {{"size", AttributeKind::Vector2},
                                            {"color", AttributeKind::Color},
                                            {"label", AttributeKind::Text},
                                            {"count", AttributeKind::Integer},
                                            {"visible", AttributeKind::Bool},
                                            {"gap", AttributeKind::Number},
                                            {"width", AttributeKind::Number},
                                            {"align", {"left", "center", "right"}},
                                            {"icon", AttributeKind::Sprite}});
        Engine::TemplateElements::Register("Marker", &BuildMarker);
        // The final true makes the title required, so a Panel without one fails the load.
        Engine::TemplateElements::Register("Panel", &BuildPanel, {{"title", AttributeKind::Text, true}});
        Engine::TemplateClasses::Register<ProbeView>("ProbeView");
        Engine::TemplateClasses::Register<CellView>("CellView");
        // A presenter over its view: its root must name the view too.
        Engine::TemplateClasses::Register<Marker>("Tests.ProbePresenter", {"ProbeView"});
        return true;
    }();
    (void)registered;
}

} // namespace Testing

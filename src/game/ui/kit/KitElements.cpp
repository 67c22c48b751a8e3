/*
 * Turns template elements into scene objects. RegisterKitElements ties element names to builder
 * functions and to the attributes they read; a builder takes its values from an ElementContext and
 * adds components to that context's object. Where an attribute has a themed default, the attribute
 * wins, then the theme, then a number written here. Axis 0 is horizontal and axis 1 vertical
 * throughout. The order of calls inside a builder matters, because later steps look up components
 * or sizes that earlier ones left on the object.
 */
#include "game/ui/kit/KitElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/assets/TemplateTheme.h"
#include "engine/render/Sprite.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/PopupAnimationComponent.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/feedback/ButtonFeedback.h"
#include "game/ui/kit/glossary/GlossaryLinkRaycastFilter.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"
#include "game/ui/kit/popups/PopupGrowth.h"
#include "game/ui/kit/tracks/RewardLane.h"

namespace Quellmark {

using Engine::AttributeKind;
using Engine::ElementContext;
using Engine::Handle;
using Engine::SceneObject;
using Engine::TemplateAttribute;
using Engine::Vector2;
using Engine::Ui::RectTransform;

// BuildPopup calls this once its parts exist; the title handle is empty when the template gave
// none.
void PopupFrame::Set(Handle<Engine::Ui::Button> background, Handle<RectTransform> body, Handle<Engine::Ui::Label> title,
                     Vector2 bodyPlace)
{
    _bodyPlace = bodyPlace;
    _background = std::move(background);
    _body = std::move(body);
    _title = std::move(title);
}

// A copied frame first holds handles to the source popup's parts, because its copy constructor
// copies them as they are. The map exchanges them for the clone's own parts; the body place is a
// plain value and needs no such step.
void PopupFrame::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _background = map.Remap(_background);
    _body = map.Remap(_body);
    _title = map.Remap(_title);
}

namespace {

// The title plate straddles the frame's top edge; the content starts below it.
constexpr float PlateHeight = 150;
constexpr float PlateWidth = 720;
// Kept free on both sides, so a plate of the default width leaves its title 720 - 2 * 80 = 560.
constexpr float PlateTitleInset = 80;
constexpr float BodyPadding = 60;
constexpr float BodyTopPadding = 130;
constexpr float BodyGap = 40;

// The fallback covers a theme that does not define the name, so a missing size does not stop a
// template from building.
float ThemeSize(const ElementContext& context, std::string_view name, float fallback)
{
    return context.Theme().FindSize(name).value_or(fallback);
}

// A name that the theme lacks gives white instead of an error.
Engine::Color ThemeColor(const ElementContext& context, std::string_view name)
{
    return context.Theme().FindColor(name).value_or(Engine::Color::White());
}

// Reuses a rectangle that is already there, so several helpers may call this on one object in any
// order.
Handle<RectTransform> AddRect(SceneObject& object)
{
    auto rect = object.GetComponent<RectTransform>();
    return rect ? rect : object.AddComponent<RectTransform>();
}

// Sized by the column or row it lies in, along `axis`, unless the template gives a size.
void PlaceInLayout(ElementContext& context, int axis, std::string_view sizeAttribute)
{
    // The rectangle is added before the early return, so callers can rely on it even when no size
    // was given.
    auto rect = AddRect(context.Object());
    if (!context.Has(sizeAttribute))
        return;
    const float size = context.Number(sizeAttribute);
    // The rectangle holds the size where no layout governs the object; the layout element below
    // tells a surrounding column or row the same number.
    rect->SetSizeWithCurrentAnchors(axis, size);
    auto element = context.Object().GetComponent<Engine::Ui::LayoutElement>();
    if (!element)
        element = context.Object().AddComponent<Engine::Ui::LayoutElement>();
    element->SetPreferredSize(axis, size);
    // With the minimum equal to the preferred size, a crowded layout has no slack to squeeze out
    // of this part.
    element->SetMinSize(axis, size);
}

// Needs a label that already exists. The font size is set before auto-sizing, which reads it back
// as its upper bound.
void StyleLabel(ElementContext& context, Engine::Ui::Label& label)
{
    label.SetColor(context.Color("color", Engine::Color::White()));
    label.SetInputTarget(false);
    label.SetFontSize(context.Number("size", ThemeSize(context, "typeBody", 48)));
    // The outline attribute changes only the colour; the thickness is the theme's, or 6 without
    // one.
    label.SetOutline(ThemeSize(context, "outline", 6), context.Color("outline", ThemeColor(context, "ink")));
    label.SetWraps(context.Bool("wrap", true));
    // With min-size 30, no size attribute and no typeBody in the theme, the text may shrink from
    // 48 down to 30.
    if (context.Has("min-size"))
        label.SetAutoSize(true, context.Number("min-size"), label.FontSize());
    label.SetRichText(true);
}

// Shared by popup titles, texts and button captions. It centres the text, and a caller that wants
// another alignment sets it afterwards.
Handle<Engine::Ui::Label> AddLocalizedLabel(SceneObject& object, const std::string& key)
{
    auto label = object.AddComponent<Engine::Ui::Label>();
    label->SetAlignment(Engine::TextAlignX::Center, Engine::TextAlignY::Middle);
    auto localized = object.AddComponent<LocalizedTextView>();
    localized->SetLabel(label);
    localized->SetKey(key);
    // Until the language is known the key itself stands in, so that a missing text shows.
    label->SetText(key);
    return label;
}

// The rectangle is added here, so callers fetch it with GetComponent and use it without a check.
Handle<SceneObject> Child(const char* name, const Handle<SceneObject>& parent)
{
    auto child = SceneObject::Create(name, parent);
    child->AddComponent<RectTransform>();
    return child;
}

// Builds the root, the dim, the body and the optional title plate, then the animation and the
// PopupFrame, which come last because they hold handles to those parts. The dim is created before
// the body so that it comes first under the root and lies behind it.
void BuildPopup(ElementContext& context)
{
    auto& root = context.Object();
    AddRect(root)->Stretch();
    // CanvasSortingOverride looks for this canvas on the root; without it a popup could not be
    // lifted above others.
    root.AddComponent<Engine::Ui::Canvas>();
    auto group = root.AddComponent<Engine::Ui::CanvasGroup>();

    auto dim = Child("Dim", context.ObjectHandle());
    auto dimRect = dim->GetComponent<RectTransform>();
    dimRect->Stretch();
    // Past the canvas on every side, so that a taller screen is dimmed to its edges.
    dimRect->SetSizeDelta({400, 1600});
    auto dimImage = dim->AddComponent<Engine::Ui::Image>();
    // A dim sprite is left untinted, while a dim without a sprite is a plain fill in the theme's
    // colour.
    dimImage->SetColor(context.Has("dim") ? Engine::Color::White() : ThemeColor(context, "dim"));
    dimImage->SetSprite(context.SpriteOf("dim"));
    // A group separate from the root's, so that the animation can treat the dim apart from the
    // content.
    auto dimGroup = dim->AddComponent<Engine::Ui::CanvasGroup>();
    auto background = dim->AddComponent<Engine::Ui::Button>();

    auto body = Child("Body", context.ObjectHandle());
    auto bodyRect = body->GetComponent<RectTransform>();
    // The 600 is only a starting height; the fit added below makes the height follow the column's
    // content.
    bodyRect->SetSizeDelta({context.Number("width", 1240), 600});
    // A popup that a guide's line at the top of the screen speaks over stands that much lower.
    bodyRect->SetAnchoredPosition({0, -context.Number("lower", 0)});
    auto frame = body->AddComponent<Engine::Ui::Image>();
    frame->SetSprite(context.SpriteOf("frame"));
    frame->SetType(Engine::Ui::Image::Kind::Sliced);
    auto column = body->AddComponent<Engine::Ui::ColumnLayout>();
    const bool titled = context.Has("title");
    // The order is left, right, top, bottom: 60, 60, 130, 80 with a title and 60, 60, 60, 80
    // without one.
    column->SetPadding({BodyPadding, BodyPadding, titled ? BodyTopPadding : BodyPadding, BodyPadding + 20});
    column->SetSpacing(BodyGap);
    column->SetAlignment(Engine::Ui::LayoutAlignment::UpperCenter);
    // The column sets both the width and the height of its parts but expands them only across.
    // Their heights come from preferred sizes, such as those PlaceInLayout records.
    column->SetControlsChildSize(0, true);
    column->SetControlsChildSize(1, true);
    column->SetExpandsChildren(0, true);
    // The width is the popup's; only the height follows what it holds.
    auto fit = body->AddComponent<Engine::Ui::SizeToContent>();
    fit->SetFit(0, Engine::Ui::SizeToContent::Fit::None);
    fit->SetFit(1, Engine::Ui::SizeToContent::Fit::Preferred);

    Handle<Engine::Ui::Label> title;
    if (titled)
    {
        auto plate = Child("TitlePlate", body);
        // The plate is a child of the body, so without this the column would stack it as the first
        // part of the content.
        plate->AddComponent<Engine::Ui::LayoutElement>()->SetIgnoreLayout(true);
        auto plateRect = plate->GetComponent<RectTransform>();
        // Both anchors sit at the middle of the body's top edge, so the plate stays there while
        // the body's height follows its content.
        plateRect->SetAnchors({0.5f, 1}, {0.5f, 1});
        // A popup whose titles run long in some language widens its plate rather than shrink them.
        plateRect->SetSizeDelta({context.Number("plate-width", PlateWidth), PlateHeight});
        plateRect->SetAnchoredPosition({0, 10});
        plate->AddComponent<Engine::Ui::Image>()->SetSprite(context.SpriteOf("plate"));
        auto caption = Child("Title", plate);
        auto captionRect = caption->GetComponent<RectTransform>();
        captionRect->Stretch();
        // Clear of the plate's rounded ends by the kit's margin; a longer title shrinks, on one line.
        captionRect->SetSizeDelta({-2 * PlateTitleInset, -30});
        title = AddLocalizedLabel(*caption, context.Text("title"));
        title->SetFontSize(ThemeSize(context, "typeTitle", 68));
        title->SetOutline(ThemeSize(context, "outline", 6), ThemeColor(context, "ink"));
        title->SetWraps(false);
        // The range ends at the same themed size that was set above, so a short title keeps its
        // full size and only a long one shrinks, to 40 at the least.
        title->SetAutoSize(true, 40, ThemeSize(context, "typeTitle", 68));
    }

    auto animation = root.AddComponent<PopupAnimationComponent>();
    animation->SetCanvasGroup(group);
    animation->SetContentTransform(bodyRect);
    animation->SetBackground(dimGroup);
    // The place is read back from the rectangle, so a popup with lower 200 records (0, -200).
    root.AddComponent<PopupFrame>()->Set(background, bodyRect, title, bodyRect->AnchoredPosition());
    // What the template nests inside the popup now lands in the body's column instead of beside
    // the dim.
    context.SetChildParent(body);
}

// The part of a popup's column that takes a taller screen's extra height (see PopupGrowth).
void AddGrowth(ElementContext& context)
{
    // A part without grow keeps its fixed height and gets no growth component.
    if (!context.Has("grow"))
        return;
    if (!context.Has("height"))
        context.Fail("grow= needs the part's height= at 9:16");
    // The height is the base that the growth starts from, which is why it is demanded above; a
    // missing step is passed as 0.
    context.Object().AddComponent<PopupGrowth>()->Configure(context.Number("height"), context.Number("grow"),
                                                            context.Number("grow-step", 0));
}

// Puts a rounded panel and a column on one object, so the template's children lie directly in the
// panel.
void BuildWell(ElementContext& context)
{
    PlaceInLayout(context, 1, "height");
    AddGrowth(context);
    auto image = context.Object().AddComponent<Engine::Ui::Image>();
    image->SetColor(ThemeColor(context, "well"));
    image->SetCornerRadius(ThemeSize(context, "cornerSmall", 32));
    // The panel is only a backdrop and must not catch taps.
    image->SetInputTarget(false);
    auto column = context.Object().AddComponent<Engine::Ui::ColumnLayout>();
    const float margin = ThemeSize(context, "margin", 40);
    column->SetPadding({margin, margin, margin, margin});
    column->SetSpacing(ThemeSize(context, "gap", 20));
    column->SetAlignment(Engine::Ui::LayoutAlignment::MiddleCenter);
    // Only the width is handed to the column here, unlike in a popup's body, where the column sets
    // heights as well.
    column->SetControlsChildSize(0, true);
    column->SetExpandsChildren(0, true);
}

void BuildGrid(ElementContext& context)
{
    PlaceInLayout(context, 1, "height");
    // A grid placed by a rectangle rather than a column takes that rectangle's size.
    if (context.Bool("stretch"))
        AddRect(context.Object())->Stretch();
    auto grid = context.Object().AddComponent<Engine::Ui::GridLayout>();
    const float cell = context.Number("cell", 260);
    // The width doubles as the default height, so cells are square unless cell-height says
    // otherwise.
    grid->SetCellSize({cell, context.Number("cell-height", cell)});
    const float gap = context.Number("gap", ThemeSize(context, "gap", 20));
    grid->SetSpacing({gap, gap});
    grid->SetColumns(context.Integer("columns", 0));
    grid->SetCentersLastRow(context.Bool("center-last-row"));
    grid->SetAlignment(Engine::Ui::LayoutAlignment::MiddleCenter);
    // Only a grid with neither a height nor a stretched rectangle follows its rows; fitting the
    // other two would fight the size they were given.
    if (!context.Has("height") && !context.Bool("stretch"))
        context.Object().AddComponent<Engine::Ui::SizeToContent>()->SetFit(1,
                                                                           Engine::Ui::SizeToContent::Fit::Preferred);
}

// Lays children out along the axis, 0 for a row and 1 for a column, which makes 1 - axis the cross
// axis. The fixed size read here is therefore a row's height or a column's width. Children are
// stretched across the line, and nothing is asked for along it.
template <typename TLayout>
void BuildLine(ElementContext& context, int axis)
{
    PlaceInLayout(context, 1 - axis, axis == 0 ? "height" : "width");
    auto line = context.Object().AddComponent<TLayout>();
    line->SetSpacing(context.Number("gap", ThemeSize(context, "gap", 20)));
    line->SetAlignment(Engine::Ui::LayoutAlignment::MiddleCenter);
    line->SetControlsChildSize(1 - axis, true);
    line->SetExpandsChildren(1 - axis, true);
}

void BuildColumn(ElementContext& context)
{
    BuildLine<Engine::Ui::ColumnLayout>(context, 1);
    // The fitter leaves the width alone, since the width attribute or the surrounding layout
    // decides it.
    context.Object().AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::None);
    // BuildLine has placed only the width of a column, so the height needs a call of its own.
    PlaceInLayout(context, 1, "height");
    AddGrowth(context);
    if (context.Bool("spread"))
    {
        // AddGrowth adds this component only when grow is given, so the lookup must follow it, and
        // spread alone is rejected.
        auto growth = context.Object().GetComponent<PopupGrowth>();
        if (!growth)
            context.Fail("spread= needs the column's grow=");
        growth->SetSpreadsGaps(true);
    }
}

// A row placed by a rectangle rather than a column takes its width from it; its children are centred in it.
void BuildRow(ElementContext& context)
{
    BuildLine<Engine::Ui::RowLayout>(context, 0);
    AddGrowth(context);
    // The width goes to the rectangle alone; no preferred width is recorded for a surrounding
    // layout to read, unlike in BuildTextButton.
    if (context.Has("width"))
        AddRect(context.Object())->SetSizeWithCurrentAnchors(0, context.Number("width"));
}

// A box of a fixed height in a popup's column, whose children are placed by their own anchors.
void BuildBlock(ElementContext& context)
{
    PlaceInLayout(context, 1, "height");
    AddGrowth(context);
    if (context.Has("width"))
        AddRect(context.Object())->SetSizeWithCurrentAnchors(0, context.Number("width"));
}

// Outside a column or row a text may be placed like any rectangle.
void PlaceFreely(ElementContext& context)
{
    // Stretching comes first so that explicit anchors, pivot, width and position refine it instead
    // of being overwritten by it.
    auto rect = AddRect(context.Object());
    if (context.Bool("stretch"))
        rect->Stretch();
    if (context.Has("anchor-min") || context.Has("anchor-max"))
    {
        const Vector2 min = context.Vector("anchor-min", rect->AnchorMin());
        // With anchor-min alone both corners share one point: (0.5, 1) becomes the minimum and the
        // maximum. With anchor-max alone the minimum stays as the rectangle has it.
        rect->SetAnchors(min, context.Vector("anchor-max", min));
    }
    if (context.Has("pivot"))
        rect->SetPivot(context.Vector("pivot"));
    // The size is worked out against the current anchors, so it has to follow them.
    if (context.Has("width"))
        rect->SetSizeWithCurrentAnchors(0, context.Number("width"));
    if (context.Has("position"))
        rect->SetAnchoredPosition(context.Vector("position"));
}

void BuildText(ElementContext& context)
{
    PlaceInLayout(context, 1, "height");
    PlaceFreely(context);
    auto label = AddLocalizedLabel(context.Object(), context.Text("key"));
    // Styling does not touch the alignment, so the centring from AddLocalizedLabel stands until
    // the choice below.
    StyleLabel(context, *label);
    // A caption that stands against a figure keeps to the figure's side, whatever the language's length.
    const auto align = context.Choice("align", "center");
    // The registered choices are left, center and right, so whatever is neither center nor left is
    // right.
    if (align != "center")
        label->SetAlignment(align == "left" ? Engine::TextAlignX::Left : Engine::TextAlignX::Right,
                            Engine::TextAlignY::Middle);
}

void BuildTextButton(ElementContext& context)
{
    PlaceInLayout(context, 1, "height");
    if (context.Has("width"))
    {
        AddRect(context.Object())->SetSizeWithCurrentAnchors(0, context.Number("width"));
        auto element = context.Object().GetComponent<Engine::Ui::LayoutElement>();
        // PlaceInLayout adds a layout element only when a height was given, so a button with just
        // a width has none yet.
        if (!element)
            element = context.Object().AddComponent<Engine::Ui::LayoutElement>();
        element->SetPreferredSize(0, context.Number("width"));
        // No flexible width, so the button claims no share of a row's spare room.
        element->SetFlexibleSize(0, 0);
    }
    auto image = context.Object().AddComponent<Engine::Ui::Image>();
    image->SetSprite(context.SpriteOf("sprite"));
    image->SetType(Engine::Ui::Image::Kind::Sliced);
    auto button = context.Object().AddComponent<Engine::Ui::Button>();
    button->SetTargetImage(image);
    button->SetStateSprites(image->Sprite(), context.SpriteOf("pressed"), context.SpriteOf("disabled"));

    auto caption = Child("Caption", context.ObjectHandle());
    auto captionRect = caption->GetComponent<RectTransform>();
    captionRect->Stretch();
    // Above the lip, which the art draws along the bottom.
    captionRect->SetSizeDelta({-60, -40});
    // With a centred pivot, the 40 taken off the height leaves 20 at each end, and the lift of 8
    // makes that 12 above and 28 below.
    captionRect->SetAnchoredPosition({0, 8});
    auto label = AddLocalizedLabel(*caption, context.Text("text"));
    label->SetFontSize(context.Number("size", ThemeSize(context, "typeTitle", 68)));
    label->SetOutline(ThemeSize(context, "outline", 6), ThemeColor(context, "ink"));
    label->SetWraps(false);
    // The size set above is the ceiling: with neither size in the theme nor in the template, a
    // caption shrinks from 68 to 36 at the least.
    label->SetAutoSize(true, ThemeSize(context, "typeSmall", 36), label->FontSize());
    // The caption covers most of the face and would otherwise take the taps meant for the button.
    label->SetInputTarget(false);
    button->SetContent(captionRect);
    // The whole face shrinks while held: the plate and the caption on it are one visual.
    context.Object().AddComponent<UiButtonPressEffect>(context.Object().GetComponent<RectTransform>());
}

// A plain button shrinks while held, unless it is a see-through hit area or a cover stretched over its
// parent; a template can say otherwise either way.
void AddPressShrink(ElementContext& context)
{
    const auto image = context.Object().GetComponent<Engine::Ui::Image>();
    // A missing image counts as see-through, just like one whose alpha is 0.
    const bool seeThrough = !image || image->Color().A <= 0;
    // The attribute's default depends on the button: a visible, unstretched one shrinks, a
    // stretched or invisible one does not, and an explicit press-shrink overrides either.
    if (!context.Bool("press-shrink", !seeThrough && !context.Bool("stretch")))
        return;
    // An effect that is already there is kept, so the button never gets a second one from here.
    if (!context.Object().GetComponent<UiButtonPressEffect>())
        context.Object().AddComponent<UiButtonPressEffect>(context.Object().GetComponent<RectTransform>());
}

// A label whose glossary markers become links: the view renders them, the filter lets other taps through.
void AddGlossary(ElementContext& context)
{
    // Off by default, so a label that does not ask for links gets neither component.
    if (!context.Bool("glossary"))
        return;
    // The label takes taps, and its filter keeps only those on a link.
    if (auto label = context.Object().GetComponent<Engine::Ui::Label>())
        label->SetInputTarget(true);
    context.Object().AddComponent<GlossaryLinkTextView>();
    context.Object().AddComponent<GlossaryLinkRaycastFilter>();
}

// For elements whose builder passes height to PlaceInLayout.
std::vector<TemplateAttribute> Sized(std::vector<TemplateAttribute> own)
{
    own.push_back({"height", AttributeKind::Number});
    return own;
}

// Goes through Sized because AddGrowth refuses grow without a height.
std::vector<TemplateAttribute> Growing(std::vector<TemplateAttribute> own)
{
    own.push_back({"grow", AttributeKind::Number});
    own.push_back({"grow-step", AttributeKind::Number});
    return Sized(std::move(own));
}

} // namespace

void RegisterKitElements()
{
    // A local static is initialized once even when threads race to it, so further calls register
    // nothing twice.
    static const bool registered = [] {
        using Engine::TemplateElements;
        // The attribute list and the builder belong together: an attribute that a builder starts
        // to read has to be added here with its kind.
        TemplateElements::Register("Popup", &BuildPopup,
                                   {{"title", AttributeKind::Text},
                                    {"width", AttributeKind::Number},
                                    {"lower", AttributeKind::Number},
                                    {"plate-width", AttributeKind::Number},
                                    {"frame", AttributeKind::Sprite},
                                    {"plate", AttributeKind::Sprite},
                                    {"dim", AttributeKind::Sprite}});
        TemplateElements::Register("Well", &BuildWell, Growing({}));
        TemplateElements::Register("Grid", &BuildGrid,
                                   Sized({{"cell", AttributeKind::Number},
                                          {"cell-height", AttributeKind::Number},
                                          {"gap", AttributeKind::Number},
                                          {"columns", AttributeKind::Integer},
                                          {"center-last-row", AttributeKind::Bool},
                                          {"stretch", AttributeKind::Bool}}));
        // Spread is offered on columns alone, because BuildColumn is the builder that reads it.
        TemplateElements::Register(
            "Column", &BuildColumn,
            Growing(
                {{"gap", AttributeKind::Number}, {"width", AttributeKind::Number}, {"spread", AttributeKind::Bool}}));
        TemplateElements::Register("Row", &BuildRow,
                                   Growing({{"gap", AttributeKind::Number}, {"width", AttributeKind::Number}}));
        TemplateElements::Register("Block", &BuildBlock, Growing({{"width", AttributeKind::Number}}));
        TemplateElements::Register("Text", &BuildText,
                                   Sized({{"key", AttributeKind::Text},
                                          {"anchor-min", AttributeKind::Vector2},
                                          {"anchor-max", AttributeKind::Vector2},
                                          {"stretch", AttributeKind::Bool},
                                          {"pivot", AttributeKind::Vector2},
                                          {"position", AttributeKind::Vector2},
                                          {"width", AttributeKind::Number},
                                          {"size", AttributeKind::Number},
                                          {"color", AttributeKind::Color},
                                          {"outline", AttributeKind::Color},
                                          {"wrap", AttributeKind::Bool},
                                          {"align", std::vector<std::string>{"left", "center", "right"}},
                                          {"min-size", AttributeKind::Number}}));
        TemplateElements::Register("TextButton", &BuildTextButton,
                                   Sized({{"text", AttributeKind::Text},
                                          {"width", AttributeKind::Number},
                                          {"size", AttributeKind::Number},
                                          {"sprite", AttributeKind::Sprite},
                                          {"pressed", AttributeKind::Sprite},
                                          {"disabled", AttributeKind::Sprite}}));
        RegisterRedDotElement();
        // Button and Label are not registered here but extended; KitScreens::Register runs the
        // engine's own registration before this function.
        TemplateElements::Extend("Button", &AddPressShrink, {{"press-shrink", AttributeKind::Bool}});
        TemplateElements::Extend("Label", &AddGlossary, {{"glossary", AttributeKind::Bool}});
        RegisterRewardLaneAttribute();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark

/*
 * Turns the UI elements of a template into scene objects with components. Register gives the
 * registry a builder and an attribute list for each tag; a builder receives an ElementContext,
 * adds components to its object and sets them from the attributes it reads there. Apart from the
 * screen's, the builders begin with Place, so the rectangle exists before any graphic or control
 * is added. Controls with a picture go on to AddImage, and their inner parts come from MakePart
 * and MakePartImage. An attribute is named both in a builder and in its list, and the two must be
 * kept in step.
 */
#include "engine/assets/UiElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldCanvas.h"

#include <algorithm>

namespace Engine {

namespace {

using Ui::RectTransform;

// Puts the attributes that Place reads in front of an element's own. Whatever Place learns to read
// has to be added here too, and then reaches every element that is registered through this list.
std::vector<TemplateAttribute> WithPlacement(std::vector<TemplateAttribute> own)
{
    std::vector<TemplateAttribute> attributes = {
        {"anchor-min", AttributeKind::Vector2}, {"anchor-max", AttributeKind::Vector2},
        {"stretch", AttributeKind::Bool},       {"pivot", AttributeKind::Vector2},
        {"position", AttributeKind::Vector2},   {"width", AttributeKind::Number},
        {"height", AttributeKind::Number},      {"ignore-layout", AttributeKind::Bool},
    };
    attributes.insert(attributes.end(), own.begin(), own.end());
    return attributes;
}

// Gives the object its rectangle. The steps run from general to particular: stretch sets anchors
// and size together, and the attributes after it then replace single parts of that result.
void Place(ElementContext& context)
{
    auto rect = context.Object().AddComponent<RectTransform>();
    if (context.Bool("stretch"))
    {
        // Anchors at the parent's corners with a size delta of zero make the rectangle exactly as
        // large as the parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    if (context.Has("anchor-min") || context.Has("anchor-max"))
    {
        // With anchor-min alone both anchors meet in one point: anchor-min="0.5 1" gives {0.5, 1}
        // twice, and would undo a stretch in the same element. With anchor-max alone the minimum
        // stays as it was, {0, 0} after a stretch.
        const Vector2 min = context.Vector("anchor-min", rect->AnchorMin());
        rect->SetAnchors(min, context.Vector("anchor-max", min));
    }
    if (context.Has("pivot"))
        rect->SetPivot(context.Vector("pivot"));
    // Read back after the stretch, so that an attribute left out keeps the current measure.
    // stretch="true" width="-40" gives a delta of {-40, 0}: 40 narrower than the parent and just
    // as high.
    const Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({context.Number("width", size.X), context.Number("height", size.Y)});
    if (context.Has("position"))
        rect->SetAnchoredPosition(context.Vector("position"));
    // Placed by its own anchors inside a row or column, which then leaves it out.
    if (context.Bool("ignore-layout"))
    {
        // An existing LayoutElement is used again, so that the object does not end up with two.
        auto element = context.Object().GetComponent<Ui::LayoutElement>();
        if (!element)
            element = context.Object().AddComponent<Ui::LayoutElement>();
        element->SetIgnoreLayout(true);
    }
}

// The root takes no placement attributes: it gets a bare RectTransform instead of a call to Place,
// and its registration lists nothing but the order.
void BuildScreen(ElementContext& context)
{
    context.Object().AddComponent<RectTransform>();
    auto canvas = context.Object().AddComponent<Ui::Canvas>();
    canvas->SetSortingOrder(context.Integer("order"));
}

// UI in the world, over the characters: its rectangle sits at its offset from the parent object, and
// its scale lets the elements under it be measured in units of its own.
void BuildWorldCanvas(ElementContext& context)
{
    Place(context);
    // Without a scale the canvas measures in its parent's units. With scale="0.01 0.01" an element
    // 200 wide under it covers 2 of them.
    context.Object().Transform().SetLocalScale(context.Vector("scale", Vector2::One()));
    auto canvas = context.Object().AddComponent<Ui::WorldCanvas>();
    canvas->SetSortingLayer(context.Integer("layer"));
    canvas->SetSortingOrder(context.Integer("order"));
}

void BuildRect(ElementContext& context)
{
    Place(context);
}

// The part that images, raw images and labels share: white, which leaves a picture's own colours
// as they are, and open to input unless the template says otherwise. BuildLabel replaces the
// second default after this call.
void ApplyGraphic(ElementContext& context, Ui::Graphic& graphic)
{
    graphic.SetColor(context.Color("color", Color::White()));
    graphic.SetInputTarget(context.Bool("touchable", true));
}

// The sliced flag only picks the default. A written type wins, so type="simple" draws a bordered
// sprite unsliced, and "filled" is never chosen by itself.
Ui::Image::Kind ImageKind(ElementContext& context, bool sliced)
{
    const std::string type = context.Choice("type", sliced ? "sliced" : "simple");
    if (type == "sliced")
        return Ui::Image::Kind::Sliced;
    if (type == "filled")
        return Ui::Image::Kind::Filled;
    return Ui::Image::Kind::Simple;
}

// Adds the element's own picture and returns it, since a toggle or button also needs it as its
// target image. Place must have run before.
Handle<Ui::Image> AddImage(ElementContext& context)
{
    auto image = context.Object().AddComponent<Ui::Image>();
    ApplyGraphic(context, *image);
    auto sprite = context.SpriteOf("sprite");
    // A border on any one side is enough for slicing. This is worked out before the sprite is
    // moved into the image, because the local pointer is empty afterwards; an element without a
    // sprite counts as unsliced.
    const bool sliced = sprite && (sprite->Border.Left > 0 || sprite->Border.Right > 0 || sprite->Border.Top > 0 ||
                                   sprite->Border.Bottom > 0);
    image->SetSprite(std::move(sprite));
    image->SetType(ImageKind(context, sliced));
    image->SetKeepsAspect(context.Bool("keep-aspect"));
    image->SetCornerRadius(context.Number("corner"));
    // The fill attributes count only for type="filled"; on any other kind they are not read.
    if (image->Type() == Ui::Image::Kind::Filled)
    {
        FillSettings fill;
        const std::string method = context.Choice("fill", "horizontal");
        fill.Method = method == "vertical" ? FillMethod::Vertical
                      : method == "radial" ? FillMethod::Radial360
                                           : FillMethod::Horizontal;
        // The origin follows from the method and has no attribute of its own: vertical fills from
        // the bottom, radial from the top, horizontal from the left. So fill="vertical"
        // fill-amount="0.25" shows the lowest quarter.
        fill.Origin = method == "vertical" ? FillOrigin::Bottom
                      : method == "radial" ? FillOrigin::Top
                                           : FillOrigin::Left;
        fill.Amount = context.Number("fill-amount", 1);
        image->SetFill(fill);
    }
    return image;
}

// A clipped window that its content is dragged through; the view that owns it names the content.
void BuildScrollView(ElementContext& context)
{
    // Unlike BuildScroll, this makes no content object and leaves the parent for child elements
    // unchanged, so the view has nothing to drag until its owner sets the content.
    Place(context);
    auto catcher = context.Object().AddComponent<Ui::Image>();
    // The image is clear and the mask hides its graphic, so the window clips what it holds without
    // being seen itself.
    catcher->SetColor(Color::Clear());
    auto mask = context.Object().AddComponent<Ui::Mask>();
    mask->SetShowGraphic(false);
    auto scroll = context.Object().AddComponent<Ui::ScrollView>();
    scroll->SetVertical(context.Bool("vertical", true));
    scroll->SetHorizontal(context.Bool("horizontal", false));
}

void BuildImage(ElementContext& context)
{
    Place(context);
    AddImage(context);
    // show-mask has an effect only together with mask="true". With show-mask="false" the picture
    // still gives the clipping its shape but is not drawn.
    if (context.Bool("mask"))
        context.Object().AddComponent<Ui::Mask>()->SetShowGraphic(context.Bool("show-mask", true));
}

// A texture that code hands over at run time, such as what a second camera draws; empty until then.
void BuildRawImage(ElementContext& context)
{
    Place(context);
    // No sprite attributes here: colour and touchable are all that this graphic takes from the
    // template.
    ApplyGraphic(context, *context.Object().AddComponent<Ui::RawImage>());
}

// A part that a control builds inside itself, stretched over it.
Handle<SceneObject> MakePart(std::string name, const Handle<SceneObject>& parent)
{
    // The part is a child object of its own, not an element of the template, so it gets no
    // placement attributes. A caller that wants another size changes the rectangle afterwards, as
    // the caret and the knob do.
    auto part = SceneObject::Create(std::move(name), parent);
    part->AddComponent<RectTransform>()->Stretch();
    return part;
}

// Makes a part with a picture. The sprite may be null, as it is for the caret, and the image is
// then a simple one in the given colour.
Handle<Ui::Image> MakePartImage(std::string name, const Handle<SceneObject>& parent, std::shared_ptr<Sprite> sprite,
                                Color color = Color::White())
{
    auto part = MakePart(std::move(name), parent);
    auto image = part->AddComponent<Ui::Image>();
    // The same rule as in AddImage, and again tested before the move empties the pointer. A part
    // has no type attribute, so its borders alone decide.
    const bool sliced = sprite && (sprite->Border.Left > 0 || sprite->Border.Right > 0 || sprite->Border.Top > 0 ||
                                   sprite->Border.Bottom > 0);
    image->SetSprite(std::move(sprite));
    image->SetType(sliced ? Ui::Image::Kind::Sliced : Ui::Image::Kind::Simple);
    image->SetColor(color);
    // Parts take no input themselves, which leaves the control's own image as the one to be
    // touched.
    image->SetInputTarget(false);
    return image;
}

// The switch: its sprite when off, and the check sprite over it when on.
void BuildToggle(ElementContext& context)
{
    Place(context);
    auto image = AddImage(context);
    auto toggle = context.Object().AddComponent<Ui::Toggle>();
    toggle->SetTargetImage(image);
    // The check graphic is handed over before the state is set, so that it is already known when
    // SetIsOn runs.
    toggle->SetCheckGraphic(MakePartImage("Check", context.ObjectHandle(), context.SpriteOf("check")));
    toggle->SetIsOn(context.Bool("on"));
    toggle->SetInteractable(context.Bool("interactable", true));
}

// The track is the element's own image; the fill stretches from its left edge to the value and the
// knob, a square as high as the slider, sits on the value. A slider that names no knob is a bar.
void BuildSlider(ElementContext& context)
{
    Place(context);
    AddImage(context);
    auto slider = context.Object().AddComponent<Ui::Slider>();
    // The fill gets an area around it that spans the slider. The slider is given the inner
    // rectangle to move, and the area stays put as its frame of reference.
    auto fillArea = MakePart("Fill Area", context.ObjectHandle());
    auto fill = MakePartImage("Fill", fillArea, context.SpriteOf("fill-sprite"));
    slider->SetFill(Handle<RectTransform>(&fill->ElementRect()));
    // Tested with Has, so the knob's two objects are made only for a slider that names a sprite
    // for it.
    if (context.Has("knob"))
    {
        auto knobArea = MakePart("Knob Area", context.ObjectHandle());
        auto knob = MakePartImage("Knob", knobArea, context.SpriteOf("knob"));
        const float height = context.Number("height");
        knob->ElementRect().SetSizeDelta({height, height});
        slider->SetKnob(Handle<RectTransform>(&knob->ElementRect()));
    }
    // Range and whole numbers come before the value, so that the value meets the limits it belongs
    // to and not the slider's initial ones.
    slider->SetRange(context.Number("min", 0), context.Number("max", 1));
    slider->SetWholeNumbers(context.Bool("whole"));
    // A slider without a value starts at its minimum: min="10" max="20" gives 10. It is set
    // without notice because building the template is not a change made by the player.
    slider->SetValueWithoutNotify(context.Number("value", context.Number("min", 0)));
}

// A view that the player drags: the element's image masks what it holds, and its children go into a
// column of content that grows with them, hung from the top.
void BuildScroll(ElementContext& context)
{
    Place(context);
    AddImage(context);
    context.Object().AddComponent<Ui::Mask>();
    auto scroll = context.Object().AddComponent<Ui::ScrollView>();
    scroll->SetVertical(context.Bool("vertical", true));
    scroll->SetHorizontal(context.Bool("horizontal", false));
    auto content = SceneObject::Create("Content", context.ObjectHandle());
    auto rect = content->AddComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, from its left to its right corner, and the pivot
    // is at the top middle. The width therefore follows the view, and added height extends
    // downwards while the top stays in place.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 0});
    auto column = content->AddComponent<Ui::ColumnLayout>();
    column->SetSpacing(context.Number("gap"));
    // Axis 0 is the width: the column makes its children as wide as itself.
    column->SetControlsChildSize(0, true);
    column->SetExpandsChildren(0, true);
    // Fitting is switched off for the width alone, which the anchors already decide. The height is
    // left to SizeToContent, so it follows the children.
    content->AddComponent<Ui::SizeToContent>()->SetFit(0, Ui::SizeToContent::Fit::None);
    scroll->SetContent(rect);
    // From here on child elements of the template are built under the content. Without this they
    // would hang beside it, directly under the mask, and would neither be stacked nor scroll.
    context.SetChildParent(content);
}

// One line of text entry over the element's image: the typed text, the placeholder while it is empty,
// and the caret.
void BuildInput(ElementContext& context)
{
    Place(context);
    AddImage(context);
    auto field = context.Object().AddComponent<Ui::InputField>();
    const float size = context.Number("size", 48);
    const float padding = context.Number("padding", 24);
    // Builds placeholder and text alike, so that the typed text appears just where the placeholder
    // stood. It captures by reference and is therefore usable only within this call.
    auto makeLabel = [&](std::string name, Color color) {
        auto part = MakePart(std::move(name), context.ObjectHandle());
        // The padding is taken off both sides: 24 in a field 300 wide leaves 252 for the text.
        part->GetComponent<RectTransform>()->SetOffsetMin({padding, 0});
        part->GetComponent<RectTransform>()->SetOffsetMax({-padding, 0});
        auto label = part->AddComponent<Ui::Label>();
        label->SetFontSize(size);
        label->SetWraps(false);
        label->SetAlignment(TextAlignX::Left, TextAlignY::Middle);
        label->SetColor(color);
        label->SetInputTarget(false);
        return label;
    };
    auto placeholder = makeLabel("Placeholder", context.Color("placeholder-color", Color{1, 1, 1, 0.5f}));
    placeholder->SetText(context.Text("placeholder"));
    auto text = makeLabel("Text", context.Color("text-color", Color::White()));
    auto caret = MakePartImage("Caret", context.ObjectHandle(), nullptr, context.Color("text-color", Color::White()));
    // The caret hangs on the left edge and spans from 20% to 80% of the height, 4 wide: in a field
    // 100 high it is 60 high.
    caret->ElementRect().SetAnchors({0, 0.2f}, {0, 0.8f});
    caret->ElementRect().SetSizeDelta({4, 0});
    field->SetLabel(text);
    field->SetPlaceholder(placeholder);
    field->SetCaret(caret);
    // Without the attribute the field keeps its own limit. A negative number becomes 0 before the
    // cast, since -1 as a size_t would be an enormous limit.
    if (context.Has("limit"))
        field->SetCharacterLimit(static_cast<std::size_t>(std::max(0, context.Integer("limit"))));
    // Set last, when the label, placeholder and caret that show the text are all connected.
    field->SetTextWithoutNotify(context.Text("text"));
}

// Anything but "left" and "right" is centred, which covers "center", the default in BuildLabel.
// AlignY treats "middle" the same way.
TextAlignX AlignX(const std::string& align)
{
    if (align == "left")
        return TextAlignX::Left;
    if (align == "right")
        return TextAlignX::Right;
    return TextAlignX::Center;
}

TextAlignY AlignY(const std::string& align)
{
    if (align == "top")
        return TextAlignY::Top;
    if (align == "bottom")
        return TextAlignY::Bottom;
    return TextAlignY::Middle;
}

void BuildLabel(ElementContext& context)
{
    Place(context);
    auto label = context.Object().AddComponent<Ui::Label>();
    ApplyGraphic(context, *label);
    // Replaces the touchable default that ApplyGraphic has just set: a text lets input through to
    // what lies under it unless it asks for it. It must stay after that call.
    label->SetInputTarget(context.Bool("touchable", false));
    label->SetFontSize(context.Number("size", 48));
    label->SetText(context.Text("text"));
    label->SetAlignment(AlignX(context.Choice("align", "center")), AlignY(context.Choice("valign", "middle")));
    label->SetWraps(context.Bool("wrap", true));
    // The colour switches the outline on; outline-width without it does nothing.
    if (context.Has("outline"))
        label->SetOutline(context.Number("outline-width", 6), context.Color("outline"));
    // Has to follow SetFontSize, because the label's size is read back as the upper bound.
    // size="48" min-size="30" lets the text shrink from 48 to 30 and never grow past 48.
    if (context.Has("min-size"))
        label->SetAutoSize(true, context.Number("min-size"), label->FontSize());
    label->SetRichText(context.Bool("rich", true));
    if (context.Has("lang"))
        label->SetLanguage(context.Text("lang"));
}

void BuildButton(ElementContext& context)
{
    Place(context);
    auto image = AddImage(context);
    auto button = context.Object().AddComponent<Ui::Button>();
    button->SetTargetImage(image);
    // State sprites are set as soon as one of the two is named. The sprite for the normal state is
    // the one AddImage has already put on the image, so it needs no attribute of its own.
    if (context.Has("pressed") || context.Has("disabled"))
        button->SetStateSprites(image->Sprite(), context.SpriteOf("pressed"), context.SpriteOf("disabled"));
    button->SetInteractable(context.Bool("interactable", true));
}

// Adds no graphic: the group draws nothing itself, and its defaults leave what is under it fully
// opaque and open to input.
void BuildGroup(ElementContext& context)
{
    Place(context);
    auto group = context.Object().AddComponent<Ui::CanvasGroup>();
    group->SetAlpha(context.Number("alpha", 1));
    group->SetInteractable(context.Bool("interactable", true));
    group->SetBlocksInput(context.Bool("blocks-input", true));
}

// The lists build on each other: ImageAttributes adds what AddImage reads and passes on to this
// one, which adds what ApplyGraphic reads and passes on to WithPlacement.
std::vector<TemplateAttribute> GraphicAttributes(std::vector<TemplateAttribute> own)
{
    own.push_back({"color", AttributeKind::Color});
    own.push_back({"touchable", AttributeKind::Bool});
    return WithPlacement(std::move(own));
}

// Used for every element whose builder calls AddImage, so a new image attribute added here reaches
// buttons, toggles, sliders, scrolls and inputs as well.
std::vector<TemplateAttribute> ImageAttributes(std::vector<TemplateAttribute> own)
{
    own.push_back({"sprite", AttributeKind::Sprite});
    own.push_back({"type", std::vector<std::string>{"simple", "sliced", "filled"}});
    own.push_back({"fill", std::vector<std::string>{"horizontal", "vertical", "radial"}});
    own.push_back({"fill-amount", AttributeKind::Number});
    own.push_back({"keep-aspect", AttributeKind::Bool});
    own.push_back({"corner", AttributeKind::Number});
    return GraphicAttributes(std::move(own));
}

} // namespace

void UiElements::Register()
{
    // A local static is initialised once, even when several threads arrive together, so the
    // registrations run on the first call and later calls pass over them. The bool exists only to
    // carry this.
    static const bool registered = [] {
        TemplateElements::Register("Screen", &BuildScreen, {{"order", AttributeKind::Integer}});
        TemplateElements::Register("Rect", &BuildRect, WithPlacement({}));
        TemplateElements::Register("WorldCanvas", &BuildWorldCanvas,
                                   WithPlacement({{"scale", AttributeKind::Vector2},
                                                  {"layer", AttributeKind::Integer},
                                                  {"order", AttributeKind::Integer}}));
        TemplateElements::Register(
            "Image", &BuildImage, ImageAttributes({{"mask", AttributeKind::Bool}, {"show-mask", AttributeKind::Bool}}));
        TemplateElements::Register("RawImage", &BuildRawImage, GraphicAttributes({}));
        TemplateElements::Register("Toggle", &BuildToggle,
                                   ImageAttributes({{"check", AttributeKind::Sprite},
                                                    {"on", AttributeKind::Bool},
                                                    {"interactable", AttributeKind::Bool}}));
        TemplateElements::Register("Slider", &BuildSlider,
                                   ImageAttributes({{"fill-sprite", AttributeKind::Sprite},
                                                    {"knob", AttributeKind::Sprite},
                                                    {"min", AttributeKind::Number},
                                                    {"max", AttributeKind::Number},
                                                    {"value", AttributeKind::Number},
                                                    {"whole", AttributeKind::Bool}}));
        TemplateElements::Register("Scroll", &BuildScroll,
                                   ImageAttributes({{"vertical", AttributeKind::Bool},
                                                    {"horizontal", AttributeKind::Bool},
                                                    {"gap", AttributeKind::Number}}));
        TemplateElements::Register("Input", &BuildInput,
                                   ImageAttributes({{"text", AttributeKind::Text},
                                                    {"placeholder", AttributeKind::Text},
                                                    {"limit", AttributeKind::Integer},
                                                    {"size", AttributeKind::Number},
                                                    {"padding", AttributeKind::Number},
                                                    {"text-color", AttributeKind::Color},
                                                    {"placeholder-color", AttributeKind::Color}}));
        // Takes the graphic's attributes and not the image's, since a label has no sprite: a
        // sprite attribute is not in its list.
        TemplateElements::Register("Label", &BuildLabel,
                                   GraphicAttributes({{"text", AttributeKind::Text},
                                                      {"size", AttributeKind::Number},
                                                      {"align", std::vector<std::string>{"left", "center", "right"}},
                                                      {"valign", std::vector<std::string>{"top", "middle", "bottom"}},
                                                      {"wrap", AttributeKind::Bool},
                                                      {"outline", AttributeKind::Color},
                                                      {"outline-width", AttributeKind::Number},
                                                      {"min-size", AttributeKind::Number},
                                                      {"rich", AttributeKind::Bool},
                                                      {"lang", AttributeKind::Text}}));
        TemplateElements::Register("Button", &BuildButton,
                                   ImageAttributes({{"pressed", AttributeKind::Sprite},
                                                    {"disabled", AttributeKind::Sprite},
                                                    {"interactable", AttributeKind::Bool}}));
        TemplateElements::Register(
            "ScrollView", &BuildScrollView,
            WithPlacement({{"vertical", AttributeKind::Bool}, {"horizontal", AttributeKind::Bool}}));
        TemplateElements::Register("Group", &BuildGroup,
                                   WithPlacement({{"alpha", AttributeKind::Number},
                                                  {"interactable", AttributeKind::Bool},
                                                  {"blocks-input", AttributeKind::Bool}}));
        return true;
    }();
    (void)registered;
}

} // namespace Engine

/*
 * Keeps a label's text and settings and lays them out lazily, caching the result until something
 * it depends on changes. Setters that affect the layout go through Changed, which marks the cache
 * stale, drops the measured sizes and tells the UI layout. Layout and Draw each choose a pixel
 * density from the label's scale and end in LayoutAt, which lays out again only when needed. Link
 * lookups read that same layout, while PreferredSize measures the text separately.
 */
#include "engine/ui/Label.h"

#include "engine/async/Loop.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <limits>

namespace Engine::Ui {

namespace {

// Width over height, so a 64 by 32 sprite gives 2. An unknown sprite, or one without height,
// counts as square.
float SpriteAspect(std::string_view name)
{
    auto* ui = UiSystem::TryCurrent();
    auto sprite = ui ? ui->FindSprite(name) : nullptr;
    if (!sprite || sprite->Size.Y <= 0)
        return 1.0f;
    return sprite->Size.X / sprite->Size.Y;
}

// Covers the inputs that SettingsFor fills in at each call, which can change without Changed being
// called. Settings left out here depend on their setters marking the label dirty.
bool SameLayoutInputs(const TextSettings& a, const TextSettings& b)
{
    return a.Language == b.Language && a.FontSize == b.FontSize && a.Width == b.Width && a.Height == b.Height &&
           a.PixelScale == b.PixelScale && a.Color == b.Color;
}

} // namespace

Label::Label()
{
    _settings.SpriteAspect = &SpriteAspect;
}

// The cached layout, measurements and scale history are left at their defaults, so a copy lays
// itself out afresh.
Label::Label(const Label& other)
    : Graphic(other)
    , _text(other._text)
    , _settings(other._settings)
    , _language(other._language)
    , _gradient(other._gradient)
    , _linkClicked(other._linkClicked)
{}

void Label::Changed()
{
    // A default Measured has a value of -1, which PreferredSize takes as not measured yet.
    _dirty = true;
    _measured[0] = {};
    _measured[1] = {};
    UiLayout::MarkChanged(*this);
}

void Label::SetText(std::string text)
{
    // Setting the same text again costs no layout, so callers such as InputField::Show may do it
    // freely.
    if (text == _text)
        return;
    _text = std::move(text);
    Changed();
}

void Label::SetFontSize(float size)
{
    _settings.FontSize = size;
    Changed();
}

void Label::SetAutoSize(bool enabled, float minSize, float maxSize)
{
    _settings.AutoSize = enabled;
    _settings.AutoSizeMin = minSize;
    _settings.AutoSizeMax = maxSize;
    Changed();
}

void Label::SetWraps(bool wraps)
{
    _settings.Wrap = wraps;
    Changed();
}

void Label::SetAlignment(TextAlignX x, TextAlignY y)
{
    _settings.AlignX = x;
    _settings.AlignY = y;
    Changed();
}

void Label::SetLineSpacing(float spacing)
{
    _settings.LineSpacing = spacing;
    Changed();
}

void Label::SetOutline(float width, Engine::Color color)
{
    _settings.OutlineWidth = width;
    _settings.OutlineColor = color;
    Changed();
}

void Label::SetRichText(bool enabled)
{
    _settings.RichText = enabled;
    Changed();
}

void Label::SetLanguage(std::string languageTag)
{
    _language = std::move(languageTag);
    Changed();
}

void Label::SetGradient(std::optional<VerticalGradient> gradient)
{
    _gradient = gradient;
    Changed();
}

void Label::SetMaxVisibleCharacters(int count)
{
    // Stored for later layouts and applied directly to the present one, so revealing text step by
    // step does not mark the label dirty.
    _settings.MaxVisibleCharacters = count;
    if (_layout)
        _layout->SetMaxVisibleCharacters(count);
}

void Label::SetCharacterColor(int character, Engine::Color color)
{
    // Brings the layout up to date first, so that there is one to colour and a pending change does
    // not wipe the colour at the next draw.
    Layout();
    _layout->SetCharacterColor(character, color);
}

TextSettings Label::SettingsFor(float pixelScale) const
{
    TextSettings settings = _settings;
    settings.Language = _language.empty() ? UiSystem::Current().Language() : _language;
    settings.Color = Color();
    settings.PixelScale = pixelScale;
    if (IsAlive())
    {
        const Vector2 size = ElementRect().Size();
        settings.Width = size.X;
        settings.Height = size.Y;
    }
    return settings;
}

void Label::ReserveLayout(std::size_t characters)
{
    if (!_layout)
        _layout.emplace();
    // Reads the outline width as it is now, so set the outline before reserving. The label stays
    // dirty, so the empty layout is not taken for a finished one.
    _layout->Reserve(characters, _settings.OutlineWidth > 0.0f);
}

const TextLayout& Label::LayoutAt(float pixelScale)
{
    auto& text = UiSystem::Current().Text();
    const TextSettings settings = SettingsFor(pixelScale);
    if (_dirty || !_layout || !SameLayoutInputs(settings, _laidOutWith) || !text.IsCurrent(*_layout))
    {
        // Into the lists of the layout before: a label laid out again (a pop's steps, a count that
        // changes) reuses their storage.
        if (!_layout)
            _layout.emplace();
        text.Layout(_text, settings, *_layout);
        if (_gradient)
        {
            // Applied after every fresh layout, since the gradient is held by the label and not by
            // the settings passed to the text system.
            for (int i = 0; i < _layout->CharacterCount(); ++i)
                _layout->SetCharacterGradient(i, _gradient->Top * settings.Color, _gradient->Bottom * settings.Color);
        }
        _laidOutWith = settings;
        _dirty = false;
    }
    _pixelScale = pixelScale;
    return *_layout;
}

// While a label's own scale moves (a pop or a pulse), its glyphs are rendered for that scale in steps of
// an eighth of an octave, so that the frames of the motion share a few sizes of glyphs in the atlas
// instead of rendering each size they pass through, and lay out again only at each step. In a frame
// that finds the scale where the last one left it, they are rendered for the scale itself.
float Label::RenderedScale(float scale)
{
    auto* loop = Loop::TryCurrent();
    // The logarithm below needs a positive scale; written this way, the test also turns away NaN.
    if (!loop || !(scale > 0))
        return scale;
    if (_lastScale < 0)
        _lastScale = scale; // first seen: standing where it appears
    if (scale != _lastScale)
    {
        _lastScale = scale;
        // Remembering the frame, not just the change, gives a second call in the same frame the
        // same stepped scale, so Layout and Draw agree.
        _scaleFrame = loop->FrameCount();
    }
    if (_scaleFrame != loop->FrameCount())
        return scale;
    constexpr float StepsPerOctave = 8.0f;
    // A moving scale of 1.07 is about 0.78 steps above 1, rounds to one step and gives about 1.09.
    return std::exp2(std::round(std::log2(scale) * StepsPerOctave) / StepsPerOctave);
}

const TextLayout& Label::Layout()
{
    const float scale =
        UiSystem::Current().Frame().Scale() * RenderedScale(std::abs(Owner().Transform().LossyScale().Y));
    // A label scaled to zero has no density of its own, so it keeps the last one used. The
    // absolute value above lets a mirrored label count by its size.
    return LayoutAt(scale > 0 ? scale : _pixelScale);
}

std::optional<std::string> Label::LinkAt(Vector2 world)
{
    const auto& layout = Layout();
    // Layout coordinates start at the rectangle's minimum corner: in a rectangle starting at -50,
    // a local x of -20 becomes 30.
    const Vector2 local = ElementRect().WorldToLocal(world) - ElementRect().LocalRect().Min();
    return layout.LinkAt(local);
}

float Label::PreferredSize(int axis) const
{
    auto* ui = UiSystem::TryCurrent();
    if (!ui || !ui->HasText())
        return -1.0f;
    // The width is measured without a bound and the height at the element's present width, so the
    // width must be settled before the height is asked for.
    const float width = axis == 0 ? std::numeric_limits<float>::infinity() : ElementRect().Size().X;
    TextSettings settings = SettingsFor(ui->Frame().Scale());
    auto& measured = _measured[axis];
    // The language is compared because the UI's can change without Changed being called; the width
    // matters only to the height.
    if (measured.Value >= 0 && measured.Language == settings.Language && (axis == 0 || measured.Width == width))
        return measured.Value;
    const auto size = ui->Text().PreferredSize(_text, settings, width);
    measured = {width, axis == 0 ? size.Width : size.Height, settings.Language};
    return measured.Value;
}

void Label::Draw(UiDrawContext& context)
{
    if (_text.empty() || !context.Text || !UiSystem::Current().HasText())
        return;
    const float scale = context.PixelScale * RenderedScale(std::abs(Owner().Transform().LossyScale().Y));
    const auto& layout = LayoutAt(scale > 0 ? scale : 1.0f);
    const Engine::Rect box = ElementRect().LocalRect();
    // Moves the layout's origin to the rectangle's minimum corner, the same offset that LinkAt
    // takes away.
    const Affine2D transform = Owner().Transform().LocalToWorld() * Affine2D::Compose(box.Min(), 0, Vector2::One());
    DrawStyle style;
    // White, because the label's colour is already in the layout through SettingsFor; tinting with
    // it again would apply it twice.
    style.Tint = Engine::Color::White().WithAlpha(context.Alpha);
    const SortKey& key = context.Key;
    context.Text->Draw(context.Renderer, layout, transform, style, key);
    auto* ui = UiSystem::TryCurrent();
    for (const auto& inline_ : layout.Sprites)
    {
        if (!inline_.Visible)
            continue;
        auto sprite = ui ? ui->FindSprite(inline_.Name) : nullptr;
        if (!sprite)
            continue;
        DrawStyle spriteStyle;
        // Sprites do not go through the text's style, so the context's alpha is multiplied in
        // here: 0.5 and 0.5 give 0.25.
        spriteStyle.Tint = inline_.Color.WithAlpha(inline_.Color.A * context.Alpha);
        context.Renderer.DrawImage(*sprite, inline_.Rect, transform, spriteStyle, key);
    }
}

void Label::OnPointerClick(PointerEventData& data)
{
    auto link = LinkAt(data.Position);
    if (!link)
    {
        data.PassUp();
        return;
    }
    _linkClicked.Invoke(*link);
}

} // namespace Engine::Ui

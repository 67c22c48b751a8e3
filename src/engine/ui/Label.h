#pragma once

#include "engine/core/Callback.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Ui {

// Text in the element's rectangle, laid out by the text system at the pixel density it is shown at:
// white outlined type, wrapping by the Unicode rules (Korean at spaces), shrink to fit, the label's
// markup with inline sprites from the UI's sprite source, and links. Rich text can be switched off,
// and must be for anything another player wrote. The text's colour is the graphic's colour; tags
// colour runs of it. A click on a link raises LinkClicked; any other click goes on to the element's
// parents.
class Label final : public Graphic, public IPointerClickHandler
{
public:
    Label();
    Label(const Label& other);

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    float FontSize() const { return _settings.FontSize; }
    void SetFontSize(float size);
    // Shrink to fit between the two sizes.
    void SetAutoSize(bool enabled, float minSize, float maxSize);
    bool AutoSizes() const { return _settings.AutoSize; }
    float AutoSizeMin() const { return _settings.AutoSizeMin; }
    float AutoSizeMax() const { return _settings.AutoSizeMax; }
    bool Wraps() const { return _settings.Wrap; }
    void SetWraps(bool wraps);
    void SetAlignment(TextAlignX x, TextAlignY y);
    void SetLineSpacing(float spacing);
    void SetOutline(float width, Engine::Color color = Engine::Color::FromBytes(0x14, 0x12, 0x2e));
    float OutlineWidth() const { return _settings.OutlineWidth; }
    bool RichText() const { return _settings.RichText; }
    void SetRichText(bool enabled);
    // The language whose face draws the text; empty follows the UI's language.
    const std::string& Language() const { return _language; }
    void SetLanguage(std::string languageTag);
    // Shows only the first `count` characters (all for -1), without laying the text out again.
    void SetMaxVisibleCharacters(int count);
    // Recolours one character until the text is laid out again.
    void SetCharacterColor(int character, Engine::Color color);

    // A fill shaded down every character, from the top colour to the bottom one, each times the label's
    // colour; it holds through every later layout, tags' colours included, until it is cleared.
    struct VerticalGradient
    {
        Engine::Color Top;
        Engine::Color Bottom;
    };
    void SetGradient(std::optional<VerticalGradient> gradient);
    const std::optional<VerticalGradient>& Gradient() const { return _gradient; }

    // The layout as last drawn, laid out afresh where something changed.
    const TextLayout& Layout();
    // The link under a point in canvas units.
    std::optional<std::string> LinkAt(Vector2 world);
    CallbackList<void(const std::string&)>& LinkClicked() { return _linkClicked; }
    // Takes the storage of a layout of up to `characters` characters now: a pooled view made in the frame
    // that needs it then lays out its changing texts without allocating again.
    void ReserveLayout(std::size_t characters);

    float PreferredSize(int axis) const override;
    void Draw(UiDrawContext& context) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    // A preferred size as measured, with what it was measured for.
    struct Measured
    {
        float Width = -1;
        float Value = -1;
        std::string Language;
    };

    TextSettings SettingsFor(float pixelScale) const;
    const TextLayout& LayoutAt(float pixelScale);
    float RenderedScale(float scale);
    void Changed();

    std::string _text;
    TextSettings _settings;
    std::string _language;
    std::optional<VerticalGradient> _gradient;
    std::optional<TextLayout> _layout;
    TextSettings _laidOutWith;
    bool _dirty = true;
    float _pixelScale = 1.0f;
    float _lastScale = -1.0f;                      // the label's own scale when last laid out or drawn
    std::uint64_t _scaleFrame = ~std::uint64_t{0}; // the frame in which it last changed
    mutable Measured _measured[2];
    CallbackList<void(const std::string&)> _linkClicked;
};

} // namespace Engine::Ui

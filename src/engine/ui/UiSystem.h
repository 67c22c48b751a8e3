#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/CanvasFrame.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Loop;
class MeshBuilder;
class RenderTarget;
class Renderer;
class SceneObject;
class TextRenderer;
class TextSystem;
class Window;
struct InputSnapshot;
struct Sprite;
} // namespace Engine

namespace Engine::Ui {

class Canvas;
class Graphic;
class WorldCanvas;
struct UiDrawContext;
class ITextInputHandler;
class PointerRouter;

// One graphic under a point, from a ray cast.
struct UiHit
{
    Handle<Graphic> Target;
    Handle<SceneObject> Object;
    Handle<Canvas> Canvas;
};

// One graphic as the UI draws it: the alpha that the groups above it leave, and the rectangle that the
// masks above it clip it to, if any.
struct UiDrawnGraphic
{
    Handle<Graphic> Target;
    Handle<Canvas> Canvas;
    float Alpha = 1.0f;
    std::optional<Rect> Clip;
};

// What the UI needs of the platform's text entry: showing and hiding the keyboard (or input method)
// and reading and writing the clipboard.
class ITextInputHost
{
public:
    virtual ~ITextInputHost() = default;
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

// The UI of the game: the canvas frame on the drawable, the canvases in their drawing order, pointer
// input routed to elements, text entry for the focused field, layout each frame, and drawing in one
// pass over the world. One exists at a time and is reachable through Current().
class UiSystem final
{
public:
    // Labels lay out through `text`; without it a label cannot be drawn or measured.
    explicit UiSystem(TextSystem* text = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Current();
    static UiSystem* TryCurrent();
    const LifetimeToken& Lifetime() const { return _lifetime; }

    // Plugs the UI into the frame: input after the window has gathered its events, layout, drawing over
    // the world and, once the frame is shown, the text system's end of frame. The window also hosts
    // text entry.
    void Install(Loop& loop, Window& window, Renderer& renderer, TextRenderer& textRenderer);

    void SetDrawableSize(PixelSize drawable);
    const CanvasFrame& Frame() const { return _frame; }
    // The display and its safe area are both the whole drawable, in pixels from the bottom left.
    PixelSize DisplaySize() const { return _drawable; }
    PixelRect SafeArea() const { return {0, 0, _drawable.Width, _drawable.Height}; }
    TextSystem& Text() const;
    bool HasText() const { return _text != nullptr; }

    // The language that labels lay their text out for, unless they name their own (BCP 47).
    const std::string& Language() const { return _language; }
    void SetLanguage(std::string languageTag);

    // Looks up the inline sprites of labels by name.
    void SetSpriteSource(Callback<std::shared_ptr<Sprite>(std::string_view)> source);
    std::shared_ptr<Sprite> FindSprite(std::string_view name) const;

    void SetTextInputHost(ITextInputHost* host) { _textHost = host; }
    ITextInputHost* TextInputHost() const { return _textHost; }

    // The frame's work, called by the installed hooks; tests call them themselves.
    void ProcessInput(const InputSnapshot& input);
    void RebuildLayouts();
    // Draws every canvas into `target` (the window when null) over what is there.
    void Draw(Renderer& renderer, TextRenderer* textRenderer, const RenderTarget* target = nullptr);
    // What draws the labels of canvases in the world; the installed one, or the last that Draw took.
    TextRenderer* WorldTextRenderer() const { return _textRenderer; }
    // Draws the graphics under `root` in order, in the context's pass; for canvases in the world.
    void DrawTree(SceneObject& root, UiDrawContext& context);
    MeshBuilder& Mesh() { return *_mesh; }

    // Every graphic under a point in canvas units, topmost first.
    std::vector<UiHit> RaycastAll(Vector2 canvasPoint) const;
    // The same into `hits`, which is cleared first: a caller that keeps its list allocates nothing once
    // its list and the system's canvas order have held as many.
    void RaycastAll(Vector2 canvasPoint, std::vector<UiHit>& hits) const;
    // The canvases that sort on their own, bottom first.
    std::vector<Handle<Canvas>> DrawingOrder() const;
    // Every graphic that a draw would draw now, in drawing order; a mask's hidden graphic is left out.
    std::vector<UiDrawnGraphic> DrawnGraphics() const;

    // Polling, for code that reads taps itself (the battle board): whether a pointer went down or up
    // since the last frame, where, and whether one is held. Positions are canvas units.
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool IsPressed() const;
    std::optional<Vector2> PressPositionThisFrame() const;
    std::optional<Vector2> PointerPosition() const;

    // The text field that receives typing, if any; focusing another lets the last one go.
    void SetFocus(const Handle<ITextInputHandler>& handler);
    void ClearFocus(const ITextInputHandler* handler = nullptr);
    Handle<ITextInputHandler> Focus() const { return _focus; }

    // Canvas units a pressed pointer travels before a drag begins.
    static constexpr float DragThreshold = 24.0f;

private:
    friend class Canvas;
    friend class WorldCanvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(WorldCanvas& canvas);
    void Unregister(WorldCanvas& canvas);
    std::uint64_t NextOpening() { return ++_openings; }
    void FitRootCanvas(Canvas& canvas) const;
    void FillDrawingOrder(std::vector<Handle<Canvas>>& order) const;

    // The drawing order of a frame's pass, kept between frames so that the pass does not allocate.
    struct KeptOrder
    {
        std::vector<Handle<Canvas>> Canvases;
        bool InUse = false;
    };
    class FrameOrder;

    TextSystem* _text;
    std::string _language = "ko";
    PixelSize _drawable{540, 960};
    CanvasFrame _frame;
    std::vector<Handle<Canvas>> _canvases;
    // The canvas order of the last raycast, kept so that a raycast into a kept list allocates nothing.
    mutable std::vector<Handle<Canvas>> _raycastOrder;
    std::vector<Handle<WorldCanvas>> _worldCanvases;
    TextRenderer* _textRenderer = nullptr;
    std::uint64_t _openings = 0;
    Callback<std::shared_ptr<Sprite>(std::string_view)> _spriteSource;
    ITextInputHost* _textHost = nullptr;
    Handle<ITextInputHandler> _focus;
    std::unique_ptr<PointerRouter> _router;
    std::unique_ptr<ITextInputHost> _windowHost;
    std::unique_ptr<MeshBuilder> _mesh;
    KeptOrder _drawOrder;
    KeptOrder _layoutOrder;
    LifetimeToken _lifetime;
};

} // namespace Engine::Ui

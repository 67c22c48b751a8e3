/*
 * Holds the registered canvases and runs the UI through hooks in the loop's input, layout and draw
 * phases. Drawing, hit testing and the list of drawn graphics each sort the active canvases that
 * sort on their own, then send a visitor through the same Walk, which carries alpha, input
 * blocking and mask clips down the object tree; so taps follow the order of drawing. A change of
 * drawable frame, language or sprite source marks every layout as changed. Text and keys go to one
 * focused handler, after the pointer router has seen the frame's input.
 */
#include "engine/ui/UiSystem.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/render/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInputHandler.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/WorldCanvas.h"

#include <algorithm>

namespace Engine::Ui {

namespace {

// The one live system, or null; set at the end of the constructor's check and cleared by the
// destructor.
UiSystem* current = nullptr;

// The window as the host of text entry.
class WindowTextHost final : public ITextInputHost
{
public:
    explicit WindowTextHost(Window& window)
        : _window(window)
    {}
    void StartTextInput() override { _window.StartTextInput(); }
    void StopTextInput() override { _window.StopTextInput(); }
    std::string ClipboardText() override { return _window.ClipboardText(); }
    void SetClipboardText(const std::string& text) override { _window.SetClipboardText(text); }

private:
    Window& _window;
};

// What the objects above a point in the walk say: the groups' alpha and input, and the clip of masks.
struct WalkState
{
    float Alpha = 1.0f;
    bool BlocksInput = true;
    std::optional<Rect> Clip;
};

// No outer clip means no limit, so the inner rect stands alone; otherwise the overlap is taken,
// and a nested mask can only narrow what its parents let through.
std::optional<Rect> Clipped(const std::optional<Rect>& outer, const Rect& inner)
{
    return outer ? outer->Intersection(inner) : inner;
}

void ApplyObject(const SceneObject& object, WalkState& state)
{
    // Through the components in place: this runs for every object of every canvas each frame.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        auto* group = dynamic_cast<CanvasGroup*>(&object.ComponentInPlace(i));
        if (!group || !group->IsEnabled())
            continue;
        // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 gives 0.25.
        state.Alpha *= group->Alpha();
        // One group that does not block input switches it off for everything beneath; a deeper
        // group cannot switch it on again.
        state.BlocksInput = state.BlocksInput && group->BlocksInput();
    }
}

// Gives the clip that a working mask puts on the objects below it, or nothing when the mask is
// absent or off, or the object has no rect. The bounds are in world space, so masks at different
// depths can be intersected directly.
std::optional<Rect> MaskClip(const SceneObject& object)
{
    auto mask = object.GetComponent<Mask>();
    if (!mask || !mask->IsActiveAndEnabled())
        return std::nullopt;
    auto rect = object.GetComponent<RectTransform>();
    if (!rect)
        return std::nullopt;
    return rect->WorldBounds();
}

// What the objects above a canvas that sorts on its own pass down to it.
// Applies the objects from the root of the tree down to `object`.
void ApplyFromTheTop(const SceneObject* object, WalkState& state)
{
    if (!object)
        return;
    // Climbing before applying means the root is applied first and `object` last; the null parent
    // of a root ends the climb.
    ApplyFromTheTop(object->ParentObject(), state);
    ApplyObject(*object, state);
    if (auto clip = MaskClip(*object))
        state.Clip = Clipped(state.Clip, *clip);
}

// Starts at the parent, since Walk applies the object itself: counting its group here too would
// turn an alpha of 0.5 into 0.25.
WalkState StateAbove(const SceneObject& object)
{
    WalkState state;
    ApplyFromTheTop(object.ParentObject(), state);
    return state;
}

// Visits the graphics of a canvas in drawing order, skipping canvases inside it that sort on their
// own or are switched off. `visit(graphic, state, isMaskGraphic)`.
template <typename Visit>
void Walk(SceneObject& object, const SceneObject& root, WalkState state, Visit& visit)
{
    if (!object.IsActiveInHierarchy())
        return;
    // The canvas the walk began at is exempt, or one that sorts on its own would skip itself. Such
    // a canvas met further down gets its own turn from the drawing order, so walking it here would
    // visit its graphics twice.
    if (&object != &root)
        if (auto canvas = object.GetComponent<Canvas>(); canvas && (!canvas->IsEnabled() || canvas->OverrideSorting()))
            return;
    ApplyObject(object, state);
    const auto clip = MaskClip(object);
    // A clip exists only where a mask was found, so the component is there to be asked.
    const bool hidesOwnGraphic = clip && !object.GetComponent<Mask>()->ShowGraphic();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        // In place: the object holds its components and children while it is walked.
        auto* component = &object.ComponentInPlace(i);
        if (!component->IsActiveAndEnabled())
            continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component))
            visit(*graphic, state, hidesOwnGraphic);
    }
    // Applied only after the object's own graphics were visited, so a mask clips its children and
    // not its own graphic. `state` is this call's copy, so siblings of the object are untouched.
    if (clip)
        state.Clip = Clipped(state.Clip, *clip);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Walk(object.ChildInPlace(i), root, state, visit);
}

} // namespace

UiSystem::UiSystem(TextSystem* text)
    : _text(text)
    , _frame(CanvasFrame::ForDrawable(_drawable))
    , _router(std::make_unique<PointerRouter>(*this))
    , _mesh(std::make_unique<MeshBuilder>())
{
    // Throwing before `current` is assigned leaves the existing system in place, as the destructor
    // of a half-built object does not run.
    if (current)
        throw InvalidOperationError("Only one UiSystem can exist at a time");
    current = this;
    // What every label measures with is this UI's.
    UiLayout::MarkAllChanged();
}

UiSystem::~UiSystem()
{
    current = nullptr;
}

UiSystem& UiSystem::Current()
{
    if (!current)
        throw InvalidOperationError("No UiSystem exists");
    return *current;
}

UiSystem* UiSystem::TryCurrent()
{
    return current;
}

// The hooks keep references to the window and both renderers, so these must live for as long as
// the hooks can run.
void UiSystem::Install(Loop& loop, Window& window, Renderer& renderer, TextRenderer& textRenderer)
{
    _textRenderer = &textRenderer;
    _windowHost = std::make_unique<WindowTextHost>(window);
    _textHost = _windowHost.get();
    // Fits the canvases at once rather than at the first input phase.
    SetDrawableSize(window.DrawableSize());
    // After the window has gathered the frame's events.
    loop.AddHook(FramePhase::Input,
                 Callback<void()>(this,
                                  [this, &window] {
                                      // The size comes first, so the input is handled against this
                                      // frame's canvas frame.
                                      SetDrawableSize(window.DrawableSize());
                                      ProcessInput(window.Input());
                                  }),
                 100);
    loop.AddHook(FramePhase::Layout, Callback<void()>(this, &UiSystem::RebuildLayouts));
    // Over the world's cameras.
    loop.AddHook(FramePhase::Draw,
                 Callback<void()>(this, [this, &renderer, &textRenderer] { Draw(renderer, &textRenderer); }), 100);
    // Once the frame is shown: the glyph atlas starts afresh, when it must, only between frames.
    loop.AddHook(FramePhase::Draw,
                 Callback<void()>(this,
                                  [this] {
                                      if (_text)
                                          _text->EndFrame();
                                  }),
                 SceneRenderer::PresentOrder + 1);
}

void UiSystem::SetDrawableSize(PixelSize drawable)
{
    _drawable = drawable;
    auto frame = CanvasFrame::ForDrawable(drawable);
    // Only a new canvas size or viewport costs a full layout; this runs every frame, mostly with
    // nothing changed.
    const bool changed = frame.Size != _frame.Size || frame.Viewport != _frame.Viewport;
    _frame = frame;
    if (!changed)
        return;
    UiLayout::MarkAllChanged();
    // An index and a copied handle stay usable even if the list grows while a canvas is fitted.
    for (std::size_t i = 0; i < _canvases.size(); ++i)
        if (auto canvas = _canvases[i]; canvas && canvas->IsRoot())
            FitRootCanvas(*canvas);
}

TextSystem& UiSystem::Text() const
{
    if (!_text)
        throw InvalidOperationError("The UI was made without a text system, so labels cannot be laid out");
    return *_text;
}

void UiSystem::SetLanguage(std::string languageTag)
{
    if (languageTag == _language)
        return;
    _language = std::move(languageTag);
    UiLayout::MarkAllChanged();
}

void UiSystem::SetSpriteSource(Callback<std::shared_ptr<Sprite>(std::string_view)> source)
{
    _spriteSource = std::move(source);
    // Labels measure their inline sprites through it.
    UiLayout::MarkAllChanged();
}

std::shared_ptr<Sprite> UiSystem::FindSprite(std::string_view name) const
{
    return _spriteSource.IsAlive() ? _spriteSource(name) : nullptr;
}

// Registering twice keeps one entry, but a root canvas is fitted to the frame each time.
void UiSystem::Register(Canvas& canvas)
{
    Handle<Canvas> handle(&canvas);
    if (std::find(_canvases.begin(), _canvases.end(), handle) == _canvases.end())
        _canvases.push_back(handle);
    if (canvas.IsRoot())
        FitRootCanvas(canvas);
}

void UiSystem::Unregister(Canvas& canvas)
{
    Handle<Canvas> handle(&canvas);
    // Handles that have gone empty are swept out along with the canvas asked for.
    std::erase_if(_canvases, [&](const Handle<Canvas>& item) { return !item || item == handle; });
}

void UiSystem::Register(WorldCanvas& canvas)
{
    Handle<WorldCanvas> handle(&canvas);
    if (std::find(_worldCanvases.begin(), _worldCanvases.end(), handle) == _worldCanvases.end())
        _worldCanvases.push_back(handle);
}

void UiSystem::Unregister(WorldCanvas& canvas)
{
    Handle<WorldCanvas> handle(&canvas);
    std::erase_if(_worldCanvases, [&](const Handle<WorldCanvas>& item) { return !item || item == handle; });
}

// Pins a root canvas to the origin at the frame's size, overwriting whatever anchors, pivot,
// position and size it had.
void UiSystem::FitRootCanvas(Canvas& canvas) const
{
    auto rect = canvas.Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect->SetPivot(Vector2::Zero());
    rect->SetAnchoredPosition(Vector2::Zero());
    rect->SetSizeDelta(_frame.Size);
}

// The canvases in drawing order for one pass, in the kept storage; a pass started inside another, as
// a draw into a picture during a draw would be, gets storage of its own.
class UiSystem::FrameOrder final
{
public:
    // Takes the kept storage only if no other pass holds it; otherwise `_kept` stays null, the
    // list goes into `_own`, and the destructor leaves the outer pass's flag alone.
    FrameOrder(const UiSystem& ui, KeptOrder& kept)
        : _kept(kept.InUse ? nullptr : &kept)
    {
        if (_kept)
            _kept->InUse = true;
        ui.FillDrawingOrder(Canvases());
    }
    ~FrameOrder()
    {
        if (_kept)
            _kept->InUse = false;
    }
    FrameOrder(const FrameOrder&) = delete;
    FrameOrder& operator=(const FrameOrder&) = delete;

    std::vector<Handle<Canvas>>& Canvases() { return _kept ? _kept->Canvases : _own; }

private:
    KeptOrder* _kept;
    std::vector<Handle<Canvas>> _own;
};

std::vector<Handle<Canvas>> UiSystem::DrawingOrder() const
{
    std::vector<Handle<Canvas>> order;
    FillDrawingOrder(order);
    return order;
}

void UiSystem::FillDrawingOrder(std::vector<Handle<Canvas>>& order) const
{
    // Clearing keeps the vector's capacity, so a list reused from frame to frame seldom allocates.
    order.clear();
    for (const auto& canvas : _canvases)
        if (canvas && canvas->IsActiveAndEnabled() && canvas->SortsOnItsOwn())
            order.push_back(canvas);
    // Openings are unique, so the order is total.
    std::sort(order.begin(), order.end(), [](const Handle<Canvas>& a, const Handle<Canvas>& b) {
        // Sorting order decides first, then opening: the pairs (0, 3), (5, 2) and (0, 1) come out
        // as (0, 1), (0, 3), (5, 2), so of two equal canvases the later opened is drawn on top.
        if (a->SortingOrder() != b->SortingOrder())
            return a->SortingOrder() < b->SortingOrder();
        return a->Opening() < b->Opening();
    });
}

std::vector<UiHit> UiSystem::RaycastAll(Vector2 canvasPoint) const
{
    std::vector<UiHit> hits;
    RaycastAll(canvasPoint, hits);
    return hits;
}

void UiSystem::RaycastAll(Vector2 canvasPoint, std::vector<UiHit>& hits) const
{
    hits.clear();
    FillDrawingOrder(_raycastOrder);
    for (const auto& canvas : _raycastOrder)
    {
        auto& root = canvas->Owner();
        // The last argument is ignored here, so a mask graphic that is not shown can still be hit.
        auto visit = [&](Graphic& graphic, const WalkState& state, bool) {
            // A point outside the clip misses even if the graphic itself reaches that far.
            if (!state.BlocksInput || (state.Clip && !state.Clip->Contains(canvasPoint)))
                return;
            if (graphic.HitTest(graphic.ElementRect().WorldToLocal(canvasPoint)))
                hits.push_back({Handle<Graphic>(&graphic), graphic.OwnerHandle(), canvas});
        };
        Walk(root, root, StateAbove(root), visit);
    }
    // Gathered in drawing order, so reversing puts the topmost graphic first.
    std::reverse(hits.begin(), hits.end());
}

std::vector<UiDrawnGraphic> UiSystem::DrawnGraphics() const
{
    std::vector<UiDrawnGraphic> drawn;
    for (const auto& canvas : DrawingOrder())
    {
        auto& root = canvas->Owner();
        auto visit = [&](Graphic& graphic, const WalkState& state, bool isHiddenMaskGraphic) {
            // Graphics at zero alpha are still listed; only hidden mask graphics are dropped.
            if (!isHiddenMaskGraphic)
                drawn.push_back({Handle<Graphic>(&graphic), canvas, state.Alpha, state.Clip});
        };
        Walk(root, root, StateAbove(root), visit);
    }
    return drawn;
}

void UiSystem::Draw(Renderer& renderer, TextRenderer* textRenderer, const RenderTarget* target)
{
    // A null argument keeps the text renderer stored earlier.
    if (textRenderer)
        _textRenderer = textRenderer;
    PassSetup pass;
    pass.Target = target;
    pass.Viewport = _frame.Viewport;
    pass.ViewToClip = _frame.CanvasToClip();
    renderer.BeginPass(pass);
    UiDrawContext context{renderer, textRenderer, *_mesh, 1.0f, _frame.Scale(), {}};
    FrameOrder order(*this, _drawOrder);
    for (const auto& canvas : order.Canvases())
        DrawTree(canvas->Owner(), context);
    renderer.EndPass();
}

void UiSystem::DrawTree(SceneObject& root, UiDrawContext& context)
{
    // Mirrors the clip last given to the renderer, so the renderer is told only of changes: three
    // graphics in a row under one mask cost one call. The call below makes the two agree at the
    // start.
    std::optional<Rect> clip;
    context.Renderer.SetClip(clip);
    auto visit = [&](Graphic& graphic, const WalkState& state, bool hidden) {
        if (hidden)
            return;
        if (state.Clip != clip)
        {
            clip = state.Clip;
            context.Renderer.SetClip(clip);
        }
        // The context is shared by the whole pass, so alpha is written anew before each graphic.
        context.Alpha = state.Alpha;
        graphic.Draw(context);
    };
    Walk(root, root, StateAbove(root), visit);
    // Leaves no clip behind for whatever is drawn next.
    if (clip)
        context.Renderer.SetClip(std::nullopt);
}

void UiSystem::ProcessInput(const InputSnapshot& input)
{
    _router->Process(input);
    // Read after the router has run, so a focus change made there decides who gets this frame's
    // text.
    auto focus = _focus.TryGet();
    if (!focus)
        return;
    if (!input.Text.empty())
        focus->OnTextInput(input.Text);
    // Looked up again before each call, because a handler may drop or move the focus while it
    // handles the one before. The composition is passed on even when empty, which lets the handler
    // see that it has ended.
    if (auto* still = _focus.TryGet(); still)
        still->OnComposition(input.Composition, input.CompositionCursor);
    for (const auto key : input.Keys)
        if (auto* still = _focus.TryGet())
            still->OnEditKey(key);
}

void UiSystem::RebuildLayouts()
{
    // Each canvas lays out only what changed under it since the frame before.
    FrameOrder order(*this, _layoutOrder);
    for (const auto& canvas : order.Canvases())
        UiLayout::Update(*canvas->Owner().GetComponent<RectTransform>());
    // World canvases are in no drawing order, so they are laid out from their own list.
    for (std::size_t i = 0; i < _worldCanvases.size(); ++i)
        if (auto canvas = _worldCanvases[i]; canvas && canvas->IsActiveAndEnabled())
            if (auto rect = canvas->Owner().GetComponent<RectTransform>())
                UiLayout::Update(*rect);
}

bool UiSystem::WasPressedThisFrame() const
{
    return _router->WasPressedThisFrame();
}

bool UiSystem::WasReleasedThisFrame() const
{
    return _router->WasReleasedThisFrame();
}

bool UiSystem::IsPressed() const
{
    return _router->IsPressed();
}

std::optional<Vector2> UiSystem::PressPositionThisFrame() const
{
    return _router->PressPositionThisFrame();
}

std::optional<Vector2> UiSystem::PointerPosition() const
{
    return _router->PointerPosition();
}

void UiSystem::SetFocus(const Handle<ITextInputHandler>& handler)
{
    // Focusing the holder again does nothing, so its text entry is not interrupted.
    if (_focus == handler)
        return;
    // The old handler hears of its loss before the new one is stored; an empty `handler` simply
    // leaves nothing focused.
    ClearFocus();
    _focus = handler;
    if (_focus && _textHost)
        _textHost->StartTextInput();
}

void UiSystem::ClearFocus(const ITextInputHandler* handler)
{
    auto* focus = _focus.TryGet();
    // With a handler given, focus is cleared only if that handler holds it, so one field closing
    // cannot take focus from another; null clears whichever holds it.
    if (!focus || (handler && handler != focus))
        return;
    // Emptied before OnFocusLost is called, so a handler that clears the focus from there finds
    // none and returns at once.
    _focus = {};
    if (_textHost)
        _textHost->StopTextInput();
    focus->OnFocusLost();
}

} // namespace Engine::Ui

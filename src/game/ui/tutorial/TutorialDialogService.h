#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/meta/tutorial/TutorialOverlays.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The panel that the dialog service shows its lines on.
class ITutorialDialogView
{
public:
    virtual ~ITutorialDialogView() = default;
    // The tap catcher was tapped.
    virtual Engine::CallbackList<void()>& Clicked() = 0;
    // Shows the speaker slot of the line's speaker, at the line's anchor.
    virtual void Bind(const TutorialDialogLine& line) = 0;
    virtual void SetBodyText(const std::string& text) = 0;
    virtual void SetVisibleCharacters(std::int32_t count) = 0;
    virtual void SetVisible(bool visible, bool dimBackground, bool blockTouches) = 0;
};

// The tutorial's speech panel: one slot per speaker (the children of its slot container, each named by
// its speaker key and holding a label named "Body"), a full-screen tap catcher and a dim.
class TutorialDialogView final : public Engine::TemplateBound<TutorialDialogView>, public ITutorialDialogView
{
public:
    static void DescribeReferences(Engine::ReferenceList<TutorialDialogView>& list);

    Engine::CallbackList<void()>& Clicked() override { return _clicked; }
    void Bind(const TutorialDialogLine& line) override;
    void SetBodyText(const std::string& text) override;
    void SetVisibleCharacters(std::int32_t count) override;
    void SetVisible(bool visible, bool dimBackground, bool blockTouches) override;

    // Whether a tap on the catcher now ends a line, for whoever plays the game by script.
    bool IsWaitingForTap() const { return _blocksTouches; }
    Engine::Handle<Engine::Ui::Button> ClickCatcher() const { return _clickCatcher; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct SpeakerSlot
    {
        std::string SpeakerKey;
        Engine::Handle<Engine::Ui::RectTransform> Container;
        Engine::Handle<Engine::Ui::Label> BodyText;
        // Shown while the line waits for a tap.
        Engine::Handle<Engine::SceneObject> NextMark;
        float TopAnchoredY = 0;
        float DefaultAnchoredY = 0;
        // The slot's own height and the places of its text and portrait in it, kept to go back to them
        // after a line at the top, where the slot is shorter.
        float DefaultHeight = 0;
        Engine::Handle<Engine::Ui::RectTransform> BodyRect;
        Engine::Vector2 DefaultBodyPosition;
        Engine::Vector2 DefaultBodySize;
        Engine::Handle<Engine::Ui::RectTransform> Portrait;
        Engine::Vector2 DefaultPortraitPosition;
        Engine::Vector2 DefaultPortraitScale{1, 1};
        // In the slot at its own height, from its bottom left: the portrait's left edge, the left edge of
        // the mark that asks for a tap, and the name plate's lower edge, which a shorter text must keep clear of.
        float PortraitLeft = 0;
        float NextLeft = 0;
        float PlateBottom = 0;
    };

    void CollectSlots();
    float TopAnchoredYOf(const SpeakerSlot& slot) const;
    void FitHeight(SpeakerSlot& slot, bool atTop) const;
    void OnCatcherClicked();

    Engine::Handle<Engine::Ui::CanvasGroup> _rootGroup;
    Engine::Handle<Engine::Ui::Image> _dimBackground;
    Engine::Handle<Engine::Ui::Button> _clickCatcher;
    Engine::Handle<Engine::SceneObject> _slots;
    Engine::Handle<Engine::Ui::RectTransform> _topPlace;

    std::vector<SpeakerSlot> _speakerSlots;
    bool _slotsCollected = false;
    Engine::Handle<Engine::Ui::Label> _activeBody;
    Engine::Handle<Engine::SceneObject> _activeNextMark;
    float _dimAlpha = 0.6f;
    bool _blocksTouches = false;
    Engine::CallbackList<void()> _clicked;
};

// Shows one tutorial line at a time, typed out character by character in real time, and waits for a
// tap after it, or leaves it on screen while the player acts. A tap while it types shows the whole line
// and locks the advance for a moment, so that a quick second tap does not skip the next.
class TutorialDialogService final : public ITutorialDialogService,
                                    public std::enable_shared_from_this<TutorialDialogService>
{
public:
    static constexpr float DefaultTypeIntervalSeconds = 0.025f;
    static constexpr float DefaultAdvanceLockSeconds = 0.3f;

    TutorialDialogService(float typeIntervalSeconds, float advanceLockSeconds);
    ~TutorialDialogService() override;

    // None is allowed; the view is dropped once its owner is gone.
    void SetView(ITutorialDialogView* view, Engine::OwnerRef viewOwner = {});
    void Dispose() { SetView(nullptr); }
    ITutorialDialogView* View() const { return _view && _viewOwner.IsAlive() ? _view : nullptr; }

    Engine::Task<> ShowLineAsync(TutorialDialogLine line) override;
    Engine::Task<> ShowLineNoAdvanceAsync(TutorialDialogLine line) override;
    void HideCurrent() override;
    Engine::Task<> ShowSequenceAsync(std::vector<TutorialDialogLine> lines);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Engine::Task<> TypeAsync(std::string text);
    void FinishTyping();
    void OnClicked();

    Engine::LifetimeToken _lifetime;
    float _typeInterval;
    float _advanceLock;
    ITutorialDialogView* _view = nullptr;
    Engine::OwnerRef _viewOwner;
    std::optional<std::string> _typing;
    std::shared_ptr<Engine::CompletionSource<>> _advance;
    bool _advanceArmed = false;
    float _advanceUnlockTime = 0;
    std::int32_t _typingSession = 0;
};

} // namespace Quellmark

/*
 * Declares a candidate cell whose owner drives it from outside: it binds an index and callbacks,
 * gives it content and awaits its animations. The cell keeps only what it needs to replay them,
 * namely its part handles, the rest position and the number of the latest icon load. Pose and
 * input are reset by Bind, so a single cell can serve one set of candidates after another.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class GlossaryLinkTextView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// One candidate of a reveal-and-pick screen: a two-sided cell that shows a card or a module face down,
// pops in, flips face up and, when picked, shrinks and flies to a target as it fades. It shows what it is
// given, reports its taps with its index and plays its animations on real time when asked.
class ArkGachaSlotView final : public Engine::TemplateBound<ArkGachaSlotView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaSlotView> Declared{"Quellmark.Ui", "ArkGachaSlotView"};
    // One half of the flip, so a full turn lasts 0.4 seconds plus any delay.
    static constexpr float FlipHalfDuration = 0.2f;
    static constexpr float HiddenScale = 0.7f;
    static constexpr float BackFlipYAngle = 90;
    // Both edge angles give zero width, so the front can start at -90 where the back stopped at
    // 90.
    static constexpr float FrontFlipStartYAngle = -90;
    // The cell does not read this itself; PlaySelectToTargetAsync takes its duration from the
    // caller.
    static constexpr float SelectMoveDuration = 0.3f;
    static constexpr float SelectedScale = 0.2f;

    static void DescribeReferences(Engine::ReferenceList<ArkGachaSlotView>& list);

    ArkGachaSlotView() = default;
    ArkGachaSlotView(const ArkGachaSlotView& other);

    std::int32_t SlotIndex() const { return _slotIndex; }

    void Bind(std::int32_t slotIndex, Engine::Callback<void(std::int32_t)> onClicked);
    // An empty callback hides the detail button.
    void BindInfo(Engine::Callback<void(std::int32_t)> onInfoClicked);
    void ResetToFaceDown();
    // A null contextTerms means that no extra terms are given, and is treated as an empty list.
    void SetCardContent(std::string iconAddress, std::string displayName, std::string description,
                        const std::vector<GlossaryRuntimeTerm>* contextTerms, ArkCardType cardType, std::int32_t rank);
    void SetModuleContent(std::string iconAddress, std::string displayName, std::string description);
    // Returns at once, without waiting out the delay, when the canvas group or the rect is absent.
    Engine::Task<> PlayAppearAsync(float delay);
    // Does nothing unless both sides are present.
    Engine::Task<> FlipOpenAsync(float delay);
    Engine::Task<> PlaySelectToTargetAsync(Engine::Handle<Engine::Ui::RectTransform> target, float duration);
    void RestoreFromSelect();
    void SetInteractable(bool interactable);
    void SetAnchoredPosition(Engine::Vector2 anchoredPosition);

    bool IsFaceUp() const;
    bool IsInteractable() const;
    const Engine::Handle<Engine::Ui::Label>& NameText() const { return _nameText; }
    const Engine::Handle<Engine::Ui::Button>& InfoButton() const { return _infoButton; }
    const Engine::Handle<Engine::Ui::Button>& PickButton() const { return _button; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnPickClicked();
    void OnInfoClicked();
    void LoadIcon(std::string address);
    void SetDescription(std::string description, const std::vector<GlossaryRuntimeTerm>* contextTerms);
    static void SetYAngle(const Engine::Handle<Engine::SceneObject>& side, float degrees);
    Engine::Task<> TurnAsync(Engine::Handle<Engine::SceneObject> side, float from, float to, bool easeIn);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descText;
    // When the template leaves this empty, Awake looks for it on the description label's object.
    Engine::Handle<GlossaryLinkTextView> _descGlossary;
    Engine::Handle<Engine::Ui::Label> _rankText;
    Engine::Handle<Engine::SceneObject> _backSide;
    Engine::Handle<Engine::SceneObject> _frontSide;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Button> _infoButton;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::SceneObject> _moduleFrame;
    Engine::Handle<Engine::SceneObject> _cardFrame;
    Engine::Handle<Engine::SceneObject> _normalCardFrame;
    Engine::Handle<Engine::SceneObject> _chainCardFrame;
    Engine::Handle<Engine::SceneObject> _promotionCardFrame;
    // Kept per cell and carried over by the copy constructor, unlike the shared constants above.
    float _fadeInDuration = 0.25f;
    float _scaleInDuration = 0.25f;
    Engine::Callback<void(std::int32_t)> _onClicked;
    Engine::Callback<void(std::int32_t)> _onInfoClicked;
    // Found on the cell's own object, either in Awake or by an earlier SetAnchoredPosition.
    Engine::Handle<Engine::Ui::RectTransform> _rect;
    // Raised by each icon request; a finished load is shown only if it still holds the latest
    // number.
    std::int32_t _iconLoadGeneration = 0;
    std::shared_ptr<SpriteHandleScope> _sprites;
    // Where resets and restores put the cell. Awake, SetAnchoredPosition and the start of a pick
    // flight write it.
    Engine::Vector2 _restAnchoredPosition;
    // Stays -1 until Bind gives the cell its place.
    std::int32_t _slotIndex = -1;
};

} // namespace Quellmark::Ui

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class GlossaryLinkTextView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// One Ark card cell of the unit edit popup, in a rank row or in the card inventory: the card's
// picture, name, rank and description in the look of its kind, and the overlays of a locked slot, a
// placed card, a card that cannot go in, and the slot the next card goes to.
class ArkCardSlotView final : public Engine::TemplateBound<ArkCardSlotView>
{
public:
    static constexpr std::int32_t CountBadgeThreshold = 2;

    static void DescribeReferences(Engine::ReferenceList<ArkCardSlotView>& list);

    // A tap on the cell calls `onClicked(callbackArgument)`.
    void Bind(std::int32_t callbackArgument, Engine::Callback<void(std::int32_t)> onClicked);
    // A tap on the info button calls `onInfoClicked(CardId())` while the cell holds a card.
    void BindInfo(Engine::Callback<void(std::int32_t)> onInfoClicked);
    void SetCard(std::int32_t cardId, ArkCardType cardType, std::int32_t cardRank, std::string cardName,
                 std::string description, std::vector<GlossaryRuntimeTerm> contextTerms, std::string iconAddress);
    void SetEmpty();
    void SetState(bool locked, bool equipped, bool available, std::string unavailableReason);
    void SetCount(std::int32_t count);
    void SetNextEquipHighlight(bool show);

    std::int32_t CallbackArgument() const { return _callbackArgument; }
    std::int32_t CardId() const { return _cardId; }
    bool HasCard() const { return _cardId != 0; }
    bool IsLocked() const { return _locked; }
    bool IsAvailable() const { return _available; }
    const std::string& UnavailableReason() const { return _unavailableReason; }
    bool IsNextEquipHighlighted() const;
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    const Engine::Handle<Engine::Ui::Button>& InfoButton() const { return _infoButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void OnInfoClicked();
    void ShowVisual(ArkCardType cardType);
    GlossaryLinkTextView* Glossary();
    Engine::Task<> LoadIconAsync(std::string address, std::int32_t generation);

    Engine::Handle<Engine::Ui::Image> _cardIconImage;
    Engine::Handle<Engine::Ui::Label> _cardNameText;
    Engine::Handle<Engine::Ui::Label> _cardDescriptionText;
    Engine::Handle<GlossaryLinkTextView> _cardDescriptionGlossary;
    Engine::Handle<Engine::Ui::Label> _cardRankText;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    Engine::Handle<Engine::SceneObject> _equippedOverlay;
    Engine::Handle<Engine::SceneObject> _unavailableOverlay;
    Engine::Handle<Engine::Ui::Label> _unavailableText;
    Engine::Handle<Engine::SceneObject> _nextEquipOverlay;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Button> _infoButton;
    Engine::Handle<Engine::SceneObject> _normalCardVisual;
    Engine::Handle<Engine::SceneObject> _chainCardVisual;
    Engine::Handle<Engine::SceneObject> _promotionCardVisual;
    Engine::Handle<Engine::SceneObject> _countBadge;
    Engine::Handle<Engine::Ui::Label> _countText;
    Engine::Callback<void(std::int32_t)> _onClicked;
    Engine::Callback<void(std::int32_t)> _onInfoClicked;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _iconLoadGeneration = 0;
    bool _locked = false;
    bool _available = true;
    std::string _unavailableReason;
    std::int32_t _callbackArgument = -1;
    std::int32_t _cardId = 0;
};

} // namespace Quellmark::Ui

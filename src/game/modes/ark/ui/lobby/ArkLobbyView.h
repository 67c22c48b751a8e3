#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/modes/ark/ui/lobby/ArkStagePicture.h"

#include "engine/core/Vector2.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Animator;
class SceneObject;
class Texture;
} // namespace Engine
namespace Engine::Ui {
class Button;
class RawImage;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class ArkLobbyDeckPresenter;

class ArkIntroPanelView;
class ArkLobbyPanelView;
class ArkSeasonResultPanelView;

// The Ark lobby screen's frame: the three panels of which at most one shows (the season intro, the
// previous season's result, the lobby panel with the deck and the stage), the decorative battle stage
// shown with the lobby panel, the picture of the intro stage, the intro animation with its skip button,
// and the loading cover over them all. Each setter skips what the template leaves out.
class ArkLobbyView final : public Engine::TemplateBound<ArkLobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyView> Declared{"Quellmark.Ui", "ArkLobbyView"};
    static void DescribeReferences(Engine::ReferenceList<ArkLobbyView>& list);

    const Engine::Handle<ArkLobbyPanelView>& PanelView() const { return _lobbyPanelView; }
    const Engine::Handle<ArkIntroPanelView>& IntroPanelView() const { return _introPanelView; }
    const Engine::Handle<ArkSeasonResultPanelView>& ResultPanelView() const { return _resultPanelView; }
    const Engine::Handle<Engine::Animator>& IntroAnimator() const { return _introAnimator; }
    const Engine::Handle<Engine::Ui::Button>& SkipButton() const { return _skipButton; }
    const Engine::Handle<Engine::Ui::RawImage>& ArkStageRawImage() const { return _arkStageRawImage; }

    // The deck's part on the lobby panel; empty without one.
    Engine::Handle<ArkLobbyDeckPresenter> DeckPanel() const;
    // The deck's edit mode keeps the decorative battle stage in view: it leaves its place between the
    // stage panel and the deck for the room the panel's other parts leave above the risen deck.
    void SetDeckEditMode(bool editing);
    const Engine::Handle<Engine::SceneObject>& BattleStageSlot() const { return _battleStageSlot; }

    void SetLoading(bool on);
    void SetPanelActive(bool active);
    void SetIntroActive(bool active);
    void SetResultActive(bool active);
    void SetSkipButtonActive(bool active);
    // The image is on exactly while it has a texture.
    void SetArkStageTexture(std::shared_ptr<Engine::Texture> texture);
    // The decorative battle's picture, its middle band cut to the battle stage's shape, moved up or down
    // so far as it takes to show the whole of `kept` (the bunker's range ring); on exactly while it has a
    // texture.
    void SetBattleStageTexture(std::shared_ptr<Engine::Texture> texture,
                               std::optional<ArkStagePicture::Band> kept = std::nullopt);
    bool IsBattleStageShown() const;
    bool IsPanelShown() const;
    bool IsIntroShown() const;
    bool IsAnyPanelShown() const;

private:
    Engine::Handle<ArkLobbyPanelView> _lobbyPanelView;
    Engine::Handle<Engine::SceneObject> _loadingPanel;
    Engine::Handle<ArkIntroPanelView> _introPanelView;
    Engine::Handle<ArkSeasonResultPanelView> _resultPanelView;
    Engine::Handle<Engine::Animator> _introAnimator;
    Engine::Handle<Engine::Ui::Button> _skipButton;
    Engine::Handle<Engine::Ui::RawImage> _arkStageRawImage;
    Engine::Handle<Engine::SceneObject> _battleStageSlot;
    Engine::Handle<Engine::Ui::RawImage> _battleStageImage;
    Engine::Handle<Engine::Ui::RectTransform> _battleStageEditFrame;
    struct SlotPlace
    {
        Engine::Vector2 AnchorMin;
        Engine::Vector2 AnchorMax;
        Engine::Vector2 Pivot;
        Engine::Vector2 AnchoredPosition;
        Engine::Vector2 SizeDelta;
    };
    // The slot's own place in the layout, taken the first time the slot moves.
    std::optional<SlotPlace> _battleStageHome;
    std::optional<ArkStagePicture::Band> _battleStageKept;

    void PlaceBattleStage(bool editing);
    void FitBattleStagePicture();
};

} // namespace Quellmark::Ui

#include "game/modes/ark/ui/lobby/ArkLobbyView.h"

#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>

namespace Quellmark::Ui {

void ArkLobbyView::DescribeReferences(Engine::ReferenceList<ArkLobbyView>& list)
{
    list.Optional("lobbyPanelView", &ArkLobbyView::_lobbyPanelView);
    list.Optional("loadingPanel", &ArkLobbyView::_loadingPanel);
    list.Optional("introPanelView", &ArkLobbyView::_introPanelView);
    list.Optional("resultPanelView", &ArkLobbyView::_resultPanelView);
    list.Optional("introAnimator", &ArkLobbyView::_introAnimator);
    list.Optional("skipButton", &ArkLobbyView::_skipButton);
    list.Optional("arkStageRawImage", &ArkLobbyView::_arkStageRawImage);
    list.Optional("battleStageSlot", &ArkLobbyView::_battleStageSlot);
    list.Optional("battleStageImage", &ArkLobbyView::_battleStageImage);
    list.Optional("battleStageEditFrame", &ArkLobbyView::_battleStageEditFrame);
}

void ArkLobbyView::SetLoading(bool on)
{
    SetPartActive(_loadingPanel, on);
}

Engine::Handle<ArkLobbyDeckPresenter> ArkLobbyView::DeckPanel() const
{
    if (!_lobbyPanelView || !_lobbyPanelView->DeckView())
        return {};
    return _lobbyPanelView->DeckView()->Owner().GetComponent<ArkLobbyDeckPresenter>();
}

void ArkLobbyView::SetDeckEditMode(bool editing)
{
    if (_lobbyPanelView)
        _lobbyPanelView->SetEditMode(editing);
    PlaceBattleStage(editing);
    SetPartActive(_battleStageSlot, IsPanelShown());
}

// In edit mode the slot takes the edit frame's place; it goes back to its own when the mode ends. Without
// an edit frame it stays where it is.
void ArkLobbyView::PlaceBattleStage(bool editing)
{
    if (!_battleStageSlot || !_battleStageEditFrame)
        return;
    const auto slot = _battleStageSlot->GetComponent<Engine::Ui::RectTransform>();
    if (!slot)
        return;
    if (!_battleStageHome)
        _battleStageHome =
            SlotPlace{slot->AnchorMin(), slot->AnchorMax(), slot->Pivot(), slot->AnchoredPosition(), slot->SizeDelta()};
    const auto& frame = *_battleStageEditFrame;
    const SlotPlace place = editing ? SlotPlace{frame.AnchorMin(), frame.AnchorMax(), frame.Pivot(),
                                                frame.AnchoredPosition(), frame.SizeDelta()}
                                    : *_battleStageHome;
    slot->SetAnchors(place.AnchorMin, place.AnchorMax);
    slot->SetPivot(place.Pivot);
    slot->SetAnchoredPosition(place.AnchoredPosition);
    slot->SetSizeDelta(place.SizeDelta);
    FitBattleStagePicture();
}

void ArkLobbyView::SetPanelActive(bool active)
{
    if (_lobbyPanelView)
        SetPartActive(_lobbyPanelView->OwnerHandle(), active);
    SetPartActive(_battleStageSlot, active);
}

void ArkLobbyView::SetIntroActive(bool active)
{
    if (_introPanelView)
        SetPartActive(_introPanelView->OwnerHandle(), active);
}

void ArkLobbyView::SetResultActive(bool active)
{
    if (_resultPanelView)
        SetPartActive(_resultPanelView->OwnerHandle(), active);
}

void ArkLobbyView::SetSkipButtonActive(bool active)
{
    if (_skipButton)
        SetPartActive(_skipButton->OwnerHandle(), active);
}

namespace {

// A camera draws its rows from the bottom up.
void ShowPicture(const Engine::Handle<Engine::Ui::RawImage>& image, std::shared_ptr<Engine::Texture> texture)
{
    const bool shown = texture != nullptr;
    image->SetTexture(std::move(texture), true);
    if (image->IsEnabled() != shown)
        image->SetEnabled(shown);
}

} // namespace

void ArkLobbyView::SetArkStageTexture(std::shared_ptr<Engine::Texture> texture)
{
    if (_arkStageRawImage)
        ShowPicture(_arkStageRawImage, std::move(texture));
}

// The picture is square and the slot stretches with the screen's height, between the stage panel and the
// deck, or above the risen deck in edit mode: the slot shows the picture undistorted, a full height once it
// is taller than wide and a full width while it is wider than tall, and on a short slot the bunker with its
// whole range ring rather than the picture's middle.
void ArkLobbyView::SetBattleStageTexture(std::shared_ptr<Engine::Texture> texture,
                                         std::optional<ArkStagePicture::Band> kept)
{
    if (!_battleStageImage)
        return;
    _battleStageKept = kept;
    FitBattleStagePicture();
    ShowPicture(_battleStageImage, std::move(texture));
}

void ArkLobbyView::FitBattleStagePicture()
{
    if (!_battleStageImage)
        return;
    const auto rect = _battleStageImage->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    const auto size = rect->Size();
    if (size.X > 0.0f && size.Y > 0.0f)
        _battleStageImage->SetUvRect(ArkStagePicture::WindowFor(size, _battleStageKept));
}

bool ArkLobbyView::IsBattleStageShown() const
{
    return _battleStageImage && _battleStageImage->IsEnabled() && _battleStageImage->Owner().IsActiveInHierarchy();
}

bool ArkLobbyView::IsPanelShown() const
{
    return _lobbyPanelView && _lobbyPanelView->Owner().IsActiveInHierarchy();
}

bool ArkLobbyView::IsIntroShown() const
{
    return _introPanelView && _introPanelView->Owner().IsActiveInHierarchy();
}

bool ArkLobbyView::IsAnyPanelShown() const
{
    return IsPanelShown() || IsIntroShown() || (_resultPanelView && _resultPanelView->Owner().IsActiveInHierarchy());
}

} // namespace Quellmark::Ui

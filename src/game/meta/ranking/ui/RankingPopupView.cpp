/*
 * Fills the ranking popup's template with what its caller hands over and holds no ranking data of
 * its own. The reference list binds the template's parts first, and Awake then joins the three
 * board tabs into one tab bar, so the setters that touch the tabs work only after both.
 * SetRankTypeTab changes everything that depends on the board at once: the marked tab, the stage
 * strip and the two pictures. The texts, the remaining time, the reward button and the podium are
 * set separately.
 */
#include "game/meta/ranking/ui/RankingPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/ranking/ui/RankingStageTabView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ranking/RankingBoardView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

void RankingPopupView::DescribeReferences(Engine::ReferenceList<RankingPopupView>& list)
{
    list.Optional("titleText", &RankingPopupView::_titleText);
    list.Required("closeButton", &RankingPopupView::_closeButton);
    list.Optional("remainingTimeRoot", &RankingPopupView::_remainingTimeRoot);
    list.Optional("remainingTimeText", &RankingPopupView::_remainingTimeText);
    list.Required("seasonTab", &RankingPopupView::_seasonTab);
    list.Required("totalTab", &RankingPopupView::_totalTab);
    list.Required("bestTab", &RankingPopupView::_bestTab);
    list.Optional("stageTabRoot", &RankingPopupView::_stageTabRoot);
    list.Required("stageTabs", &RankingPopupView::_stageTabs);
    list.Required("topSlot1", &RankingPopupView::_topSlot1);
    list.Required("topSlot2", &RankingPopupView::_topSlot2);
    list.Required("topSlot3", &RankingPopupView::_topSlot3);
    list.Required("board", &RankingPopupView::_board);
    list.Optional("seasonRewardButtonRoot", &RankingPopupView::_seasonRewardButtonRoot);
    list.Required("seasonRewardButton", &RankingPopupView::_seasonRewardButton);
    list.Optional("topBackgroundImage", &RankingPopupView::_topBackgroundImage);
    list.Optional("topBackgroundSeasonSprite", &RankingPopupView::_topBackgroundSeasonSprite);
    list.Optional("topBackgroundTotalSprite", &RankingPopupView::_topBackgroundTotalSprite);
    list.Optional("topBackgroundBestSprite", &RankingPopupView::_topBackgroundBestSprite);
    list.Optional("titleBackgroundImage", &RankingPopupView::_titleBackgroundImage);
    list.Optional("titleBackgroundSeasonSprite", &RankingPopupView::_titleBackgroundSeasonSprite);
    list.Optional("titleBackgroundTotalSprite", &RankingPopupView::_titleBackgroundTotalSprite);
    list.Optional("titleBackgroundBestSprite", &RankingPopupView::_titleBackgroundBestSprite);
    list.Optional("scoreDescText", &RankingPopupView::_scoreDescText);
}

void RankingPopupView::Awake()
{
    // The tab bar is created here and not bound from the template, so RankTypeTabs() and
    // SetRankTypeTab have nothing to work on before Awake.
    _rankTypeTabs = Owner().AddComponent<TabBarView>();
    // The position in this list is the tab's index: season 0, total 1, best 2. SetRankTypeTab
    // casts a RankType straight to that index, so a change of order here has to match the enum.
    _rankTypeTabs->SetTabs({_seasonTab, _totalTab, _bestTab}, {});
    // A rank that the row has no picture for leaves the medal as it was on this board.
    for (const auto& row : {_topSlot1, _topSlot2, _topSlot3, _board->RowTemplate(), _board->MyRankRow()})
        if (row)
            row->SetKeepsMedalWithoutPicture(true);
}

const Engine::Handle<RankingRowView>& RankingPopupView::TopSlot(std::size_t index) const
{
    // Index 0 and 1 pick their own slot, and anything from 2 up gives the third, so an index out
    // of range gets a real slot and no error.
    switch (index)
    {
    case 0: return _topSlot1;
    case 1: return _topSlot2;
    default: return _topSlot3;
    }
}

void RankingPopupView::SetTitle(std::string text)
{
    SetPlainText(_titleText, std::move(text));
}

void RankingPopupView::SetRemainingTime(std::string text)
{
    SetPlainText(_remainingTimeText, std::move(text));
}

void RankingPopupView::SetRemainingTimeVisible(bool visible)
{
    SetPartActive(_remainingTimeRoot, visible);
}

void RankingPopupView::SetRankTypeTab(RankType type)
{
    _rankTypeTabs->Select(static_cast<int>(type));
    // The best board has no stages to choose from, so the strip is hidden there. The root is
    // switched when the template has one, otherwise the strip's own object.
    SetPartActive(_stageTabRoot ? _stageTabRoot : _stageTabs->OwnerHandle(), type != RankType::Best);
    // A look that lacks its picture changes nothing, so the band or backdrop then keeps wearing
    // the look of the board shown before.
    switch (type)
    {
    case RankType::Season:
        ShowSprite(_topBackgroundImage, _topBackgroundSeasonSprite);
        ShowSprite(_titleBackgroundImage, _titleBackgroundSeasonSprite);
        break;
    case RankType::Total:
        ShowSprite(_topBackgroundImage, _topBackgroundTotalSprite);
        ShowSprite(_titleBackgroundImage, _titleBackgroundTotalSprite);
        break;
    case RankType::Best:
        ShowSprite(_topBackgroundImage, _topBackgroundBestSprite);
        ShowSprite(_titleBackgroundImage, _titleBackgroundBestSprite);
        break;
    default: break;
    }
}

// Only with both and a picture in the look: anything missing leaves the image as it stands.
void RankingPopupView::ShowSprite(const Engine::Handle<Engine::Ui::Image>& image,
                                  const Engine::Handle<Engine::Ui::Image>& look)
{
    if (image && look && look->Sprite())
        image->SetSprite(look->Sprite());
}

void RankingPopupView::SetScoreDescription(std::string text)
{
    SetPlainText(_scoreDescText, std::move(text));
}

void RankingPopupView::SetSeasonRewardVisible(bool visible)
{
    // Like the stage strip, the button's own object is switched when the template gives it no
    // root.
    SetPartActive(_seasonRewardButtonRoot ? _seasonRewardButtonRoot : _seasonRewardButton->OwnerHandle(), visible);
}

void RankingPopupView::SetTopSlot(std::size_t index, const std::optional<RankingRowData>& row)
{
    const auto& slot = TopSlot(index);
    if (!slot)
        return;
    // An empty place is bound with its rank, which counts from 1: index 2 passes 3.
    if (row)
        slot->Bind(*row);
    else
        slot->BindEmpty(static_cast<std::int32_t>(index + 1));
}

} // namespace Quellmark::Ui

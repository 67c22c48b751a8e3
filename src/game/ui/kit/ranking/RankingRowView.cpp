/*
 * Paints one line of a ranking as a player, an empty place or a header of a rank range. Rows are
 * reused, so Bind sets each part anew instead of relying on what was shown before. Icon and frame
 * load in the background under a shared counter, and a result is dropped when the counter has
 * moved on. ReadDefaults must run before the first picture is replaced, which is why the methods
 * that touch the profile pictures call it first.
 */
#include "game/ui/kit/ranking/RankingRowView.h"
#include "game/ui/kit/names/MembershipNameComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/ranking/RankingSkinView.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RankingRowView> registrar{"RankingRowView"};

void SetLabelActive(const Engine::Handle<Engine::Ui::Label>& label, bool active)
{
    if (label)
        SetPartActive(label->OwnerHandle(), active);
}

} // namespace

void RankingRowView::DescribeReferences(Engine::ReferenceList<RankingRowView>& list)
{
    DescribeRowReferences(list);
}

// Runs its body once. Read any later, the stored defaults could be the pictures of a previous
// player.
void RankingRowView::ReadDefaults()
{
    if (_defaultsRead)
        return;
    _defaultsRead = true;
    // The template's own pictures stand for a player without an icon or frame.
    if (_profileIconImage)
        _defaultProfileIcon = _profileIconImage->Sprite();
    if (_profileFrameImage)
        _defaultProfileFrame = _profileFrameImage->Sprite();
    // A nickname is player text, so markup in it is shown as plain characters.
    if (_nameText)
        _nameText->SetRichText(false);
}

// Taken on first need; an empty result is not remembered as final, so the next call tries again.
const std::vector<std::shared_ptr<Engine::Sprite>>& RankingRowView::RankSprites()
{
    if (_rankSprites.empty() && _rankSpriteList)
        _rankSprites = SampleSprites::Take(_rankSpriteList);
    return _rankSprites;
}

void RankingRowView::Bind(const RankingRowData& data)
{
    SetHeaderFace(false);
    SetPartActive(_emptySlotHidden, true);
    SetRank(data.Rank);
    SetName(data.NickName, data.MembershipType);
    SetScore(data.ScoreText);
    SetColumns(data.Columns);
    SetTier(data.Tier);
    SetProfile(data.ProfileIconAddress, data.ProfileFrameAddress);
    SetMine(data.IsMine);
    if (_skinView)
        _skinView->ShowSkin(data.BodySkinId, data.WeaponSkinId);
}

// Shows a place that nobody holds: the rank stays, while name, score, columns, badge and profile
// pictures are cleared.
void RankingRowView::BindEmpty(std::int32_t rank)
{
    SetHeaderFace(false);
    SetPartActive(_emptySlotHidden, false);
    SetRank(rank);
    SetName({});
    SetScore({});
    SetColumns({});
    SetTier(std::nullopt);
    ClearProfile();
    SetMine(false);
}

// Leaves the texts of the player face as they are, since that face is hidden and the next Bind or
// BindEmpty rewrites them.
void RankingRowView::BindHeader(std::string rangeText, std::string conditionText)
{
    SetHeaderFace(true);
    SetPlainText(_headerRangeText, std::move(rangeText));
    // Asked before the text is moved out on the next line.
    SetLabelActive(_headerConditionText, !conditionText.empty());
    SetPlainText(_headerConditionText, std::move(conditionText));
    SetMine(false);
}

void RankingRowView::SetHeaderFace(bool isHeader)
{
    _isHeader = isHeader;
    SetPartActive(_rowFace, !isHeader);
    SetPartActive(_headerFace, isHeader);
}

// A medal replaces the number. Rank 2 hides the label and takes sprite 1; rank 10 shows "10" with
// sprite 3; rank 0 or less shows "-" with sprite 3.
void RankingRowView::SetRank(std::int32_t rank)
{
    const bool top = rank >= 1 && rank <= TopMedalRank;
    SetLabelActive(_rankText, !top);
    if (!top)
        SetPlainText(_rankText, rank < 1 ? "-" : std::to_string(rank));
    if (!_rankIconImage)
        return;
    // Places 1 to 3 wear their medal; every other rank the plain plate, the fourth sprite.
    const auto& sprites = RankSprites();
    const std::size_t index = top ? static_cast<std::size_t>(rank - 1) : static_cast<std::size_t>(TopMedalRank);
    const bool shown = index < sprites.size() && sprites[index];
    // Such a row keeps the picture and visibility the image already has when no sprite fits.
    if (!shown && _keepsMedalWithoutPicture)
        return;
    SetPartActive(_rankIconImage->OwnerHandle(), shown);
    if (shown)
        _rankIconImage->SetSprite(sprites[index]);
}

void RankingRowView::SetName(std::string nickName, std::int32_t membershipType)
{
    // Comes first so that rich text is off before the name is written.
    ReadDefaults();
    SetPlainText(_nameText, std::move(nickName));
    if (_nameText)
        MembershipNameComponent::On(_nameText)->Initialize(membershipType);
}

void RankingRowView::SetScore(std::string scoreText)
{
    SetPlainText(_scoreText, std::move(scoreText));
}

// Matches texts to labels by position. Two texts on three labels fill the first two and hide and
// empty the third; texts beyond the last label are dropped.
void RankingRowView::SetColumns(const std::vector<std::string>& columns)
{
    if (!_columns)
        return;
    std::size_t next = 0;
    for (auto& label : _columns->GetComponentsInChildren<Engine::Ui::Label>(true))
    {
        const bool shown = next < columns.size();
        SetLabelActive(label, shown);
        SetPlainText(label, shown ? columns[next] : std::string());
        ++next;
    }
}

void RankingRowView::SetMine(bool isMine)
{
    SetPartActive(_myRankHighlight, isMine);
}

// No tier becomes None, which hides the badge.
void RankingRowView::SetTier(std::optional<HordeTier> tier)
{
    if (_tierIcon)
        _tierIcon->SetTier(tier.value_or(HordeTier::None));
}

void RankingRowView::SetProfile(std::string iconAddress, std::string frameAddress)
{
    ReadDefaults();
    // Both loads carry the same number, so the next SetProfile or ClearProfile outdates them
    // together. A load started as 5 is ignored once the counter is 6.
    const auto generation = ++_profileGeneration;
    (void)LoadIntoAsync(std::string(IconSlotKey), _profileIconImage, std::move(iconAddress), _defaultProfileIcon,
                        generation);
    (void)LoadIntoAsync(std::string(FrameSlotKey), _profileFrameImage, std::move(frameAddress), _defaultProfileFrame,
                        generation);
}

void RankingRowView::ClearProfile()
{
    ReadDefaults();
    // Outdates loads still on their way, which would otherwise put a picture back on the cleared
    // row.
    ++_profileGeneration;
    if (_sprites)
    {
        _sprites->ReleaseSlot(IconSlotKey);
        _sprites->ReleaseSlot(FrameSlotKey);
    }
    // An empty place shows no picture at all, unlike a player without addresses, who gets the
    // template's own.
    for (const auto& image : {_profileIconImage, _profileFrameImage})
        if (image)
        {
            image->SetSprite(nullptr);
            image->SetEnabled(false);
        }
}

// Parameters are taken by value because the coroutine may go on after SetProfile has returned.
Engine::Task<> RankingRowView::LoadIntoAsync(std::string slot, Engine::Handle<Engine::Ui::Image> target,
                                             std::string address, std::shared_ptr<Engine::Sprite> fallback,
                                             std::uint32_t generation)
{
    if (!target)
        co_return;
    // Without an address there is nothing to wait for: the slot is released and the template's
    // picture is set at once, or the image is disabled if there is none.
    if (address.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(slot);
        // Tested before the next line moves the fallback away.
        target->SetEnabled(fallback != nullptr);
        target->SetSprite(std::move(fallback));
        co_return;
    }
    // Taken before the wait, while the row is known to exist.
    auto life = Lifetime().Watch();
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), slot, std::move(address),
                                                      DestroyToken());
    // The lifetime is tested first, because the counter belongs to the row and must not be read
    // once the row is gone. A load without a sprite leaves the image as it was.
    if (life.expired() || !sprite || !target || generation != _profileGeneration)
        co_return;
    target->SetSprite(std::move(sprite));
    target->SetEnabled(true);
}

void RankingRowView::OnDestroy()
{
    _sprites.reset();
}

} // namespace Quellmark

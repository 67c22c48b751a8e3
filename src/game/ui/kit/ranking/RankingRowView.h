#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine

namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

enum class HordeTier : std::int32_t;
class RankingSkinView;
class SpriteHandleScope;

namespace Ui {
class HordeTierIconView;
}

// What one player's row of a ranking board shows. The texts are final: the name is what the player
// wrote, drawn as it stands; the score and the columns are already formatted by the board's owner.
struct RankingRowData
{
    // 0 or less: not ranked, shown as "-".
    std::int32_t Rank = 0;
    std::string NickName;
    std::string ScoreText;
    // The board's own columns after the score (a stage, a level, a time), in the order of the template's.
    std::vector<std::string> Columns;
    // Empty shows the template's own icon or frame.
    std::string ProfileIconAddress;
    std::string ProfileFrameAddress;
    bool IsMine = false;
    // The membership colours of the name (MembershipNameComponent's types); 0 is plain.
    std::int32_t MembershipType = 0;
    // The season tier's badge, where the row has one; none shows no badge.
    std::optional<HordeTier> Tier;
    // The skins the player wore, where the row shows the player's bunker; 0 is the plain bunker.
    std::int32_t BodySkinId = 0;
    std::int32_t WeaponSkinId = 0;
};

// One row of a ranking board, or a range header between its rows: the rank as a medal for places 1 to
// 3 and as a number on a plain plate below them, the player's profile icon in its frame, the name, the
// score and the columns that the board adds, and a highlight on the player's own row. The stage, Ark and
// Horde boards and the Lucky Minion records each put one in their template:
//
//     <Rect view="RankingRowView" height="200">
//       <Image id="rankIconImage" .../>  <Label id="rankText" .../>
//       <Group id="rankSprites" active="false"> four images: medals 1 to 3, then the plate </Group>
//       <Image id="profileFrameImage"/> <Image id="profileIconImage"/>  (their sprites are the defaults)
//       <Label id="nameText"/> <Label id="scoreText"/> <Row id="columns"> one label a column </Row>
//     </Rect>
//
// A row may also carry `rowFace` and `headerFace` with `headerRangeText` and `headerConditionText`,
// for boards that split their rows into rank ranges; a `tierIcon` (the season tier's badge) and a
// `skinView` (the player's bunker in their skins); and `emptySlotHidden`, what a row without a player
// hides. The name is drawn with markup off.
class RankingRowView : public Engine::TemplateBound<RankingRowView>
{
public:
    static constexpr std::int32_t TopMedalRank = 3;
    static constexpr std::string_view IconSlotKey = "icon";
    static constexpr std::string_view FrameSlotKey = "frame";

    static void DescribeReferences(Engine::ReferenceList<RankingRowView>& list);
    // A list's own row that is this row with parts of its own (a Lucky Minion record: the reward won,
    // the premium badge) derives from `Engine::TemplateBound<ItsRow, RankingRowView>` and lists these
    // references beside its own (its .cpp includes the types of the row's parts).
    template <typename Derived>
    static void DescribeRowReferences(Engine::ReferenceList<Derived>& list)
    {
        const auto row = [&list]<typename U>(std::string name, Engine::Handle<U> RankingRowView::* member) {
            list.Optional(std::move(name), static_cast<Engine::Handle<U> Derived::*>(member));
        };
        row("rankText", &RankingRowView::_rankText);
        row("rankIconImage", &RankingRowView::_rankIconImage);
        row("rankSprites", &RankingRowView::_rankSpriteList);
        row("nameText", &RankingRowView::_nameText);
        row("scoreText", &RankingRowView::_scoreText);
        row("columns", &RankingRowView::_columns);
        row("profileIconImage", &RankingRowView::_profileIconImage);
        row("profileFrameImage", &RankingRowView::_profileFrameImage);
        row("myRankHighlight", &RankingRowView::_myRankHighlight);
        row("rowFace", &RankingRowView::_rowFace);
        row("headerFace", &RankingRowView::_headerFace);
        row("headerRangeText", &RankingRowView::_headerRangeText);
        row("headerConditionText", &RankingRowView::_headerConditionText);
        row("tierIcon", &RankingRowView::_tierIcon);
        row("skinView", &RankingRowView::_skinView);
        row("emptySlotHidden", &RankingRowView::_emptySlotHidden);
    }

    void Bind(const RankingRowData& data);
    // A podium place or row without a player: the rank alone.
    void BindEmpty(std::int32_t rank);
    void BindHeader(std::string rangeText, std::string conditionText);

    void SetRank(std::int32_t rank);
    void SetName(std::string nickName, std::int32_t membershipType = 0);
    void SetScore(std::string scoreText);
    void SetColumns(const std::vector<std::string>& columns);
    void SetMine(bool isMine);
    void SetTier(std::optional<HordeTier> tier);
    // A rank without its picture (fewer pictures than places 1 to 3 and the plate) hides the medal,
    // or, kept, leaves the medal as it was.
    void SetKeepsMedalWithoutPicture(bool keeps) { _keepsMedalWithoutPicture = keeps; }
    // Two loads into the slots "icon" and "frame", not awaited; an empty address shows the default.
    void SetProfile(std::string iconAddress, std::string frameAddress);
    void ClearProfile();

    bool IsHeader() const { return _isHeader; }
    const Engine::Handle<Engine::Ui::Label>& RankText() const { return _rankText; }
    const Engine::Handle<Engine::Ui::Image>& RankIconImage() const { return _rankIconImage; }
    const Engine::Handle<Engine::Ui::Label>& NameText() const { return _nameText; }
    const Engine::Handle<Engine::Ui::Label>& ScoreText() const { return _scoreText; }
    const Engine::Handle<Engine::Ui::Label>& HeaderConditionText() const { return _headerConditionText; }
    const Engine::Handle<Engine::SceneObject>& MyRankHighlight() const { return _myRankHighlight; }
    const Engine::Handle<Ui::HordeTierIconView>& TierIcon() const { return _tierIcon; }
    const Engine::Handle<RankingSkinView>& SkinView() const { return _skinView; }
    const Engine::Handle<Engine::SceneObject>& EmptySlotHidden() const { return _emptySlotHidden; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& RankSprites();

protected:
    void OnDestroy() override;

private:
    void SetHeaderFace(bool isHeader);
    void ReadDefaults();
    Engine::Task<> LoadIntoAsync(std::string slot, Engine::Handle<Engine::Ui::Image> target, std::string address,
                                 std::shared_ptr<Engine::Sprite> fallback, std::uint32_t generation);

    Engine::Handle<Engine::Ui::Label> _rankText;
    Engine::Handle<Engine::Ui::Image> _rankIconImage;
    Engine::Handle<Engine::SceneObject> _rankSpriteList;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _scoreText;
    Engine::Handle<Engine::SceneObject> _columns;
    Engine::Handle<Engine::Ui::Image> _profileIconImage;
    Engine::Handle<Engine::Ui::Image> _profileFrameImage;
    Engine::Handle<Engine::SceneObject> _myRankHighlight;
    Engine::Handle<Engine::SceneObject> _rowFace;
    Engine::Handle<Engine::SceneObject> _headerFace;
    Engine::Handle<Engine::Ui::Label> _headerRangeText;
    Engine::Handle<Engine::Ui::Label> _headerConditionText;
    Engine::Handle<Ui::HordeTierIconView> _tierIcon;
    Engine::Handle<RankingSkinView> _skinView;
    Engine::Handle<Engine::SceneObject> _emptySlotHidden;

    std::vector<std::shared_ptr<Engine::Sprite>> _rankSprites;
    std::shared_ptr<Engine::Sprite> _defaultProfileIcon;
    std::shared_ptr<Engine::Sprite> _defaultProfileFrame;
    bool _defaultsRead = false;
    bool _isHeader = false;
    bool _keepsMedalWithoutPicture = false;
    // A row that a list hands on to another player drops the loads still on their way for the last one.
    std::uint32_t _profileGeneration = 0;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class CountdownView;
class PassTrackScrollView;
class PriceButtonView;
struct Price;

// The panel of one pass: its tier list, the level reached and the bar to the next tier, the season's
// countdown, one unlock button per track (the children of `trackButtons` in track order; a child
// without a price button is a track that shows none) and the claim-all button. Every part may be left
// out; each setter skips a missing one.
//
//     <Rect view="PassPopupView">  <Include id="tierList" template="lobby/passes/PassTierList"/>
//       <Label id="levelText"/> <Image id="progressFill"/> <Label id="progressText"/>
//       <Include id="seasonCountdown" template="kit/Countdown"/>
//       <Row id="trackButtons"> <Rect/> <Include template="kit/PriceButton"/> </Row>
//       <TextButton id="claimAllButton"/>  </Rect>
class PassPopupView final : public Engine::TemplateBound<PassPopupView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<PassPopupView>& list);

    const Engine::Handle<PassTrackScrollView>& TierList() const { return _tierList; }
    const Engine::Handle<Engine::Ui::Button>& ClaimAllButton() const { return _claimAllButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<CountdownView>& SeasonCountdown() const { return _seasonCountdown; }
    // The unlock button of a track; empty where the panel shows none.
    Engine::Handle<PriceButtonView> TrackUnlockButton(std::size_t trackIndex);
    std::size_t TrackUnlockButtonCount();

    // The bar at current ÷ max, none below a max of 1, and "current / max".
    void SetProgress(std::int32_t currentProgress, std::int32_t maxProgress);
    void SetLevel(std::int32_t currentLevel);
    // Counts down to the season's end, whole days as "3d 04:05:06" in every language; none hides the
    // countdown, which shows no time at zero.
    void SetSeasonEnd(std::optional<Engine::DateTime> endUtc);
    // The way to the pass's event shop, where the panel has one.
    void SetEventShopButtonShown(bool shown);
    void SetHeaderSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetBackgroundSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetTrackUnlockButtonState(std::size_t trackIndex, const Price& price);

    float ProgressShown() const;
    std::string ProgressTextShown() const;
    std::string LevelTextShown() const;

private:
    const std::vector<Engine::Handle<PriceButtonView>>& TrackButtons();

    Engine::Handle<PassTrackScrollView> _tierList;
    Engine::Handle<Engine::Ui::Image> _progressFill;
    Engine::Handle<Engine::Ui::Label> _progressText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<CountdownView> _seasonCountdown;
    Engine::Handle<Engine::Ui::Image> _headerImage;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::SceneObject> _trackButtonRow;
    Engine::Handle<Engine::Ui::Button> _claimAllButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _eventShopButton;
    std::vector<Engine::Handle<PriceButtonView>> _trackButtons;
    bool _trackButtonsFound = false;
};

} // namespace Quellmark

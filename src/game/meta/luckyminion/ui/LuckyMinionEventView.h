/*
 * Declares a view that holds handles and no state of its own. The accessors lend those handles so
 * that the presenter can bind taps and drive the larger sub-views directly, while the setters
 * cover the plain values it pushes in. DescribeReferences names the handles to the template
 * system, and until they are bound they are empty. Because any part may be left out of the
 * template, a caller has to test a handle before it reaches through it.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
// The header uses these types only as handle arguments, so declarations are enough; code that
// calls into a part includes that part's own header.
class Button;
class Label;
class Toggle;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// A caller that reaches a sub-view through its accessor needs the full header of that sub-view as
// well as this one.
class LuckyMinionBoardView;
class LuckyMinionCurrencyBarView;
class LuckyMinionGuaranteedCycleView;
class LuckyMinionNoticeTickerView;
class LuckyMinionProgressRewardListView;

// The Lucky Minion event screen's face: the board, the balances, the season's time left, the count to the
// guaranteed reward with that reward, the milestone strip, the ticker of the latest wins, the skip toggle
// and the doors to the event's popups. Each setter skips what the template leaves out.
class LuckyMinionEventView final : public Engine::TemplateBound<LuckyMinionEventView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionEventView> Declared{"Quellmark.Ui",
                                                                                      "LuckyMinionEventView"};
    // Static, because it lists pointers to members and not the parts of one instance; being a
    // member gives it access to the private handles.
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionEventView>& list);

    // The accessors return references into the view, so a caller that must outlive it should copy
    // the handle instead of keeping the reference.
    const Engine::Handle<LuckyMinionCurrencyBarView>& CurrencyBar() const { return _currencyBar; }
    const Engine::Handle<Engine::Ui::Button>& QuestButton() const { return _questButton; }
    const Engine::Handle<Engine::Ui::Button>& ShopButton() const { return _shopButton; }
    const Engine::Handle<Engine::Ui::Button>& TutorialButton() const { return _tutorialButton; }
    const Engine::Handle<Engine::Ui::Button>& ProbabilityButton() const { return _probabilityButton; }
    const Engine::Handle<Engine::Ui::Button>& RecordButton() const { return _recordButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<LuckyMinionBoardView>& Board() const { return _boardView; }
    const Engine::Handle<LuckyMinionProgressRewardListView>& ProgressList() const { return _progressListView; }
    const Engine::Handle<LuckyMinionNoticeTickerView>& NoticeTicker() const { return _noticeTickerView; }
    const Engine::Handle<CurrencyIconView>& GuaranteedIcon() const { return _guaranteedRewardIcon; }
    const Engine::Handle<LuckyMinionGuaranteedCycleView>& GuaranteedCycle() const { return _guaranteedCycleView; }
    const Engine::Handle<Engine::Ui::Button>& SelectedMinionBoxButton() const { return _selectedMinionBoxButton; }
    // For listening to the player's choice; to put a state back without being notified, use
    // SetSkipToggleWithoutNotify.
    const Engine::Handle<Engine::Ui::Toggle>& SkipAnimationToggle() const { return _skipAnimationToggle; }

    void SetTickets(std::int32_t tickets);
    // Takes finished text: formatting and localization are done by the caller.
    void SetRemainingTime(const std::string& text);
    void SetGuaranteedRemainText(const std::string& text);
    // Visibility and content are set apart, so a new reward doesn't by itself bring a hidden icon
    // back through this view.
    void SetGuaranteedIconVisible(bool visible);
    void SetGuaranteedReward(StageRewardType type, std::int32_t amount);
    void SetSkipToggleWithoutNotify(bool on);

private:
    // A new part needs three edits: a handle here, a key in DescribeReferences and an accessor or
    // a setter.
    Engine::Handle<Engine::Ui::Label> _remainingTimeText;
    Engine::Handle<LuckyMinionCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::Ui::Button> _questButton;
    Engine::Handle<Engine::Ui::Button> _shopButton;
    Engine::Handle<Engine::Ui::Button> _tutorialButton;
    Engine::Handle<Engine::Ui::Button> _probabilityButton;
    Engine::Handle<Engine::Ui::Button> _recordButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<LuckyMinionBoardView> _boardView;
    Engine::Handle<LuckyMinionProgressRewardListView> _progressListView;
    Engine::Handle<LuckyMinionNoticeTickerView> _noticeTickerView;
    Engine::Handle<Engine::Ui::Label> _guaranteedRemainText;
    Engine::Handle<CurrencyIconView> _guaranteedRewardIcon;
    Engine::Handle<LuckyMinionGuaranteedCycleView> _guaranteedCycleView;
    Engine::Handle<Engine::Ui::Button> _selectedMinionBoxButton;
    Engine::Handle<Engine::Ui::Toggle> _skipAnimationToggle;
};

} // namespace Quellmark::Ui

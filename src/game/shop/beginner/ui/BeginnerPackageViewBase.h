#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
struct BeginnerPackageRewardConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

class BeginnerPackageDayView;

// What every view of a beginner package shows: its name and description, a row per day (the children
// of `days`, day 1 first) and the one action button, with its dot, that buys, claims or counts down.
class BeginnerPackageViewBase : public Engine::Component
{
public:
    const Engine::Handle<Engine::Ui::Button>& ActionButton() const { return _actionButton; }
    const Engine::Handle<Engine::Ui::Label>& ActionLabel() const { return _actionLabel; }

    void SetTitle(std::string text);
    void SetDescription(std::string text);
    void SetActionButton(bool interactable, std::string text);
    void SetActionButtonRedDotPath(std::string path);
    // Day `dayIndex` + 1; a day the screen has no row for is skipped.
    void SetDayRewards(std::size_t dayIndex, const std::vector<BeginnerPackageRewardConfig>& rewards, bool claimed,
                       bool claimable, std::string dayLabel);
    // Rows past the package's days are hidden, and the row of days scrolls to bring day `shownDayIndex`
    // + 1 to its left edge, as far as the row goes.
    void ShowDayCount(std::size_t count, std::size_t shownDayIndex);

protected:
    // Each view lists these among its own references.
    template <typename Derived>
    static void DescribeBaseReferences(Engine::ReferenceList<Derived>& list)
    {
        using Base = BeginnerPackageViewBase;
        list.Optional("titleText", static_cast<Engine::Handle<Engine::Ui::Label> Derived::*>(&Base::_titleText));
        list.Optional("descriptionText",
                      static_cast<Engine::Handle<Engine::Ui::Label> Derived::*>(&Base::_descriptionText));
        list.Optional("actionButton", static_cast<Engine::Handle<Engine::Ui::Button> Derived::*>(&Base::_actionButton));
        list.Optional("actionText", static_cast<Engine::Handle<Engine::Ui::Label> Derived::*>(&Base::_actionLabel));
        list.Optional("actionRedDot", static_cast<Engine::Handle<RedDotView> Derived::*>(&Base::_actionRedDot));
        list.Optional("days", static_cast<Engine::Handle<Engine::SceneObject> Derived::*>(&Base::_days));
    }

private:
    const std::vector<Engine::Handle<BeginnerPackageDayView>>& DayRows();

    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Button> _actionButton;
    Engine::Handle<Engine::Ui::Label> _actionLabel;
    Engine::Handle<RedDotView> _actionRedDot;
    Engine::Handle<Engine::SceneObject> _days;
    std::vector<Engine::Handle<BeginnerPackageDayView>> _dayRows;
    bool _dayRowsFound = false;
};

// The one package that the first-purchase popup hosts, with nothing more than every package view.
class BeginnerPackageSingleView final : public Engine::TemplateBound<BeginnerPackageSingleView, BeginnerPackageViewBase>
{
public:
    static void DescribeReferences(Engine::ReferenceList<BeginnerPackageSingleView>& list);
};

} // namespace Quellmark::Ui

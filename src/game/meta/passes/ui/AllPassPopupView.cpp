#include "game/meta/passes/ui/AllPassPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/meta/passes/ui/PassTabEntry.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <algorithm>

namespace Quellmark {

void AllPassPopupView::DescribeReferences(Engine::ReferenceList<AllPassPopupView>& list)
{
    list.Required("tabBar", &AllPassPopupView::_tabBar);
    list.Required("passTabs", &AllPassPopupView::_passTabs);
    list.Optional("closeButton", &AllPassPopupView::_closeButton);
    list.Optional("hordeCountdownText", &AllPassPopupView::_hordeCountdownText);
    list.Optional("hordeCountdown", &AllPassPopupView::_hordeCountdown);
}

void AllPassPopupView::SetHordeCountdown(const std::string& text)
{
    if (!_hordeCountdownText)
        return;
    SetPartActive(_hordeCountdown ? _hordeCountdown : _hordeCountdownText->OwnerHandle(), !text.empty());
    if (!text.empty())
        SetPlainText(_hordeCountdownText, text);
}

std::string AllPassPopupView::HordeCountdownShown() const
{
    if (!_hordeCountdownText)
        return {};
    const auto& part = _hordeCountdown ? _hordeCountdown : _hordeCountdownText->OwnerHandle();
    return part->IsActiveSelf() ? _hordeCountdownText->Text() : std::string();
}

const std::vector<std::int32_t>& AllPassPopupView::PassIds()
{
    if (!_tabsRead)
    {
        _tabsRead = true;
        for (std::size_t i = 0; i < _passTabs->ChildCount(); ++i)
            if (auto entry = _passTabs->Child(i)->GetComponent<PassTabEntry>())
                _passIds.push_back(entry->PassId());
        _panels = _tabBar->Owner().GetComponentsInChildren<PassPopupView>(true);
        for (std::size_t i = 0; i < _passIds.size(); ++i)
            if (auto button = _tabBar->ButtonAt(static_cast<int>(i)))
                button->Owner().SetId("passTab" + std::to_string(_passIds[i]));
    }
    return _passIds;
}

const std::vector<Engine::Handle<PassPopupView>>& AllPassPopupView::Panels()
{
    PassIds();
    return _panels;
}

std::size_t AllPassPopupView::TabCount()
{
    return std::min(PassIds().size(), Panels().size());
}

std::int32_t AllPassPopupView::TabPassId(std::size_t index)
{
    return index < TabCount() ? PassIds()[index] : 0;
}

Engine::Handle<PassPopupView> AllPassPopupView::TabPanel(std::size_t index)
{
    return index < TabCount() ? Panels()[index] : Engine::Handle<PassPopupView>();
}

Engine::Handle<Engine::Ui::Button> AllPassPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void AllPassPopupView::SetTabHidden(std::size_t index, bool hidden)
{
    _tabBar->SetHidden(static_cast<int>(index), hidden);
    if (auto panel = TabPanel(index); panel && hidden)
        panel->Owner().SetActive(false);
}

void AllPassPopupView::SetTabLabel(std::size_t index, const std::string& text)
{
    if (auto button = _tabBar->ButtonAt(static_cast<int>(index)))
        button->SetLabel(text);
}

void AllPassPopupView::ShowOnly(std::size_t index)
{
    _tabBar->Select(static_cast<int>(index));
}

} // namespace Quellmark

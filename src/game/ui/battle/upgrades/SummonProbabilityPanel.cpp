/*
 * Shows the chance of each grade as a percentage and keeps the labels current. The presenter reads
 * the list from the gacha service and passes it to the view by index. It reads the list again on
 * Initialize, on Show and on each upgrade message, and keeps no copy of its own. Initialize and
 * Cleanup pair the message subscription through _initialized.
 */
#include "game/ui/battle/upgrades/SummonProbabilityPanel.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/skills/IGachaService.h"
#include "game/data/messages/SkillMessages.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<SummonProbabilityPanelPresenter> registrar{"SummonProbabilityPanelPresenter"};

} // namespace

void SummonProbabilityPanelView::DescribeReferences(Engine::ReferenceList<SummonProbabilityPanelView>& list)
{
    // All labels are optional, so a layout may leave grades out; SetGradePercent skips a label
    // that is not there.
    list.Optional("commonPercentText", &SummonProbabilityPanelView::_commonPercentText);
    list.Optional("uncommonPercentText", &SummonProbabilityPanelView::_uncommonPercentText);
    list.Optional("rarePercentText", &SummonProbabilityPanelView::_rarePercentText);
    list.Optional("epicPercentText", &SummonProbabilityPanelView::_epicPercentText);
    list.Optional("legendaryPercentText", &SummonProbabilityPanelView::_legendaryPercentText);
    list.Optional("mythicPercentText", &SummonProbabilityPanelView::_mythicPercentText);
}

std::string SummonProbabilityPanelView::FormatPercent(float percent)
{
    // The value is already in percent and is not scaled: 12.5 reads "12.50%" and 0.5 reads
    // "0.50%".
    return Engine::FormatValue(percent, "F2") + "%";
}

void SummonProbabilityPanelView::SetGradePercent(std::int32_t gradeIndex, float percent)
{
    // The order of this table gives the index its meaning, from 0 for common to 5 for mythic, and
    // has to match the order of the service's list.
    const Engine::Handle<Engine::Ui::Label>* labels[GradeCount] = {&_commonPercentText,    &_uncommonPercentText,
                                                                   &_rarePercentText,      &_epicPercentText,
                                                                   &_legendaryPercentText, &_mythicPercentText};
    if (gradeIndex < 0 || gradeIndex >= GradeCount)
        return;
    if (const auto& label = *labels[gradeIndex])
        label->SetText(FormatPercent(percent));
}

void SummonProbabilityPanelView::Show()
{
    Owner().SetActive(true);
}

void SummonProbabilityPanelView::Hide()
{
    Owner().SetActive(false);
}

void SummonProbabilityPanelPresenter::Initialize()
{
    // A repeated call returns before it can subscribe a second time.
    if (_initialized)
        return;
    _gachaService = MainInstaller::Resolve<IGachaService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _messageBroker->Subscribe<SummonProbabilityUpgradeChangedMessage>(
        {this, &SummonProbabilityPanelPresenter::OnUpgradeChanged});
    _initialized = true;
    // Fills the labels at once instead of waiting for the first upgrade message.
    RefreshProbabilities();
}

void SummonProbabilityPanelPresenter::Cleanup()
{
    // Makes Cleanup harmless before Initialize, when the broker is still null, and when OnDestroy
    // repeats an earlier call.
    if (!_initialized)
        return;
    _messageBroker->Unsubscribe<SummonProbabilityUpgradeChangedMessage>(this);
    _initialized = false;
}

void SummonProbabilityPanelPresenter::OnDestroy()
{
    Cleanup();
}

void SummonProbabilityPanelPresenter::Show()
{
    // Refreshed before the panel is activated, so it does not appear with old numbers.
    RefreshProbabilities();
    View().Show();
}

void SummonProbabilityPanelPresenter::Hide()
{
    View().Hide();
}

void SummonProbabilityPanelPresenter::OnUpgradeChanged(const SummonProbabilityUpgradeChangedMessage&)
{
    RefreshProbabilities();
}

void SummonProbabilityPanelPresenter::RefreshProbabilities()
{
    auto& view = View();
    // Before Initialize there is no service: Show still opens the panel, with its labels
    // unchanged.
    if (!_gachaService)
        return;
    const auto& chances = _gachaService->GetGradeProbabilities();
    // The list may differ in length from the labels. Four chances set labels 0 to 3 and leave the
    // rest as they were; entries beyond the last grade are ignored.
    const auto count = std::min<std::size_t>(chances.size(), SummonProbabilityPanelView::GradeCount);
    for (std::size_t i = 0; i < count; ++i)
        view.SetGradePercent(static_cast<std::int32_t>(i), chances[i]);
}

} // namespace Quellmark::Ui

/*
 * Fills and places the skill detail panel. Incoming data makes the presenter look up the skill's
 * config and damage preview, format the base values and the bonuses as text, and hand them to the
 * view with the sprites. Opening takes the bottom offset and the action bar from whichever HUD is
 * up, and from then on each expand change of that bar places the panel again. The offset and the
 * bar handle are state of one opening: the first is reset on opening, the second on closing.
 */
#include "game/ui/battle/skills/SkillDetailPopup.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/skills/ISkillService.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/battle/actionbar/ActionBarPresenter.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Nothing reads this object; it exists for what its constructor does during static initialization.
const Tavrik::UiService::PresenterRegistrar<SkillDetailPopupPresenter> registrar;

} // namespace

void SkillDetailView::DescribeReferences(Engine::ReferenceList<SkillDetailView>& list)
{
    list.Required("nameText", &SkillDetailView::_nameText);
    list.Required("descriptionText", &SkillDetailView::_descriptionText);
    list.Required("damageText", &SkillDetailView::_damageText);
    list.Required("cooldownText", &SkillDetailView::_cooldownText);
    // The two bonus labels may be absent from a template, and ApplyBonusText accepts an empty
    // handle for that reason. SetData uses the required labels without a check.
    list.Optional("damageBonusText", &SkillDetailView::_damageBonusText);
    list.Optional("cooldownBonusText", &SkillDetailView::_cooldownBonusText);
    list.Required("backgroundImage", &SkillDetailView::_backgroundImage);
    list.Required("iconImage", &SkillDetailView::_iconImage);
    list.Required("panel", &SkillDetailView::_panelRect);
}

void SkillDetailView::Awake()
{
    // The glossary view sits on the description label itself, when the template gives it one.
    if (!_descriptionGlossary)
        _descriptionGlossary = _descriptionText->Owner().GetComponent<GlossaryLinkTextView>();
}

void SkillDetailView::SetData(const std::string& skillName, const std::string& description, const std::string& damage,
                              const std::string& cooldown, const std::string& damageBonusText,
                              const std::string& cooldownBonusText, std::shared_ptr<Engine::Sprite> background,
                              std::shared_ptr<Engine::Sprite> icon)
{
    _nameText->SetText(skillName);
    // The glossary handle may still be empty after Awake, so both targets are passed and the plain
    // label can take the description.
    GlossaryLinkTextView::SetTextOrFallback(_descriptionGlossary.TryGet(), _descriptionText.TryGet(), description);
    _damageText->SetText(damage);
    _cooldownText->SetText(cooldown);
    ApplyBonusText(_damageBonusText, damageBonusText);
    ApplyBonusText(_cooldownBonusText, cooldownBonusText);
    // A null sprite leaves the image untouched, so what it showed before the update stays.
    if (background)
        _backgroundImage->SetSprite(std::move(background));
    if (icon)
        _iconImage->SetSprite(std::move(icon));
}

void SkillDetailView::ApplyBonusText(const Engine::Handle<Engine::Ui::Label>& label, const std::string& text)
{
    if (!label)
        return;
    // The text is written before the label is activated, so a label that was hidden does not
    // appear with its old bonus. An empty text is not written; the label is just hidden.
    if (!text.empty())
        label->SetText(text);
    const bool shown = !text.empty();
    if (label->Owner().IsActiveSelf() != shown)
        label->Owner().SetActive(shown);
}

void SkillDetailView::SetPanelAnchoredY(float y)
{
    if (!_panelRect)
        return;
    const auto position = _panelRect->AnchoredPosition();
    // The tolerance grows with the values: near 1070 it is about 0.001, so a move to 1300 is
    // written and a rounding difference is not. When both values are 0 the relative part is 0 too,
    // and the tiny floor still lets the strict comparison below treat them as equal.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(y), std::abs(position.Y)), 8 * std::numeric_limits<float>::denorm_min());
    if (std::abs(y - position.Y) < tolerance)
        return;
    _panelRect->SetAnchoredPosition({position.X, y});
}

float SkillDetailView::PanelAnchoredY() const
{
    return _panelRect->AnchoredPosition().Y;
}

void SkillDetailView::Show()
{
    _panelRect->Owner().SetActive(true);
}

void SkillDetailView::Hide()
{
    _panelRect->Owner().SetActive(false);
}

// The grid calls this on a visible popup, so a changed count replaces the contents without opening
// it again.
void SkillDetailPopupPresenter::UpdateData(SkillDetailData data)
{
    SetData(std::move(data));
}

void SkillDetailPopupPresenter::RequestClose()
{
    Close(false);
}

void SkillDetailPopupPresenter::EnsureServicesResolved()
{
    // One pointer stands for all three services, since they are resolved together; later updates
    // skip the lookup.
    if (_configsProvider)
        return;
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _skillService = MainInstaller::Resolve<ISkillService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
}

void SkillDetailPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    const auto data = Data();
    const auto row = _configsProvider->TryGetConfig<SkillConfig>(data.SkillConfigId());
    // An id without a config row has no name or description to show, so the popup closes before
    // the view or the preview is touched.
    if (!row)
    {
        Close(false);
        return;
    }
    const auto preview = _skillService->GetDamagePreview(data.SkillId, data.StackCount);
    // With a base of 120 and a final damage of 150 the bonus text is built from 30; with equal
    // values it is empty, which hides the label.
    const std::int32_t damageBonus = preview.FinalDamage - preview.BaseDamage;
    const std::string damageBonusText =
        damageBonus >= 1 ? "+" + Engine::FormatValue(damageBonus, CurrencySpriteHelper::AmountFormat) : std::string();
    // Subtracted the other way round because a bonus shortens the cooldown: 5.0 down to 4.5 gives
    // "-0.50s". A gain of 0.004 is under the display minimum and would print as 0.00, so it counts
    // as no bonus.
    const float cooldownBonus = preview.BaseCooldown - preview.FinalCooldown;
    const std::string cooldownBonusText =
        cooldownBonus >= CooldownBonusDisplayMin ? "-" + Engine::FormatValue(cooldownBonus, "F2") + "s" : std::string();
    // The main labels carry base values, because the bonus labels beside them show the difference;
    // final values here would count the bonus twice.
    const std::string damage =
        std::string(DamageIconTag) + Engine::FormatValue(preview.BaseDamage, CurrencySpriteHelper::AmountFormat);
    const std::string cooldown = std::string(CooldownIconTag) + Engine::FormatValue(preview.BaseCooldown, "F1") + "s";
    View().SetData(_localizationService->Get(row->NameKey), _localizationService->Get(row->DescriptionKey), damage,
                   cooldown, damageBonusText, cooldownBonusText, data.BackgroundSprite, data.IconSprite);
}

void SkillDetailPopupPresenter::OnOpened()
{
    View().Show();
    // Neither HUD below is certain to supply an offset, so the value of an earlier opening must
    // not remain.
    _bottomSafeAreaOffsetY = 0;
    const auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    if (ui->IsVisible<HudPresenter>())
        if (auto hud = ui->GetUi<HudPresenter>())
        {
            _actionBarPresenter = hud->ActionBar();
            _bottomSafeAreaOffsetY = hud->BottomPanelSafeAreaOffsetY();
        }
    // Without the stage HUD, the run's mode may have a HUD of its own under the popup.
    if (!ui->IsVisible<HudPresenter>())
        if (auto modes = MainInstaller::ResolveOrNull<Contracts::IRunModes>())
            if (const auto offset = modes->Current().HudBottomPanelOffsetY())
                _bottomSafeAreaOffsetY = *offset;
    if (_actionBarPresenter)
        Listen(_actionBarPresenter, &ActionBarPresenter::OnExpandChanged,
               {this, &SkillDetailPopupPresenter::OnActionBarExpandChanged});
    ApplyPanelY();
}

void SkillDetailPopupPresenter::OnClosed()
{
    // OnOpened sets this handle only when it finds a visible HUD, so without the reset a later
    // opening could still add the height of an old bar.
    _actionBarPresenter = {};
    View().Hide();
}

// The flag is ignored because ApplyPanelY reads the bar's current height, which covers both
// opening and closing.
void SkillDetailPopupPresenter::OnActionBarExpandChanged(bool)
{
    ApplyPanelY();
}

void SkillDetailPopupPresenter::ApplyPanelY()
{
    // An expanded height of 300 and an offset of 40 put the panel at 1070 + 300 + 40 = 1410; with
    // no bar and no offset it stays at 1070.
    const float panel = _actionBarPresenter ? _actionBarPresenter->ExpandedPanelHeight() : 0.0f;
    View().SetPanelAnchoredY(PanelDefaultY + panel + _bottomSafeAreaOffsetY);
}

} // namespace Quellmark::Ui

/*
 * Fills one row of a unit's level list and turns a tap on the row or its skill button into a
 * request for the skill's detail. Bind stores the request and the detail that HandleClick reads
 * later, so a tap before the first Bind does nothing. The icon comes from a shared sprite scope:
 * it is set at once if the scope holds it, otherwise LoadIconAsync brings it in after Bind has
 * returned. The template references are optional, so code that dereferences a part tests it first.
 */
#include "game/ui/lobby/units/UnitLevelEffectRowView.h"

#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<UnitLevelEffectRowView> registrar{"UnitLevelEffectRowView"};

} // namespace

void UnitLevelEffectRowView::DescribeReferences(Engine::ReferenceList<UnitLevelEffectRowView>& list)
{
    list.Optional("levelText", &UnitLevelEffectRowView::_levelText);
    list.Optional("descriptionText", &UnitLevelEffectRowView::_descriptionText);
    list.Optional("lockOverlay", &UnitLevelEffectRowView::_lockOverlay);
    list.Optional("skillUnlockBadge", &UnitLevelEffectRowView::_skillUnlockBadge);
    list.Optional("skillButton", &UnitLevelEffectRowView::_skillButton);
    list.Optional("skillIcon", &UnitLevelEffectRowView::_skillIcon);
    list.Optional("skillFrame", &UnitLevelEffectRowView::_skillFrame);
    list.Optional("level12Frame", &UnitLevelEffectRowView::_level12Frame);
    list.Optional("rowButton", &UnitLevelEffectRowView::_rowButton);
}

void UnitLevelEffectRowView::Awake()
{
    // Both buttons get their handler once per row, even if Awake runs again.
    if (_listening)
        return;
    _listening = true;
    ButtonBinding::Bind(_skillButton, {this, &UnitLevelEffectRowView::HandleClick});
    ButtonBinding::Bind(_rowButton, {this, &UnitLevelEffectRowView::HandleClick});
}

void UnitLevelEffectRowView::Bind(const LevelEffectRowData& row, SubSkillDetailRequest request,
                                  std::shared_ptr<SpriteHandleScope> sharedSprites)
{
    SetPlainText(_levelText, "Lv." + std::to_string(row.Level));
    if (_descriptionText)
        _descriptionText->SetText(row.Description);
    SetPartActive(_lockOverlay, row.IsLocked);
    SetPartActive(_skillUnlockBadge, row.IsSkillUnlock);

    _request = std::move(request);
    _hasDetail = row.HasDetail;
    // The tap's screen position is not known yet; HandleClick fills it in.
    _detail = {row.SkillName, row.SkillDescription, {}, ESubSkillPopupPlacement::Left};

    if (_skillButton)
        _skillButton->Owner().SetActive(row.HasDetail);
    // Level 11 keeps the row's own frame, while 12 and above borrow the sprite of the hidden
    // image.
    if (row.Level >= MaxSubSkillUnlockLevel && _level12Frame && _level12Frame->Sprite() && _skillFrame)
        _skillFrame->SetSprite(_level12Frame->Sprite());

    if (!row.HasDetail || row.SkillIconAddress.empty() || !_skillIcon || !sharedSprites)
        return;
    // A sprite already held is shown in the same call, so the icon does not blink off while a load
    // runs.
    if (auto held = sharedSprites->TryGet(row.SkillIconAddress))
    {
        _skillIcon->SetSprite(std::move(held));
        _skillIcon->SetEnabled(true);
        return;
    }
    // Hidden during the load, so a row bound again does not show its earlier icon beside the new
    // text.
    _skillIcon->SetEnabled(false);
    (void)LoadIconAsync(std::move(sharedSprites), row.SkillIconAddress);
}

// The scope and the address are taken by value: they live in the coroutine's frame and outlast the
// caller's row data.
Engine::Task<> UnitLevelEffectRowView::LoadIconAsync(std::shared_ptr<SpriteHandleScope> sprites, std::string address)
{
    std::shared_ptr<Engine::Sprite> sprite;
    try
    {
        sprite = co_await sprites->LoadAsync(std::move(address), DestroyToken());
    }
    catch (const Engine::CancelledError&)
    {
        // Destroying the row cancels the load through DestroyToken, which is an ordinary end and
        // not an error.
        co_return;
    }
    // The row or its icon may have gone during the wait, so both are tested again before use.
    if (!IsAlive() || !_skillIcon)
        co_return;
    _skillIcon->SetEnabled(true);
    if (sprite)
        _skillIcon->SetSprite(std::move(sprite));
}

// The middle of the skill button's left edge, in screen pixels through the canvas it lies on.
Engine::Vector2 UnitLevelEffectRowView::SkillButtonLeftMiddle() const
{
    if (!_skillButton)
        return {};
    const auto rect = _skillButton->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return {};
    // A local rect from (-40, -20), 80 wide and 40 high, gives the local point (-40, 0).
    const auto bounds = rect->LocalRect();
    return rect->LocalToScreen({bounds.X, bounds.Center().Y});
}

void UnitLevelEffectRowView::HandleClick()
{
    if (!_hasDetail)
        return;
    // Measured at the tap and not in Bind, since the row can move in between, as when its list
    // scrolls.
    _detail.AnchorScreenPosition = SkillButtonLeftMiddle();
    _detail.Placement = ESubSkillPopupPlacement::Left;
    // The receiver may have gone since Bind stored the request.
    if (_request.IsAlive())
        _request(_detail);
}

std::string UnitLevelEffectRowView::LevelText() const
{
    return _levelText ? _levelText->Text() : std::string();
}

std::string UnitLevelEffectRowView::DescriptionText() const
{
    return _descriptionText ? _descriptionText->Text() : std::string();
}

bool UnitLevelEffectRowView::IsLockShown() const
{
    // A row without an overlay part reads as not locked, whatever its data said.
    return _lockOverlay && _lockOverlay->IsActiveSelf();
}

Engine::Handle<Engine::Ui::RectTransform> UnitLevelEffectRowView::SkillButtonRect() const
{
    return _skillButton ? _skillButton->Owner().GetComponent<Engine::Ui::RectTransform>()
                        : Engine::Handle<Engine::Ui::RectTransform>{};
}

bool UnitLevelEffectRowView::IsSkillButtonShown() const
{
    return _skillButton && _skillButton->Owner().IsActiveSelf();
}

} // namespace Quellmark::Ui

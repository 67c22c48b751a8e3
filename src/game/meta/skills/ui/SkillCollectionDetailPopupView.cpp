/*
 * Puts the values of one skill's detail page into its widgets; the caller looks them up, and this
 * code settles just their format and visibility. The icon backgrounds and the two level-up button
 * faces are sprites taken from sample elements, once, by Awake or by the first setter that needs
 * them, whichever comes first. The getters at the end read the widgets themselves, not stored
 * copies, so they report what was last set there.
 */
#include "game/meta/skills/ui/SkillCollectionDetailPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>

namespace Quellmark::Ui {

void SkillCollectionDetailPopupView::DescribeReferences(Engine::ReferenceList<SkillCollectionDetailPopupView>& list)
{
    list.Optional("nameText", &SkillCollectionDetailPopupView::_nameText);
    list.Optional("levelText", &SkillCollectionDetailPopupView::_levelText);
    list.Optional("iconImage", &SkillCollectionDetailPopupView::_iconImage);
    list.Optional("iconBgImage", &SkillCollectionDetailPopupView::_iconBgImage);
    // The bound name says sprites, but the reference is the element that holds the samples;
    // TakeSamples reads the sprites out of it into _iconBgSprites.
    list.Optional("iconBgSprites", &SkillCollectionDetailPopupView::_iconBgSamples);
    list.Optional("gradeFrameImage", &SkillCollectionDetailPopupView::_gradeFrameImage);
    list.Optional("gradeNameText", &SkillCollectionDetailPopupView::_gradeNameText);
    list.Optional("materialText", &SkillCollectionDetailPopupView::_materialText);
    list.Optional("materialFill", &SkillCollectionDetailPopupView::_materialFill);
    list.Optional("materialIconImage", &SkillCollectionDetailPopupView::_materialIconImage);
    list.Optional("damageText", &SkillCollectionDetailPopupView::_damageText);
    list.Optional("cooldownStatText", &SkillCollectionDetailPopupView::_cooldownStatText);
    list.Optional("descriptionText", &SkillCollectionDetailPopupView::_descriptionText);
    list.Optional("levelUpButton", &SkillCollectionDetailPopupView::_levelUpButton);
    list.Optional("levelUpButtonImage", &SkillCollectionDetailPopupView::_levelUpButtonImage);
    list.Optional("levelUpLooks", &SkillCollectionDetailPopupView::_levelUpLooks);
    list.Optional("goldCostText", &SkillCollectionDetailPopupView::_goldCostText);
    list.Optional("maxLabel", &SkillCollectionDetailPopupView::_maxLabel);
    list.Optional("closeButton", &SkillCollectionDetailPopupView::_closeButton);
    list.Optional("enhanceSuccessEffect", &SkillCollectionDetailPopupView::_enhanceSuccessEffect);
}

void SkillCollectionDetailPopupView::Awake()
{
    TakeSamples();
}

// The popup is filled before it first wakes, so the setters take the samples on first need.
void SkillCollectionDetailPopupView::TakeSamples()
{
    // The samples are read once per view. Changes made to the sample elements afterwards are not
    // picked up.
    if (_samplesTaken)
        return;
    _samplesTaken = true;
    // With no image bound for the button, the one on the button's own object stands in. A bound
    // image takes precedence.
    if (!_levelUpButtonImage && _levelUpButton)
        _levelUpButtonImage = _levelUpButton->Owner().GetComponent<Engine::Ui::Image>();
    _iconBgSprites = SampleSprites::Take(_iconBgSamples);
    auto looks = SampleSprites::Take(_levelUpLooks);
    // The position decides the role: first enabled, second disabled. With a single sample the
    // disabled sprite stays null, and SetLevelUpState then leaves the button's current face alone.
    if (!looks.empty())
        _levelUpEnabledSprite = looks[0];
    if (looks.size() > 1)
        _levelUpDisabledSprite = looks[1];
}

// Looked up on the popup's own object at each call rather than bound as a reference. Without a
// PopupFrame there the handle comes back empty, so the caller has to test it.
Engine::Handle<Engine::Ui::Button> SkillCollectionDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

// A null sprite disables the image instead of leaving the last skill's picture on view. The old
// sprite stays assigned but hidden until a later call with a real sprite enables the image again.
void SkillCollectionDetailPopupView::SetImage(const Engine::Handle<Engine::Ui::Image>& image,
                                              std::shared_ptr<Engine::Sprite> sprite)
{
    if (!image)
        return;
    // Read before the move below, which can leave sprite null; a test made after it could hide an
    // image that has just received its sprite.
    const bool shown = sprite != nullptr;
    if (sprite)
        image->SetSprite(std::move(sprite));
    image->SetEnabled(shown);
}

void SkillCollectionDetailPopupView::SetSkillInfo(std::string name, std::string levelText, std::string description)
{
    SetPlainText(_nameText, std::move(name));
    SetPlainText(_levelText, std::move(levelText));
    if (_descriptionText)
        _descriptionText->SetText(std::move(description));
}

void SkillCollectionDetailPopupView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    SetImage(_iconImage, std::move(sprite));
}

void SkillCollectionDetailPopupView::SetIconBackground(std::int32_t gradeIndex)
{
    // This may run before Awake. Without the samples the list would be empty and any grade would
    // hide the background.
    TakeSamples();
    if (!_iconBgImage)
        return;
    // With three samples, 0 to 2 pick a background, while -1 or 3 hides it. The negative test has
    // to come before the cast to size_t, which would turn -1 into a huge index.
    if (gradeIndex < 0 || gradeIndex >= static_cast<std::int32_t>(_iconBgSprites.size()))
    {
        _iconBgImage->SetEnabled(false);
        return;
    }
    SetImage(_iconBgImage, _iconBgSprites[static_cast<std::size_t>(gradeIndex)]);
}

void SkillCollectionDetailPopupView::SetGradeFrame(std::shared_ptr<Engine::Sprite> sprite)
{
    SetImage(_gradeFrameImage, std::move(sprite));
}

void SkillCollectionDetailPopupView::SetGradeName(std::string name)
{
    SetPlainText(_gradeNameText, std::move(name));
}

// The text gives both amounts as they are, while the fill is capped: 15 owned of 10 required still
// reads as 15 against 10, but fills the bar to 1.
void SkillCollectionDetailPopupView::SetMaterialInfo(std::int32_t owned, std::int32_t required)
{
    SetPlainText(_materialText, Engine::FormatValue(owned, CurrencySpriteHelper::AmountFormat, _culture) + "/" +
                                    Engine::FormatValue(required, CurrencySpriteHelper::AmountFormat, _culture));
    // A requirement below 1 empties the bar and avoids a division by zero. Both counts become
    // floats before the division, so 3 of 10 gives 0.3 where integers would give 0.
    if (_materialFill)
        _materialFill->SetFillAmount(
            required < 1 ? 0.0f : std::min(1.0f, static_cast<float>(owned) / static_cast<float>(required)));
}

void SkillCollectionDetailPopupView::SetMaterialIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    SetImage(_materialIconImage, std::move(sprite));
}

// Styles just the bonus part, so the base figure in front of it keeps the label's own look. With
// the default size, a "+5" comes out at size 50 in BonusColorHex. The tags close in the reverse
// order of their opening.
std::string SkillCollectionDetailPopupView::BonusTag(const std::string& text) const
{
    return "<size=" + std::to_string(_bonusFontSize) + "><color=" + std::string(BonusColorHex) + ">" + text +
           "</color></size>";
}

// Each bonus follows its base figure in the same label. In the invariant culture, damage 1200 with
// bonus 150 reads "1,200 +150", and cooldown 8 with bonus 0.25 reads "8.0s -0.25s". The cooldown
// bonus is passed as a positive reduction; the minus sign is added here. A zero or negative bonus
// is left out.
void SkillCollectionDetailPopupView::SetStats(std::int32_t damage, std::int32_t damageBonus, float cooldown,
                                              float cooldownBonus)
{
    if (_damageText)
    {
        auto text = Engine::FormatValue(damage, "N0", _culture);
        if (damageBonus > 0)
            text += " " + BonusTag("+" + Engine::FormatValue(damageBonus, "N0", _culture));
        _damageText->SetText(std::move(text));
    }
    if (_cooldownStatText)
    {
        auto text = Engine::FormatValue(cooldown, "F1", _culture);
        // The small threshold keeps float residue from showing as a bonus: 0.0005 counts as none,
        // and just the unit is appended.
        if (cooldownBonus > CooldownBonusEpsilon)
            text += "s " + BonusTag("-" + Engine::FormatValue(cooldownBonus, "F2", _culture) + "s");
        else
            text += "s";
        _cooldownStatText->SetText(std::move(text));
    }
}

// There are three outcomes: a skill not owned shows neither the button nor the max label, an owned
// one at max level shows the label, and an owned one below it shows the button. canLevelUp has no
// say in visibility; it picks the button's face.
void SkillCollectionDetailPopupView::SetLevelUpState(bool canLevelUp, std::int32_t goldCost, bool isMaxLevel,
                                                     bool isOwned)
{
    if (_maxLabel)
        _maxLabel->SetActive(isMaxLevel && isOwned);
    const bool buttonShown = isOwned && !isMaxLevel;
    if (_levelUpButton)
    {
        _levelUpButton->Owner().SetActive(buttonShown);
        // The button stays interactable even when canLevelUp is false, so a tap on the disabled
        // face is still handed to whoever listens.
        if (buttonShown)
            _levelUpButton->SetInteractable(true);
    }
    // A hidden button keeps its last face and cost, so GoldCostText can still return the cost from
    // an earlier call.
    if (!buttonShown)
        return;
    TakeSamples();
    // The button draws its face through its state sprites, so the face goes there too.
    const auto& face = canLevelUp ? _levelUpEnabledSprite : _levelUpDisabledSprite;
    // All three state sprites get the same face, so the states do not differ in look. A face that
    // was not sampled is skipped rather than set as null.
    if (face && _levelUpButton)
        _levelUpButton->SetStateSprites(face, face, face);
    if (_levelUpButtonImage && face)
        _levelUpButtonImage->SetSprite(face);
    // The gold icon is a sprite tag inside the text, so GoldCostText returns that tag together
    // with the number.
    if (_goldCostText)
        _goldCostText->SetText("<sprite name=\"" + std::string(GoldSpriteName) + "\">" +
                               Engine::FormatValue(goldCost, "N0", _culture));
}

void SkillCollectionDetailPopupView::PlayEnhanceSuccessEffect()
{
    if (!_enhanceSuccessEffect)
        return;
    // Switching it off first makes the next call a real change even when the effect is still
    // active from the previous level-up, so it can start over.
    _enhanceSuccessEffect->SetActive(false);
    _enhanceSuccessEffect->SetActive(true);
}

void SkillCollectionDetailPopupView::Show()
{
    // PlayEnhanceSuccessEffect leaves the effect active, so a reopened popup would otherwise show
    // the one from last time.
    if (_enhanceSuccessEffect)
        _enhanceSuccessEffect->SetActive(false);
}

namespace {

// A missing label reads as an empty string, the same as a label without text.
std::string TextOf(const Engine::Handle<Engine::Ui::Label>& label)
{
    return label ? label->Text() : std::string();
}

} // namespace

std::string SkillCollectionDetailPopupView::LevelText() const
{
    return TextOf(_levelText);
}

std::string SkillCollectionDetailPopupView::MaterialText() const
{
    return TextOf(_materialText);
}

float SkillCollectionDetailPopupView::MaterialFill() const
{
    return _materialFill ? _materialFill->FillAmount() : 0.0f;
}

std::string SkillCollectionDetailPopupView::DamageText() const
{
    return TextOf(_damageText);
}

std::string SkillCollectionDetailPopupView::CooldownText() const
{
    return TextOf(_cooldownStatText);
}

std::string SkillCollectionDetailPopupView::GoldCostText() const
{
    return TextOf(_goldCostText);
}

// Reads the flag that SetLevelUpState sets on the button's own object. A missing button counts as
// not shown.
bool SkillCollectionDetailPopupView::IsLevelUpShown() const
{
    return _levelUpButton && _levelUpButton->Owner().IsActiveSelf();
}

bool SkillCollectionDetailPopupView::IsMaxShown() const
{
    return _maxLabel && _maxLabel->IsActiveSelf();
}

// Compares the sprite itself, not the canLevelUp that was last passed. The test for a sampled
// enabled sprite matters: without it, two null sprites would compare equal and count as the
// enabled look.
bool SkillCollectionDetailPopupView::IsLevelUpEnabledLook() const
{
    return _levelUpButtonImage && _levelUpEnabledSprite && _levelUpButtonImage->Sprite() == _levelUpEnabledSprite;
}

} // namespace Quellmark::Ui

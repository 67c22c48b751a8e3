/*
 * Fills one slot from an icon address and a name. The name is set at once, while the icon request
 * carries a check that tells whether it is still the latest one; destroying the slot gives up its
 * sprite handle.
 */
#include "game/meta/skills/gacha/ui/SkillGachaItemSlot.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillGachaItemSlot> registrar{"SkillGachaItemSlot"};

constexpr std::string_view IconSlotKey = "icon";

} // namespace

void SkillGachaItemSlot::DescribeReferences(Engine::ReferenceList<SkillGachaItemSlot>& list)
{
    list.Optional("iconImage", &SkillGachaItemSlot::_iconImage);
    list.Optional("nameText", &SkillGachaItemSlot::_nameText);
}

void SkillGachaItemSlot::Setup(std::string iconAddress, std::string name)
{
    if (_nameText)
    {
        _nameText->Owner().SetActive(!name.empty());
        if (!name.empty())
            SetPlainText(_nameText, std::move(name));
    }
    // Each Setup takes a new number, so an earlier request no longer matches: number 1 fails once
    // the counter is at 2. The lifetime is tested first because reading _iconGeneration needs a
    // living slot.
    const auto generation = ++_iconGeneration;
    ViewSprites::ShowOnImage(
        _iconHandle, std::string(IconSlotKey), std::move(iconAddress), _iconImage,
        [life = Lifetime().Watch(), this, generation] { return !life.expired() && generation == _iconGeneration; },
        DestroyToken());
}

void SkillGachaItemSlot::OnDestroy()
{
    _iconHandle.reset();
}

} // namespace Quellmark::Ui

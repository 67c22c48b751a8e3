#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class RarityLabelView;
}

namespace Quellmark::Ui {

// One weapon skin over the dim: its picture, its icon in its rarity's frame, name, rarity, the shards
// toward it, its description and its damage bonus. Every part that a template leaves out is skipped.
class WeaponSkinDetailPopupView final : public Engine::TemplateBound<WeaponSkinDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WeaponSkinDetailPopupView> Declared{"Quellmark.Ui",
                                                                                           "WeaponSkinDetailPopupView"};
    static constexpr float DimFadeSeconds = 0.15f;

    static void DescribeReferences(Engine::ReferenceList<WeaponSkinDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;

    void SetNames(std::string name, std::string slotLabel);
    // The frame of a rarity without a sprite is hidden.
    void SetIconFrame(RewardRarity rarity);
    void SetRarity(RewardRarity rarity, std::string label);
    void SetShardProgress(std::string line);
    void SetDescription(std::string description);
    void SetStatSectionVisible(bool visible);
    void SetStatRow(std::string label, std::string value);
    // An image shows only while it holds a sprite.
    void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetPreviewSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetRarityFrames(std::vector<std::shared_ptr<Engine::Sprite>> frames) { _rarityFrames = std::move(frames); }

    bool IsStatSectionVisible() const;
    bool IsIconFrameShown() const;

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Image> _weaponPreviewImage;
    Engine::Handle<Engine::Ui::Label> _skinNameText;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _iconFrameImage;
    Engine::Handle<Engine::SceneObject> _iconRarityFrames;
    Engine::Handle<Engine::Ui::Label> _slotLabelText;
    Engine::Handle<Engine::Ui::Label> _shardProgressText;
    Engine::Handle<RarityLabelView> _rarityLabel;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::SceneObject> _statSection;
    Engine::Handle<Engine::SceneObject> _statRow0;
    Engine::Handle<Engine::Ui::Label> _statLabel0;
    Engine::Handle<Engine::Ui::Label> _statValue0;
    std::vector<std::shared_ptr<Engine::Sprite>> _rarityFrames;
};

} // namespace Quellmark::Ui

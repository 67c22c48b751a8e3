#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/types/RewardItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// A small badge that names a rarity in a frame of that rarity's colour; the frame grows with its text.
// The frames come from hidden images under the badge, one a rarity from Normal up.
class RarityLabelView final : public Engine::TemplateBound<RarityLabelView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RarityLabelView>& list);

    void SetRarity(RewardRarity rarity, std::string label);
    void SetVisible(bool visible);
    void SetRarityFrames(std::vector<std::shared_ptr<Engine::Sprite>> frames) { _rarityFrames = std::move(frames); }

protected:
    void Awake() override;

private:
    void ApplyFrame(RewardRarity rarity);

    std::vector<std::shared_ptr<Engine::Sprite>> _rarityFrames;
    Engine::Handle<Engine::Ui::Image> _frameImage;
    Engine::Handle<Engine::Ui::Label> _rarityText;
    Engine::Handle<Engine::SceneObject> _frameSamples;
    Engine::Handle<Engine::Ui::RectTransform> _rectTransform;
};

} // namespace Quellmark

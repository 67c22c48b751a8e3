/*
 * Collects the sprites of an element's child images into a list and switches that element off.
 */
#include "game/ui/kit/SampleSprites.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Quellmark {

std::vector<std::shared_ptr<Engine::Sprite>> SampleSprites::Take(const Engine::Handle<Engine::SceneObject>& samples)
{
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    if (!samples)
        return sprites;
    for (std::size_t i = 0; i < samples->ChildCount(); ++i)
    {
        auto image = samples->Child(i)->GetComponent<Engine::Ui::Image>();
        // A null keeps the place, so that index i of the result still means child i.
        sprites.push_back(image ? image->Sprite() : nullptr);
    }
    samples->SetActive(false);
    return sprites;
}

} // namespace Quellmark

#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Image;
}

namespace Quellmark {
class SpriteHandleScope;
struct UnitTraitDisplay;
} // namespace Quellmark

namespace Quellmark::Ui {

// One trait chip of the unit info: the trait's icon on the chip's own backing.
class UnitInGameTraitSlotView final : public Engine::TemplateBound<UnitInGameTraitSlotView>
{
public:
    static constexpr std::string_view IconSlotKey = "icon";

    static void DescribeReferences(Engine::ReferenceList<UnitInGameTraitSlotView>& list);

    void Bind(const UnitTraitDisplay& trait);

protected:
    void OnDestroy() override;

private:
    Engine::Task<> LoadIconAsync(std::string address, std::uint64_t generation);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::uint64_t _iconGeneration = 0;
};

} // namespace Quellmark::Ui

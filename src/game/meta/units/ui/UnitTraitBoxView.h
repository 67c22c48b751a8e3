#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class SpriteHandleScope;
struct UnitTraitDisplay;

// One trait chip of a unit on the lobby's screens: its label and icon on a box of the trait's colour.
// A chip bound again while its icon still loads shows only the icon of the newer binding.
class UnitTraitBoxView final : public Engine::TemplateBound<UnitTraitBoxView>
{
public:
    static constexpr std::string_view IconSlotKey = "icon";

    static void DescribeReferences(Engine::ReferenceList<UnitTraitBoxView>& list);

    void SetData(const UnitTraitDisplay& trait);

    std::string Text() const;
    bool IsIconShown() const;

protected:
    void OnDestroy() override;

private:
    Engine::Task<> LoadIconAsync(std::string address, std::uint32_t generation);

    Engine::Handle<Engine::Ui::Label> _traitText;
    Engine::Handle<Engine::Ui::Image> _traitIcon;
    Engine::Handle<Engine::Ui::Image> _background;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::uint32_t _iconLoadGeneration = 0;
};

} // namespace Quellmark

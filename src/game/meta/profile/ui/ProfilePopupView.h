#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Ui {
class Button;
class Image;
class Label;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// The player's profile: the equipped icon in the equipped frame, the nickname, the level with its
// experience bar, the account's id, and the ways to change the nickname and to pick an icon or frame.
class ProfilePopupView final : public Engine::TemplateBound<ProfilePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfilePopupView> Declared{"Quellmark.Ui", "ProfilePopupView"};
    static constexpr std::string_view LevelFormat = "Lv: {0}";

    static void DescribeReferences(Engine::ReferenceList<ProfilePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& ChangeNicknameButton() const { return _changeNicknameButton; }
    const Engine::Handle<Engine::Ui::Button>& EditButton() const { return _editButton; }
    const Engine::Handle<Engine::Ui::Button>& GamerIdCopyButton() const { return _gamerIdCopyButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;

    // The nickname, in the colours of a membership tier (MembershipNameComponent's types).
    void SetNickname(std::string text, std::int32_t membershipType);
    void SetGamerId(std::string text);
    void SetLevel(std::int32_t level);
    // The bar is empty when the level's maximum is below 1.
    void SetExp(std::int32_t current, std::int32_t max);
    // Loads not awaited; an empty address keeps the picture.
    void SetIconAddressable(std::string address);
    void SetFrameAddressable(std::string address);

protected:
    void OnDestroy() override;

private:
    Engine::Task<> LoadIntoAsync(std::string slot, Engine::Handle<Engine::Ui::Image> image, std::string address);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _frameImage;
    Engine::Handle<Engine::Ui::Label> _nicknameText;
    Engine::Handle<Engine::Ui::Label> _gamerIdText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _expText;
    Engine::Handle<Engine::Ui::Slider> _expSlider;
    Engine::Handle<Engine::Ui::Button> _changeNicknameButton;
    Engine::Handle<Engine::Ui::Button> _editButton;
    Engine::Handle<Engine::Ui::Button> _gamerIdCopyButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Ui

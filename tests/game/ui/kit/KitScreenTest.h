#pragma once

#include "game/ui/kit/KitScreens.h"
#include "support/ScreenTest.h"

namespace Testing {

using Tavrik::Services::MainInstaller;

// The kit's screens in the game's content, with the texts of one language.
class KitScreenTest : public ScreenTest
{
public:
    static void SetUpTestSuite()
    {
        OpenWindow("kit tests");
        Quellmark::KitScreens::Register();
    }

protected:
    KitScreenTest()
    {
        UseLanguage("ko");
        InitUi();
    }

    void UseLanguage(const std::string& code)
    {
        localization = std::make_shared<ContentLocalization>(code, KitTextAreas());
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    }

    static std::vector<std::string> KitTextAreas() { return {"common", "network", "popup", "ui", "currency"}; }

    std::shared_ptr<ContentLocalization> localization;
};

} // namespace Testing

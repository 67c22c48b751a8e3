// The gallery's countdowns, one in each format, and one of five seconds that starts again at its end.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/ui/kit/time/CountdownView.h"

namespace Playtest {

namespace {

using Engine::TimeSpan;
using Quellmark::CountdownFormat;
using Quellmark::CountdownView;

// Starts the last countdown again at each end, for as long as the gallery shows it.
void Repeat(const Engine::Handle<CountdownView>& countdown)
{
    auto time = Tavrik::Services::MainInstaller::Resolve<Tavrik::Services::ITimeService>();
    countdown->CountTo(time->DateTimeUtcNow() + TimeSpan::FromSeconds(5));
}

void Fill(Engine::SceneObject& entry)
{
    const auto now = Tavrik::Services::MainInstaller::Resolve<Tavrik::Services::ITimeService>()->DateTimeUtcNow();
    const auto countdowns = entry.GetComponentsInChildren<CountdownView>();
    if (countdowns.size() < 5)
        return;
    countdowns[0]->CountTo(now + TimeSpan(4, 5, 6));
    countdowns[1]->CountTo(now + TimeSpan::FromDays(12) + TimeSpan(4, 5, 6));
    countdowns[2]->CountTo(now + TimeSpan(40, 0, 30), CountdownFormat::Hours);
    countdowns[3]->CountTo(now + TimeSpan(0, 9, 41), CountdownFormat::MinutesSeconds);
    const auto repeating = countdowns[4];
    repeating->Ended.Add({repeating.Get(), [repeating] { Repeat(repeating); }});
    Repeat(repeating);
}

const GalleryEntries::Registrar Registered{"countdowns", {.Template = "dev/kit/Countdowns", .Fill = &Fill}};

} // namespace

} // namespace Playtest

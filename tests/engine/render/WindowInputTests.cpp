/*
 * Feeds made-up SDL events through the window and checks the input snapshot that comes out. The
 * helpers push events onto SDL's queue, where they wait until PollEvents turns them into pointers,
 * text, keys and flags. Each test therefore queues first, polls once and then reads Input(). A
 * further poll replaces what the snapshot held, while fingers that are still down keep their ids
 * from one poll to the next.
 */
#include "RenderFixture.h"

#include <SDL2/SDL.h>

namespace Testing {
namespace {

using Engine::PointerPhase;

class WindowInputTest : public RenderTest
{
protected:
    void SetUp() override
    {
        // Drop whatever the window queued on opening.
        TheWindow().PollEvents();
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, with y running down from
    // the top. The event can be a local because SDL_PushEvent copies it into the queue.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    // SDL_Event is a union in which motion and button events lay out their fields differently, so
    // the position must go into the member that matches the type. Motion ignores the button
    // argument.
    static void Mouse(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
        }
        else
        {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowInputTest, FingersGetTheLowestFreeIdAndBottomLeftPixels)
{
    const auto size = TheWindow().DrawableSize();
    // Finger 501 takes id 1 and 502 takes id 2. Lifting 501 frees id 1, which 503 then gets
    // although 502 is still down. Finger 999 moves without having gone down and adds nothing,
    // which leaves five pointers from six events.
    Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 502, 0.1f, 0.9f);
    Finger(SDL_FINGERMOTION, 501, 0.6f, 0.25f);
    Finger(SDL_FINGERUP, 501, 0.6f, 0.25f);
    Finger(SDL_FINGERDOWN, 503, 0.0f, 1.0f);
    Finger(SDL_FINGERMOTION, 999, 0.0f, 0.0f); // never went down
    TheWindow().PollEvents();

    const auto& pointers = TheWindow().Input().Pointers;
    ASSERT_EQ(pointers.size(), 5u);
    EXPECT_EQ(pointers[0].Phase, PointerPhase::Down);
    EXPECT_EQ(pointers[0].Id, 1);
    EXPECT_FLOAT_EQ(pointers[0].Position.X, 0.5f * static_cast<float>(size.Width));
    EXPECT_FLOAT_EQ(pointers[0].Position.Y, 0.75f * static_cast<float>(size.Height));
    EXPECT_EQ(pointers[1].Id, 2);
    EXPECT_EQ(pointers[2].Phase, PointerPhase::Move);
    EXPECT_EQ(pointers[2].Id, 1);
    EXPECT_EQ(pointers[3].Phase, PointerPhase::Up);
    EXPECT_EQ(pointers[4].Id, 1) << "a lifted finger's id is free again";
    EXPECT_FLOAT_EQ(pointers[4].Position.Y, 0);

    // Fingers 502 and 503 still hold ids 2 and 1, so they are lifted here; otherwise the window
    // would go on counting them as down after this test.
    Finger(SDL_FINGERUP, 502, 0, 0);
    Finger(SDL_FINGERUP, 503, 0, 0);
    TheWindow().PollEvents();
}

TEST_F(WindowInputTest, InjectedInputComesAfterThePlatformsInTheNextPollOnly)
{
    Engine::InputSnapshot injected;
    injected.Pointers.push_back({PointerPhase::Down, 1, {30, 40}});
    injected.Text = "hé";
    injected.Keys.push_back(Engine::EditKey::Enter);
    injected.FocusLost = true;
    TheWindow().InjectInput(injected);
    // Pushed after the injection on purpose: the finger must still come out at index 0 and the
    // injected pointer at index 1, so the order does not depend on which was supplied first.
    Finger(SDL_FINGERDOWN, 601, 0.5f, 0.5f);
    TheWindow().PollEvents();

    const auto& input = TheWindow().Input();
    ASSERT_EQ(input.Pointers.size(), 2u);
    EXPECT_EQ(input.Pointers[1].Position, (Engine::Vector2{30, 40})) << "the platform's events come first";
    EXPECT_EQ(input.Text, "hé");
    EXPECT_EQ(input.Keys, std::vector<Engine::EditKey>{Engine::EditKey::Enter});
    EXPECT_TRUE(input.FocusLost);

    TheWindow().PollEvents();
    EXPECT_TRUE(TheWindow().Input().Pointers.empty());
    EXPECT_FALSE(TheWindow().Input().FocusLost);
    Finger(SDL_FINGERUP, 601, 0, 0);
    TheWindow().PollEvents();
}

TEST_F(WindowInputTest, MouseIsPointerZeroAndHoversWhenUp)
{
    const auto size = TheWindow().DrawableSize();
    // The same kind of motion event is sent before and after the left button goes down; only the
    // first may count as a hover.
    Mouse(SDL_MOUSEMOTION, 0, 10, 20);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Mouse(SDL_MOUSEMOTION, 0, 30, 20);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 20);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-number wheel.y stays 0, so the -2 expected below
    // can come from nowhere else.
    event.wheel.preciseY = -2;
    SDL_PushEvent(&event);
    TheWindow().PollEvents();

    const auto& input = TheWindow().Input();
    ASSERT_EQ(input.Pointers.size(), 4u) << "the right button is not a pointer";
    EXPECT_TRUE(input.Pointers[0].IsHover);
    EXPECT_EQ(input.Pointers[1].Phase, PointerPhase::Down);
    EXPECT_EQ(input.Pointers[1].Id, Engine::MousePointerId);
    EXPECT_FLOAT_EQ(input.Pointers[1].Position.Y, static_cast<float>(size.Height) - 20);
    EXPECT_FALSE(input.Pointers[2].IsHover);
    EXPECT_EQ(input.Pointers[3].Phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(input.Wheel.Y, -2);
}

TEST_F(WindowInputTest, TextCompositionKeysAndCloseReachTheSnapshot)
{
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    SDL_strlcpy(event.edit.text, "ㅎ", sizeof(event.edit.text));
    event.edit.start = 1;
    SDL_PushEvent(&event);
    // Clearing the union between kinds of event keeps bytes of the previous one from being read as
    // fields of the next.
    event = {};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "한", sizeof(event.text.text));
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&event);
    // The key event is reused with only its key and modifier changed. Ctrl+V must become Paste,
    // while a plain A must add no edit key, so two keys come from three presses.
    event.key.keysym.sym = SDLK_v;
    event.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&event);
    event.key.keysym.sym = SDLK_a;
    event.key.keysym.mod = 0;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    TheWindow().PollEvents();

    const auto& input = TheWindow().Input();
    EXPECT_EQ(input.Text, "한");
    EXPECT_EQ(input.Composition, "") << "committing ends the composition";
    EXPECT_EQ(input.Keys, (std::vector{Engine::EditKey::Backspace, Engine::EditKey::Paste}));
    EXPECT_TRUE(input.CloseRequested);

    event = {};
    event.type = SDL_TEXTEDITING;
    SDL_strlcpy(event.edit.text, "하", sizeof(event.edit.text));
    SDL_PushEvent(&event);
    TheWindow().PollEvents();
    EXPECT_EQ(TheWindow().Input().Composition, "하");
    EXPECT_FALSE(TheWindow().Input().CloseRequested) << "each frame starts afresh";
    EXPECT_TRUE(TheWindow().Input().Text.empty());
}

} // namespace
} // namespace Testing

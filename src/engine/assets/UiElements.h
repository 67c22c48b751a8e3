#pragma once

namespace Engine {

// The template elements of the engine's UI, registered once before the first screen template loads:
//
//     <Screen>                      a root canvas over the whole frame
//     <Rect>                        a plain rectangle that holds others
//     <WorldCanvas layer="30"/>     UI in the world under a scene object, drawn at a sorting layer
//     <Image sprite="panel"/>       a picture, plain, sliced or filled
//     <Label text="..."/>           a text
//     <Button sprite="button_gold" pressed="button_gold_pressed"/>
//     <Group alpha="0.5"/>          a canvas group over what is under it
//
// Every one of them places its rectangle with anchor-min, anchor-max (or stretch="true" to fill the
// parent), pivot, position, width and height (which, stretched, add to the parent's), and takes its own attributes
// besides.
class UiElements final
{
public:
    // Registers them; later calls do nothing.
    static void Register();
};

} // namespace Engine

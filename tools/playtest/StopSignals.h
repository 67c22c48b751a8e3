#pragma once

namespace Playtest {

// SIGINT and SIGTERM stop a run: the command under way fails at its next frame, so that Ctrl-C or a
// time limit ends the run at once, with its picture of the failure and without its temporary folder.
// Caught before the window opens, so that the window's library leaves them to the driver: it would
// turn them into a request to close the window, which is the game's own quit, and a script plays on
// from that.
namespace StopSignals {

void Catch();
bool Received();

} // namespace StopSignals

} // namespace Playtest

/*
 * Turns SIGINT and SIGTERM into one flag that, once set, stays set for Received to report.
 */
#include "StopSignals.h"

#include <csignal>

namespace Playtest::StopSignals {

namespace {

volatile std::sig_atomic_t received = 0;

void OnStopSignal(int)
{
    received = 1;
}

} // namespace

void Catch()
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool Received()
{
    return received != 0;
}

} // namespace Playtest::StopSignals

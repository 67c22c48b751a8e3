/*
 * Turns the exception being handled into text by rethrowing it; outside a catch handler the
 * rethrow terminates the program.
 */
#include "game/states/FlowSupport.h"

#include <exception>

namespace Quellmark::States {

std::string DescribeCurrentFailure()
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}

} // namespace Quellmark::States

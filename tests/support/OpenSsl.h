#pragma once

#include <string>
#include <vector>

namespace Testing {

// Runs the openssl command line with the given arguments, without a shell. Its exit status, or -1
// when there is no such program; tests that need it skip themselves then.
int RunOpenSsl(std::vector<std::string> arguments);

} // namespace Testing

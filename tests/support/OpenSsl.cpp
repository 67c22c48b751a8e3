/*
 * Starts openssl directly through the PATH, waits for it and reduces every failure to run it to
 * -1.
 */
#include "support/OpenSsl.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Testing {

int RunOpenSsl(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "openssl");
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "openssl", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    // A child whose exec failed can show up as exit status 127, so that counts as not started.
    return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

} // namespace Testing

#include "engine/core/Log.h"

int main()
{
    Engine::Log::Info("Quellmark");
    return 0;
}

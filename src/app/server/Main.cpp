#include "engine/core/Log.h"

int main()
{
    Engine::Log::Info("Quellmark server");
    return 0;
}

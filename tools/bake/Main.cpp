// Turns the content folder into what the game loads at run time: every changed picture becomes a PNG
// (with the sprite manifest beside them) and every changed sound recipe or score a WAV file.

#include "bake/Baker.h"
#include "engine/core/Error.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"Bakes Quellmark's content into its run-time form."};
    std::string contentFolder;
    std::string outputFolder;
    bool quiet = false;
    app.add_option("--content", contentFolder, "The content folder (holds art/ and audio/)")->required();
    app.add_option("--out", outputFolder, "Where the baked files go")->required();
    app.add_flag("--quiet", quiet, "Print nothing when the bake succeeds");
    CLI11_PARSE(app, argc, argv);

    try
    {
        const auto report = Bake::Baker(contentFolder, outputFolder).Run();
        if (!quiet)
            fmt::print("baked {}, unchanged {}, removed {}\n", report.Baked.size(), report.Unchanged.size(),
                       report.Removed.size());
        return 0;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "quellmark-bake: {}\n", error.what());
        return 1;
    }
}

#include "app/ModuleSettings.h"

#include "engine/text/Parse.h"

namespace avm::app {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
            continue;
        }
        if (a == "--sim-clock") {
            cl.simulatedClock = true;
            continue;
        }
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::string* target = nullptr;
        if (a == "--data") target = &cl.settings.dataFolder;
        else if (a == "--resources") target = &cl.settings.resourceFolder;
        else if (a == "--web-api") target = &cl.settings.webApiAddress;
        else if (a == "--env") target = &cl.settings.environment;
        if (target) {
            auto v = value();
            if (!v) return cl.error = a + " needs a value", cl;
            *target = *v;
        } else if (a == "--fps") {
            auto v = value();
            auto fps = v ? engine::text::tryParseDouble(*v) : std::nullopt;
            if (!fps || *fps <= 0 || *fps > 1000) return cl.error = "--fps needs a frame rate above 0", cl;
            cl.settings.frameRate = *fps;
        } else if (a == "--script") {
            auto v = value();
            if (!v) return cl.error = "--script needs a file", cl;
            cl.script = *v;
        } else {
            return cl.error = "unknown argument: " + a, cl;
        }
    }
    return cl;
}

std::string usageText() {
    ModuleSettings d;
    return "usage: avatar-module [settings] [--script FILE]\n"
           "Reads host command texts (Name:{json}), one per line, from standard input or from a host script,\n"
           "writes every message to the host as one line on standard output and logs to standard error.\n"
           "\n"
           "settings:\n"
           "  --data DIR        data folder: caches, screenshots, exports (default " + d.dataFolder + ")\n"
           "  --resources DIR   resource folder of built-in resources (default " + d.resourceFolder + ")\n"
           "  --web-api URL     web API address asked at start-up (default " + d.webApiAddress + ")\n"
           "  --env NAME        resource environment name (default " + d.environment + ")\n"
           "  --fps N           frame rate (default 30)\n"
           "  --script FILE     host script: command lines, and '#wait ID' (until a message with that id),\n"
           "                    '#frames N' (run N frames), '#sleep SECONDS' (run frames for that long)\n"
           "  --sim-clock       run frames on a simulated clock, without waiting (repeatable sessions)\n"
           "  --help            this text\n";
}

}  // namespace avm::app

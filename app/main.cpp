// avatar-module: the module driven by a host on standard input and output (see --help).
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AvatarModule.h"
#include "app/HostSession.h"
#include "app/ModuleSettings.h"

// Checks the command line, the optional host script and the data folder in that order, then builds
// the module and runs a session on it, whose result becomes the exit code. Help and version end
// with 0, a bad option or script with 2, a data folder or construction failure with 3. The session
// is given standard output, so failures are reported on standard error.
int main(int argc, char** argv) {
    using namespace avm::app;
    CommandLine cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.version) {
        std::cout << "avatar-module " << moduleVersion() << "\n";
        return 0;
    }
    if (!cl.error.empty()) {
        std::cerr << "avatar-module: " << cl.error << "\n" << usageText();
        return 2;
    }
    std::vector<ScriptStep> steps;
    if (cl.script) {
        std::ifstream file(*cl.script, std::ios::binary);
        if (!file) {
            std::cerr << "avatar-module: cannot read host script " << *cl.script << "\n";
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        steps = parseHostScript(text.str(), error);
        if (!error.empty()) {
            std::cerr << "avatar-module: " << *cl.script << " " << error << "\n";
            return 2;
        }
    }
    if (std::string error = dataFolderError(cl.settings.dataFolder); !error.empty()) {
        std::cerr << "avatar-module: " << error << "\n";
        return 3;
    }
    // Declared outside the try block so that the module outlives it, and before the session, which
    // is therefore destroyed first.
    std::unique_ptr<AvatarModule> made;
    try {
        made = std::make_unique<AvatarModule>(cl.settings, !cl.simulatedClock);
    } catch (const std::exception& e) {
        std::cerr << "avatar-module: " << e.what() << " (see --resources)\n";
        return 3;
    }
    AvatarModule& module = *made;
    HostSession session(module, cl.settings.frameRate, !cl.simulatedClock, std::cout);
    return cl.script ? session.runScript(steps) : session.runStdin();
}

/*
 * Turns the command line and environment into module settings, and finds or checks the folders the
 * module needs. Parsing stops at the first bad argument and reports it in the result instead of
 * throwing. The default resource folder is worked out from where the running binary lies, and the
 * help text prints the same defaults that parsing starts from.
 */
#include "app/ModuleSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/text/Parse.h"

namespace avm::app {

// Arguments are taken from left to right, so a repeated setting keeps its last value. When `error`
// is set the other fields hold whatever was read before it, so check it first.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Secrets never come from the command line, where every user of the machine can read them.
    if (const char* id = std::getenv("AVM_OSS_ACCESS_KEY_ID")) cl.settings.ossAccessKeyId = id;
    // Read before the arguments, so a key file named there replaces both environment values.
    if (const char* secret = std::getenv("AVM_OSS_ACCESS_KEY_SECRET")) cl.settings.ossAccessKeySecret = secret;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
            // Parsing goes on after this flag, so a bad argument later in the line still sets an
            // error.
            continue;
        }
        if (a == "--version") {
            cl.version = true;
            continue;
        }
        if (a == "--sim-clock") {
            cl.simulatedClock = true;
            continue;
        }
        // Takes the next argument and moves the loop index past it. Whatever follows is taken as
        // the value, even a word with dashes: "--data --fps" names a folder "--fps".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::string* target = nullptr;
        if (a == "--data") target = &cl.settings.dataFolder;
        else if (a == "--resources") target = &cl.settings.resourceFolder;
        else if (a == "--web-api") target = &cl.settings.webApiAddress;
        else if (a == "--env") target = &cl.settings.environment;
        else if (a == "--cdn-site") target = &cl.settings.cdnSiteName;
        else if (a == "--icon-server") target = &cl.settings.iconServerAddress;
        else if (a == "--microphone") target = &cl.settings.microphone;
        if (target) {
            auto v = value();
            // The comma expression stores the message and then returns cl, which keeps each
            // failure to one statement.
            if (!v) return cl.error = a + " needs a value", cl;
            *target = *v;
        } else if (a == "--fps") {
            auto v = value();
            auto fps = v ? engine::text::tryParseDouble(*v) : std::nullopt;
            // Zero must be refused because HostSession divides 1 by the rate. Rates above 1000 are
            // refused with the same message.
            if (!fps || *fps <= 0 || *fps > 1000) return cl.error = "--fps needs a frame rate above 0", cl;
            cl.settings.frameRate = *fps;
        } else if (a == "--oss-key-file") {
            auto v = value();
            if (!v) return cl.error = "--oss-key-file needs a file", cl;
            std::ifstream file(*v);
            std::string id, secret;
            // A file that cannot be opened fails the first getline and so gives the same error.
            // The message names the file but never its content, and neither key is changed unless
            // both lines are present.
            if (!std::getline(file, id) || !std::getline(file, secret) || id.empty() || secret.empty())
                return cl.error = "--oss-key-file: " + *v + " does not hold a key id line and a secret line", cl;
            cl.settings.ossAccessKeyId = id;
            cl.settings.ossAccessKeySecret = secret;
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
    // A default-constructed ModuleSettings supplies the defaults printed below, so they follow the
    // header. The frame rate is the exception: its 30 is written into the text and must be changed
    // by hand along with the field.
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
           "  --cdn-site URL    second resource site (profiles, action icons) until a scene names it\n"
           "  --icon-server URL the avatar editor's icon server\n"
           "  --microphone FILE a WAV file the microphone captures (default: the sound card's)\n"
           "  --oss-key-file F  the object store's long-term key: its id on the first line, its secret on the\n"
           "                    second (or AVM_OSS_ACCESS_KEY_ID and AVM_OSS_ACCESS_KEY_SECRET in the environment)\n"
           "  --script FILE     host script: command lines, and '#wait ID' (until a message with that id),\n"
           "                    '#frames N' (run N frames), '#sleep SECONDS' (run frames for that long)\n"
           "  --sim-clock       run frames on a simulated clock, without waiting (repeatable sessions)\n"
           "  --version         the module's version\n"
           "  --help            this text\n";
}

const char* moduleVersion() { return AVM_VERSION; }

std::string dataFolderError(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The result is not used, since false is also returned for a folder that already exists; the
    // directory check that follows decides.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "the data folder " + folder + " cannot be made";
    const fs::path probe = fs::path(folder) / ".write-check";
    // Really writing a file also covers what a look at permissions can miss, such as a read-only
    // mount. The temporary stream closes at the end of this statement, before the probe is
    // removed, and a probe left from an earlier run is overwritten.
    bool ok = static_cast<bool>(std::ofstream(probe, std::ios::trunc) << "ok");
    fs::remove(probe, ec);
    return ok ? std::string() : "the data folder " + folder + " cannot be written";
}

std::string defaultResourceFolder() {
    namespace fs = std::filesystem;
    Dl_info info{};
    // Looking up this function's own address finds the binary that contains it. In a host that
    // loads the module as a shared library, that is the library and not the host's executable.
    if (::dladdr(reinterpret_cast<void*>(&defaultResourceFolder), &info) && info.dli_fname) {
        std::error_code ec;
        // Resolves symbolic links, so a link to the binary from another folder still leads to the
        // real installation. For /opt/avm/bin/tool the first folder tried is
        // /opt/avm/share/avatar-module/resources.
        fs::path up = fs::canonical(info.dli_fname, ec).parent_path();
        // bin/ or lib/, or a multiarch lib/<triplet>/, below the prefix.
        for (int level = 0; !ec && level < 2 && up.has_parent_path(); ++level) {
            up = up.parent_path();
            const fs::path beside = up / "share" / "avatar-module" / "resources";
            if (fs::is_directory(beside, ec)) return beside.string();
        }
    }
    // A relative path, so it depends on the working folder of the process.
    return "resources";
}

}  // namespace avm::app

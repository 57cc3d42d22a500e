// sample-server: serves samples/ and the built resource environment on 127.0.0.1 (see SampleServer.h).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/sample-server/SampleServer.h"

#ifndef AVM_SAMPLES_DIR
// Used when the build does not define the folder. It must stay a string literal, since usage()
// joins it to the neighbouring literals at compile time. A relative path like this one resolves
// against the working directory.
#define AVM_SAMPLES_DIR "samples"
#endif
#ifndef AVM_SAMPLE_ENV_DIR
#define AVM_SAMPLE_ENV_DIR "samples-env"
#endif

namespace {

void usage() {
    std::cout << "usage: sample-server [options]\n"
                 "  --port N          port on 127.0.0.1 (default 8750; 0 picks a free one)\n"
                 "  --samples DIR     the samples folder (default " AVM_SAMPLES_DIR ")\n"
                 "  --env DIR         the built resource environment (default " AVM_SAMPLE_ENV_DIR ")\n"
                 "  --max-seconds S   stop by itself after S seconds (default 600; 0 runs until killed)\n"
                 "  --log             one line per request on standard error\n"
                 "  --throttle B      send resource files at about B bytes per second\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The struct's own defaults are port 0 and no time limit; a process started by hand gets a
    // fixed port and a bound instead.
    avm::tools::SampleServerOptions options;
    options.samplesDir = AVM_SAMPLES_DIR;
    options.environmentDir = AVM_SAMPLE_ENV_DIR;
    options.port = 8750;
    options.maxSeconds = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves the loop's own i onto it, so the loop's ++i then steps
        // past it: for "--port 9000", i goes from 1 to 2 here, then to 3. The next argument is
        // taken even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "sample-server: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // atoi gives 0 for text without a leading number, which selects a free port.
        if (arg == "--port") options.port = std::atoi(value().c_str());
        else if (arg == "--samples") options.samplesDir = value();
        else if (arg == "--env") options.environmentDir = value();
        else if (arg == "--max-seconds") options.maxSeconds = std::atof(value().c_str());
        else if (arg == "--log") options.logRequests = true;
        else if (arg == "--throttle") options.throttleBytesPerSecond = std::atof(value().c_str());
        else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            // Usage errors exit with 2, a failed start with 1.
            std::cerr << "sample-server: unknown option " << arg << '\n';
            usage();
            return 2;
        }
    }
    avm::tools::SampleServer server(options);
    if (!server.start()) {
        std::cerr << "sample-server: cannot listen on 127.0.0.1:" << options.port << '\n';
        return 1;
    }
    // The first line tells a launching script where the server listens.
    std::cout << "listening " << server.baseUrl() << std::endl;
    // Keeps main, and with it the server object, alive while the server's thread answers requests.
    server.wait();
    return 0;
}

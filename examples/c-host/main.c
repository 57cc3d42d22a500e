/* A small host in C: starts the module against a web API, runs its frames on the real clock and prints every
 * message until start-up reports "scenes may be switched" (0000). Exits 0 then, 1 when 0000 does not arrive within
 * a minute, 2 when the module cannot start.
 *
 *   c-host DATA_FOLDER WEB_API_ADDRESS [RESOURCE_FOLDER]
 */
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <avatar_module.h>

static void on_message(void* user, const char* message) {
    int* started = (int*)user;
    printf("%s\n", message);
    fflush(stdout);
    if (strncmp(message, "{\"id\":\"0000\"", 12) == 0) *started = 1;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: c-host DATA_FOLDER WEB_API_ADDRESS [RESOURCE_FOLDER]\n");
        return 2;
    }
    avm_settings settings;
    memset(&settings, 0, sizeof settings);
    settings.data_folder = argv[1];
    settings.web_api_address = argv[2];
    settings.resource_folder = argc > 3 ? argv[3] : NULL; /* default: the installed resources */
    settings.frame_rate = 30;

    fprintf(stderr, "avatar module %s\n", avm_version());
    avm_module* module = avm_create(&settings);
    if (!module) return 2;
    int started = 0;
    avm_set_message_callback(module, on_message, &started);

    const struct timespec frame = {0, 1000000000L / 30};
    for (int i = 0; i < 60 * 30 && !started; ++i) {
        avm_run_frame(module, 1.0 / 30);
        nanosleep(&frame, NULL);
    }
    avm_destroy(module);
    return started ? 0 : 1;
}

/* A host written in C that embeds the module through avatar_module.h. */
#include <string.h>

#include "app/avatar_module.h"

static const char* const kDone = "{\"id\":1002,\"data\":null}";

struct inbox {
    int done;
};

static void on_message(void* user, const char* message) {
    struct inbox* box = (struct inbox*)user;
    if (strcmp(message, kDone) == 0) box->done++;
}

/* Returns 0 when every unknown command was answered with exactly one command-done message. */
int run_c_host(const char* data_folder, const char* resource_folder) {
    avm_settings settings;
    memset(&settings, 0, sizeof settings);
    settings.data_folder = data_folder;
    settings.resource_folder = resource_folder;
    settings.frame_rate = 30;
    avm_module* module = avm_create(&settings);
    if (!module) return 1;
    struct inbox box = {0};
    avm_set_message_callback(module, on_message, &box);
    avm_send_command(module, "NoSuchCommand:{}");
    avm_send_command(module, "");
    avm_run_frame(module, 1.0 / 30);
    avm_destroy(module);
    return box.done == 2 ? 0 : 2;
}

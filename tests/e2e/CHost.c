/* A host written in C that embeds the module through avatar_module.h. */
#include <pthread.h>
#include <string.h>

#include "app/avatar_module.h"

static const char* const kDone = "{\"id\":1002,\"data\":null}";

struct inbox {
    int done;
    int logged_command;
    int secret_logged;
};

static void on_message(void* user, const char* message) {
    struct inbox* box = (struct inbox*)user;
    if (strcmp(message, kDone) == 0) box->done++;
}

static void on_log(void* user, int level, const char* line) {
    struct inbox* box = (struct inbox*)user;
    if (level == 0 && strstr(line, "unity recv msg---->NoSuchCommand:{}")) box->logged_command++;
    if (strstr(line, "c-host-secret")) box->secret_logged++;
}

static void* send_from_another_thread(void* module) {
    avm_send_command((avm_module*)module, "NoSuchCommand:{}");
    return NULL;
}

/* 0 when every command was answered with exactly one command-done message, the log callback saw the command, the
 * secret never reached the log and a second module was refused; else the number of the first check that failed. */
int run_c_host(const char* data_folder, const char* resource_folder, const char* web_api) {
    struct inbox box = {0, 0, 0};
    avm_settings settings;
    memset(&settings, 0, sizeof settings);
    settings.data_folder = data_folder;
    settings.resource_folder = resource_folder;
    settings.web_api_address = web_api;
    settings.frame_rate = 30;
    settings.simulated_clock = 1;
    settings.oss_access_key_id = "c-host-key";
    settings.oss_access_key_secret = "c-host-secret";
    settings.log_callback = on_log;
    settings.log_user = &box;
    avm_module* module = avm_create(&settings);
    if (!module) return 1;
    if (avm_create(&settings) != NULL) return 2;
    avm_set_message_callback(module, on_message, &box);
    avm_send_command(module, "NoSuchCommand:{}");
    avm_send_command(module, "");
    pthread_t sender;
    if (pthread_create(&sender, NULL, send_from_another_thread, module) != 0) return 8;
    pthread_join(sender, NULL);
    avm_run_frame(module, 1.0 / 30);
    avm_destroy(module);
    if (box.done != 3) return 3;
    if (box.logged_command != 2) return 4;
    if (box.secret_logged != 0) return 5;
    if (!avm_version() || !*avm_version()) return 6;
    /* Missing resources: no module, and the next one may start. */
    settings.resource_folder = "/nonexistent/avm-resources";
    if (avm_create(&settings) != NULL) return 7;
    return 0;
}

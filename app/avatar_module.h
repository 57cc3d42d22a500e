/* The module for hosts that embed it: create it with its settings, hand it command texts, run its frames and
 * receive its messages through a callback (called on the thread that runs the frames).
 *
 *   avm_settings s = {0};
 *   s.data_folder = "/tmp/avm"; s.frame_rate = 30;
 *   avm_module* m = avm_create(&s);
 *   avm_set_message_callback(m, on_message, user);
 *   avm_send_command(m, "SwitchSceneB:{}");
 *   avm_run_frame(m, 1.0 / 30);
 *   avm_destroy(m);
 */
#ifndef AVATAR_MODULE_H
#define AVATAR_MODULE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct avm_module avm_module;

/* Null or empty texts keep the defaults. */
typedef struct avm_settings {
    const char* data_folder;
    const char* resource_folder;
    const char* web_api_address;
    const char* environment;
    double frame_rate;
} avm_settings;

typedef void (*avm_message_callback)(void* user, const char* message);

/* Null when the module could not start (the reason is logged on standard error). */
avm_module* avm_create(const avm_settings* settings);
void avm_set_message_callback(avm_module* module, avm_message_callback callback, void* user);
/* Queued; delivered in the next frame. */
void avm_send_command(avm_module* module, const char* text);
void avm_run_frame(avm_module* module, double dt_seconds);
void avm_destroy(avm_module* module);

#ifdef __cplusplus
}
#endif

#endif

/* The module for hosts that embed it: create it with its settings, hand it command texts, run its frames and
 * receive its messages through a callback. The commands and messages are described in docs/protocol/.
 *
 *   avm_settings s;
 *   memset(&s, 0, sizeof s);
 *   s.data_folder = "/tmp/avm";
 *   s.web_api_address = "http://127.0.0.1:8750";
 *   avm_module* m = avm_create(&s);
 *   avm_set_message_callback(m, on_message, user);
 *   avm_send_command(m, "SwitchSceneB:{}");
 *   for (;;) avm_run_frame(m, 1.0 / 30);      (about 30 times a second)
 *   avm_destroy(m);
 *
 * Lifetimes: settings are copied by avm_create; the texts may be freed when it returns. A command text is copied
 * by avm_send_command. The message text given to the callback is valid only during the callback: copy it to
 * keep it.
 *
 * Threads: one thread, the host's frame thread, calls avm_create, avm_set_message_callback, avm_run_frame and
 * avm_destroy. avm_send_command may be called from any thread; the command is delivered in the next frame.
 * Callbacks (messages and log lines) come on the frame thread during avm_run_frame, avm_create or avm_destroy,
 * except log lines of the module's download threads, which come on those threads (the log callback must be
 * thread-safe). A message callback may call avm_send_command; it must not call avm_run_frame or avm_destroy.
 *
 * One module per process: the module keeps process-wide state (its command registry, its object store
 * credentials), so a second avm_create while one module exists returns null.
 *
 * Version: avm_version() (also `avatar-module --version`).
 */
#ifndef AVATAR_MODULE_H
#define AVATAR_MODULE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct avm_module avm_module;

/* A log line of the module: level 0 information, 1 warning, 2 error, 3 exception. Tokens and secrets are
 * masked. */
typedef void (*avm_log_callback)(void* user, int level, const char* line);

/* Zero the struct first: null or empty texts and zero numbers keep the defaults. */
typedef struct avm_settings {
    const char* data_folder;      /* persistent data, caches, screenshots, exports; default "data" */
    const char* resource_folder;  /* built-in resources; default: beside the library, ../share/avatar-module/resources */
    const char* web_api_address;  /* asked for the resource environment at start-up */
    const char* environment;      /* the resource environment's name; default "test" */
    double frame_rate;            /* default 30 */
    /* The object store's long-term key; empty unless given. Temporary credentials replace it before every
     * upload. Never logged. */
    const char* oss_access_key_id;
    const char* oss_access_key_secret;
    const char* cdn_site_name;        /* second resource site (profiles, action icons) until a scene names it */
    const char* icon_server_address;  /* the avatar editor's icon server */
    /* Non-zero: the module's clock advances only by the dt of avm_run_frame and its wall clock is fixed, so a
     * session runs the same way every time (tests). Zero: the real clock. */
    int simulated_clock;
    /* Log lines; null writes them to standard error. */
    avm_log_callback log_callback;
    void* log_user;
    /* A WAV file that the microphone captures, for hosts without a sound card; default: the sound card's
     * capture device where there is one. */
    const char* microphone_file;
} avm_settings;

typedef void (*avm_message_callback)(void* user, const char* message);

/* Null when the module could not start (missing resources, a module already exists); the reason is logged. */
avm_module* avm_create(const avm_settings* settings);
/* Messages from the next frame on; null stops them. */
void avm_set_message_callback(avm_module* module, avm_message_callback callback, void* user);
/* Queued; delivered in the next frame. Any thread. */
void avm_send_command(avm_module* module, const char* text);
/* Runs one frame that advances the module's time by dt_seconds. */
void avm_run_frame(avm_module* module, double dt_seconds);
/* Ends the module; no callback comes after it returns. Null is allowed. */
void avm_destroy(avm_module* module);
/* The module's version, "major.minor.patch"; a static text. */
const char* avm_version(void);

#ifdef __cplusplus
}
#endif

#endif

/*
 * Sends one request in a coroutine: success passes the reply text to done, anything else is logged
 * and then reported through failed.
 */
#include "storyboard_editor/EditorWeb.h"

#include "engine/base/Log.h"
#include "engine/web/WebOperation.h"

namespace avm::editor {

engine::Routine requestText(engine::WebRequest request, std::function<void(const std::string&)> done,
                            std::function<void()> failed) {
    // Read before the send, for the log line of a failed request.
    const std::string url = request.url();
    auto op = request.send();
    co_await op;
    if (op->result().succeeded()) {
        const std::string text = op->result().text();
        // The text is already copied, so the operation can go before done runs.
        op.reset();
        if (done) done(text);
        co_return;
    }
    if (op->result().isHttpError()) engine::Log::info("isHttpError：" + op->result().text());
    if (op->result().isNetworkError()) engine::Log::info("isNetworkError：" + op->result().text());
    engine::Log::info("网络请求异常：" + url);
    if (failed) failed();
}

}  // namespace avm::editor

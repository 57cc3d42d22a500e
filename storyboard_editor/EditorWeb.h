#pragma once
// The editor's own web requests whose failure it must hear of (the request layer's text requests call back
// only on success): the reply text on an HTTP success, otherwise `failed` after the failure is logged.
#include <functional>
#include <string>

#include "engine/time/Routine.h"
#include "engine/web/WebRequest.h"

namespace avm::editor {

engine::Routine requestText(engine::WebRequest request, std::function<void(const std::string&)> done,
                            std::function<void()> failed);

}  // namespace avm::editor

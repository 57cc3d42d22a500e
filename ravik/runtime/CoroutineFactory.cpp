/*
 * Plays a list of steps as one engine routine, picking each wait by the type the variant holds.
 * The list is taken by value, so it lives in the coroutine's frame across suspensions and nested
 * routines can be moved out of it.
 */
#include "ravik/runtime/CoroutineFactory.h"

#include <cstdlib>
#include <optional>

namespace ravik {

namespace {
std::optional<double> readNumber(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    std::string trimmed = text.substr(start, end - start + 1);
    char* stop = nullptr;
    double value = std::strtod(trimmed.c_str(), &stop);
    // The whole trimmed text must be used up: " 0.5 " gives 0.5, while "0.5s" gives nullopt and
    // its step only lets a frame pass.
    if (stop != trimmed.c_str() + trimmed.size()) return std::nullopt;
    return value;
}
}  // namespace

engine::Routine CoroutineFactory::GenerateCoroutine(std::vector<Step> list) {
    if (list.empty()) {
        co_await engine::NextFrame{};
        co_return;
    }
    for (auto& step : list) {
        if (auto* text = std::get_if<std::string>(&step)) {
            if (auto seconds = readNumber(*text)) co_await engine::seconds(*seconds);
            co_await engine::NextFrame{};
        } else if (auto* number = std::get_if<float>(&step)) {
            co_await engine::seconds(*number);
            co_await engine::NextFrame{};
        } else if (auto* action = std::get_if<std::function<void()>>(&step)) {
            // Calling an empty std::function would throw, so it is skipped, though both frames
            // still pass.
            if (*action) (*action)();
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
        } else if (auto* nested = std::get_if<engine::Routine>(&step)) {
            co_await std::move(*nested);
        } else if (auto* wait = std::get_if<engine::WaitSeconds>(&step)) {
            co_await *wait;
        }
    }
}

}  // namespace ravik

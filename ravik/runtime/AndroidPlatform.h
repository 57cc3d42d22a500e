#pragma once
// The library's calls into the host application's platform class (set by the initialisation step).
// Without a host class the calls do nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/host/HostDialogs.h"

namespace ravik {

class AndroidPlatform {
public:
    static void SetHost(std::shared_ptr<engine::HostDialogs> hostClass, std::string hostActivity);
    static void ShowMessage(const std::string& text1, const std::string& text2, const std::string& text3,
                            int32_t number1, int32_t number2);
    static void ShowDialog(const std::string& text1, const std::string& text2, const std::string& text3,
                           const std::string& text4, int32_t number1, int32_t number2);
};

}  // namespace ravik

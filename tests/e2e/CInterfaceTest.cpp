#include <gtest/gtest.h>

#include <filesystem>

extern "C" int run_c_host(const char* data_folder);

TEST(CInterfaceTest, AHostInCDrivesTheModule) {
    auto dir = std::filesystem::temp_directory_path() / "avm-c-host";
    EXPECT_EQ(run_c_host(dir.c_str()), 0);
    std::filesystem::remove_all(dir);
}

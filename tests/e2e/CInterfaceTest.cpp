#include <gtest/gtest.h>

#include <filesystem>

extern "C" int run_c_host(const char* data_folder, const char* resource_folder);

TEST(CInterfaceTest, AHostInCDrivesTheModule) {
    auto dir = std::filesystem::temp_directory_path() / "avm-c-host";
    std::filesystem::create_directories(dir / "resources");  // empty: the bridge without a start scene
    EXPECT_EQ(run_c_host((dir / "data").c_str(), (dir / "resources").c_str()), 0);
    std::filesystem::remove_all(dir);
}

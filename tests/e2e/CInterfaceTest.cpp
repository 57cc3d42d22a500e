/*
 * Runs the C host against an in-process sample server, with data and resources in a per-test
 * folder; it passes when the host returns 0.
 */
#include <gtest/gtest.h>

#include "tests/e2e/StartupSession.h"

extern "C" int run_c_host(const char* data_folder, const char* resource_folder, const char* web_api);

namespace avm::e2e {

TEST(CInterfaceTest, AHostInCDrivesTheModule) {
    TestFolder folder;
    StartupServer server;
    const auto resources = server.resourcesIn(folder.path());
    EXPECT_EQ(run_c_host((folder.path() / "data").c_str(), resources.c_str(), server->baseUrl().c_str()), 0);
}

}  // namespace avm::e2e

// Reading entries of one pack file (10,000 entries of 4 KiB) through the pack index, against a bare pread of the
// same bytes; and resolving a dependency tree of 1,000 nodes (parse, then the children-first load order).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ravik/proto/combine.pb.h"
#include "ravik/proto/relationfile.pb.h"
#include "ravik/resource/CombineFile.h"
#include "ravik/resource/CombineFileManager.h"
#include "ravik/resource/ResourceManager.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kEntrySize = 4096;

// Writes the pack file on construction and removes it on destruction. The layout is a 4-byte index
// length in the machine's byte order, the serialized index, then the entries back to back.
struct Pack {
    std::string path;
    std::vector<std::string> names;
    int32_t dataStart = 0;
    Pack() : path((std::filesystem::temp_directory_path() / ("bench-pack-" + std::to_string(::getpid()))).string()) {
        combinefiles index;
        index.add_dirs()->set_value("assets/icons");
        for (int i = 0; i < kEntries; ++i) {
            names.push_back("assets/icons/icon_" + std::to_string(i) + ".png");
            index.add_files()->set_value("icon_" + std::to_string(i) + ".png");
            auto* info = index.add_groups()->add_infos();
            // Starts count from the end of the index, not from the start of the file: entry 3
            // starts at 12288. The largest, 9999 * 4096 = 40,955,904, still fits an int.
            info->set_start(i * kEntrySize);
            info->set_size(kEntrySize);
        }
        std::string body = index.SerializeAsString();
        uint32_t n = uint32_t(body.size());
        // The 4 extra bytes are the length field in front of the index.
        dataStart = int32_t(n) + 4;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&n), 4);
        out << body;
        std::string entry(kEntrySize, 'x');
        for (int i = 0; i < kEntries; ++i) out << entry;
    }
    ~Pack() { std::filesystem::remove(path); }
};

Pack& pack() {
    static Pack p;
    return p;
}

ravik::ResourceManager& manager() {
    static ravik::ResourceManager m;
    // The static initializer runs Awake once, however often the benchmark functions are entered;
    // the comma expression only supplies a value to store.
    static bool registered = (m.Awake(), true);
    (void)registered;
    return m;
}

void BM_PackEntryRead(benchmark::State& state) {
    manager();
    // The pack is looked up once, outside the loop, so the figure covers reading entries and not
    // finding the file.
    auto file = ravik::CombineFileManager::GetInstance().GetCombineFileByPath(pack().path);
    size_t i = 0;
    for (auto _ : state) {
        auto bytes = file->Read(pack().names[i++ % kEntries]);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PackEntryRead);

void BM_PreadSameBytes(benchmark::State& state) {
    int fd = ::open(pack().path.c_str(), O_RDONLY);
    size_t i = 0;
    for (auto _ : state) {
        // The buffer is allocated inside the loop on purpose of comparison: the bare read also
        // pays for a new one each time.
        std::vector<uint8_t> bytes(kEntrySize);
        // The offset is computed in 64 bits from the same layout the index describes: index 1
        // reads at dataStart + 4096.
        ssize_t n = ::pread(fd, bytes.data(), kEntrySize, pack().dataStart + int64_t(i++ % kEntries) * kEntrySize);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(bytes);
    }
    ::close(fd);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PreadSameBytes);

// A tree of 1,000 bundles: each node has up to three children, breadth first.
std::string TreeBytes() {
    relation_file file;
    std::vector<relation_node*> nodes{file.add_nodes()};
    nodes[0]->set_file("bundle_0.r");
    for (int i = 1; i < 1000; ++i) {
        // Parent (i - 1) / 3 gives node 0 the children 1 to 3 and node 1 the children 4 to 6; the
        // last node, 999, hangs under 332. The kept pointers stay valid while siblings are added,
        // because protobuf allocates each repeated message separately.
        auto* child = nodes[size_t((i - 1) / 3)]->add_nodes();
        child->set_file("bundle_" + std::to_string(i) + ".r");
        nodes.push_back(child);
    }
    return file.SerializeAsString();
}

// Appends a node after all its children, so bundle_364.r, the leftmost leaf, comes first and
// bundle_0.r last. The pointers refer to strings inside the message, which must outlive the list.
void Order(const relation_node& node, std::vector<const std::string*>& out) {
    for (const auto& child : node.nodes()) Order(child, out);
    out.push_back(&node.file());
}

void BM_DependencyTreeResolve(benchmark::State& state) {
    const std::string bytes = TreeBytes();
    for (auto _ : state) {
        relation_file file;
        file.ParseFromString(bytes);
        std::vector<const std::string*> order;
        order.reserve(1000);
        Order(file.nodes(0), order);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_DependencyTreeResolve);

}  // namespace

BENCHMARK_MAIN();

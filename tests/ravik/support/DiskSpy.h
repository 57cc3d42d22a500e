#pragma once
// Sees the order in which files reach the disk and their final names: records every fsync (the file's path and
// its size at that moment) and every rename of the test program, and can make the flush of chosen files fail.
// It replaces the C library's fsync and rename for the whole program, each call going on to the real one, so it
// is included in exactly one source file of a test program.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace disk_spy {

struct Event {
    std::string op;    // "fsync" or "rename"
    std::string path;  // the flushed file, or the renamed one's old name
    std::string to;    // a rename's new name
    int64_t size = 0;  // a flushed file's size
};

struct State {
    std::mutex mutex;
    std::vector<Event> events;
    std::string failFlushSuffix;  // the flush of a file whose path ends so fails with EIO

    void Reset(std::string suffix = {}) {
        std::lock_guard lock(mutex);
        events.clear();
        failFlushSuffix = std::move(suffix);
    }
    std::vector<Event> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    // The flush of `from` that came last before its rename to `to`; none when the rename came unflushed.
    const Event* FlushBeforeRename(const std::vector<Event>& list, const std::string& from, const std::string& to) {
        const Event* flush = nullptr;
        for (const auto& e : list) {
            if (e.op == "fsync" && e.path == from) flush = &e;
            if (e.op == "rename" && e.path == from && e.to == to) return flush;
        }
        return nullptr;
    }
};

inline State& state() {
    static State s;
    return s;
}

inline std::string PathOf(int fd) {
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

}  // namespace disk_spy

extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
    auto& spy = disk_spy::state();
    const std::string path = disk_spy::PathOf(fd);
    struct stat st {};
    const int64_t size = ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : -1;
    {
        std::lock_guard lock(spy.mutex);
        spy.events.push_back({"fsync", path, {}, size});
        if (!spy.failFlushSuffix.empty() && path.ends_with(spy.failFlushSuffix)) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    using Real = int (*)(const char*, const char*);
    static Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
    {
        auto& spy = disk_spy::state();
        std::lock_guard lock(spy.mutex);
        spy.events.push_back({"rename", from, to, 0});
    }
    return real(from, to);
}

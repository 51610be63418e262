#pragma once

#include <csignal>

#include <sys/resource.h>

namespace support {

/// While it lives, no file of this process grows beyond `bytes`: a write beyond is cut short and then fails,
/// as on a full disk, with the system's reason "File too large".
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 100) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit full{bytes, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit usual_{};
    void (*handler_)(int);
};

}  // namespace support

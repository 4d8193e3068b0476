#pragma once

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

// While it lives, a write that would take any regular file of this process past `bytes`
// fails with EFBIG, as writes to a full disk fail, and for root too, which a read-only file
// is not. SIGXFSZ is ignored meanwhile, so the write fails instead of ending the process.
// Keep the window short: the test's own output to a file would be cut as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &before) != 0) {
            throw std::runtime_error("cannot read the file size limit");
        }
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
            std::signal(SIGXFSZ, previousHandler);
            throw std::runtime_error("cannot set the file size limit");
        }
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // The disk has room again.
    void Lift() {
        if (lifted) {
            return;
        }
        lifted = true;
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit before{};
    void (*previousHandler)(int) = SIG_DFL;
    bool lifted = false;
};

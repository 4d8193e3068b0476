#include "platform/JsonlAnalytics.h"

#include "platform/Log.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

// The length of the file up to and with its last newline: what is past it is a line that a
// kill or a full disk cut short.
off_t WholeLines(int fd, off_t size) {
    char block[4096];
    for (off_t end = size; end > 0;) {
        const off_t start = end > static_cast<off_t>(sizeof block) ? end - sizeof block : 0;
        const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        if (got != end - start) {
            return size; // unreadable: leave it as it is
        }
        for (ssize_t k = got; k > 0; --k) {
            if (block[k - 1] == '\n') {
                return start + k;
            }
        }
        end = start;
    }
    return 0;
}
} // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path path, std::uintmax_t maxBytes)
    : path(std::move(path)), maxBytes(maxBytes) {
    Open();
}

JsonlAnalytics::~JsonlAnalytics() {
    if (fd >= 0) {
        ::close(fd);
    }
}

void JsonlAnalytics::Open() {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return;
    }
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) {
        return;
    }
    const off_t whole = WholeLines(reader, info.st_size);
    ::close(reader);
    if (whole != info.st_size && ::ftruncate(fd, whole) != 0) {
        Write("\n"); // cannot cut it: the next line starts on a fresh one instead
    }
}

void JsonlAnalytics::Rotate() {
    ::close(fd);
    fd = -1;
    std::filesystem::path previous = path;
    previous += ".1";
    std::error_code error;
    std::filesystem::rename(path, previous, error);
    Open();
}

std::uintmax_t JsonlAnalytics::Size() const {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// All of `text` or none of it: a short write is cut off again. The size is asked each time,
// since another run of the game may append to the same file.
bool JsonlAnalytics::Write(const std::string& text) {
    const off_t before = static_cast<off_t>(Size());
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            if (done > 0) {
                // Should this fail too, the next open cuts the torn line.
                [[maybe_unused]] const int cut = ::ftruncate(fd, before);
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void JsonlAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append(nlohmann::ordered_json{{"time", UtcNow()}, {"userProperty", name}, {"value", value}}
               .dump());
}

void JsonlAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              std::int64_t parameterValue) {
    Append(nlohmann::ordered_json{
        {"time", UtcNow()}, {"event", name}, {"params", {{parameterName, parameterValue}}}}
               .dump());
}

void JsonlAnalytics::Append(const std::string& line) {
    const std::string text = line + '\n';
    if (fd >= 0) {
        const std::uintmax_t size = Size();
        if (size > 0 && size + text.size() > maxBytes) {
            Rotate();
        }
    }
    if (fd < 0 || !Write(text)) {
        Report();
    }
}

void JsonlAnalytics::Report() {
    if (!reported) {
        reported = true;
        Log::Write("analytics: cannot write " + path.string());
    }
}

#pragma once

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program started with its standard input and output on pipes, for tests that feed it
// and then stop it outright at a moment of their choosing. `extraEnv` (NAME=value) is added
// to this process's environment for it.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> argv, std::vector<std::string> extraEnv = {}) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (std::string& arg : argv) {
            args.push_back(arg.data());
        }
        args.push_back(nullptr);
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) {
            env.push_back(*e);
        }
        for (std::string& e : extraEnv) {
            env.push_back(e.data());
        }
        env.push_back(nullptr);
        const int rc =
            posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild = in[1];
        fromChild = out[0];
        if (rc != 0) {
            pid = -1;
            throw std::runtime_error("cannot start " + argv[0]);
        }
    }
    ~ChildProcess() {
        if (pid > 0) {
            Kill();
        }
        ::close(toChild);
        ::close(fromChild);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Write(std::string_view text) {
        if (::write(toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            throw std::runtime_error("the program stopped reading");
        }
    }

    // The next line, or nothing once the program has gone.
    std::optional<std::string> Line() {
        for (;;) {
            if (const auto end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = ::read(fromChild, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // SIGKILL; gives the signal that ended it.
    int Kill() {
        if (pid <= 0) {
            return 0; // gone already; kill(-1) would signal every process we may reach
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string buffer;
};

/*
 * Remembers whether the variable was set and to what, and puts exactly that back on destruction.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable for the rest of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) {
            before = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (before) {
            ::setenv(name, before->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name;
    std::optional<std::string> before;
};

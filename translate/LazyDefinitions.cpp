/*
 * The first Shown reads the file and logs how that went; later calls only look the word up in what
 * was kept, so the cost of reading falls on that one call.
 */
#include "translate/LazyDefinitions.h"

#include "content/Definitions.h"
#include "platform/Log.h"

#include <chrono>
#include <exception>
#include <utility>

LazyDefinitions::LazyDefinitions(std::filesystem::path file) : file(std::move(file)) {}

// Defined here, where Definitions is a complete type, as unique_ptr's deleter needs.
LazyDefinitions::~LazyDefinitions() = default;

std::string LazyDefinitions::Shown(std::string_view word) {
    if (!tried) {
        // Set before the attempt, so a failed read is not repeated for later words.
        tried = true;
        if (file.empty()) {
            Log::Write("No definitions file: words show without a definition");
        } else {
            try {
                const auto start = std::chrono::steady_clock::now();
                // If the constructor throws, the pointer stays null and lookups fall through to
                // kNone.
                definitions = std::make_unique<Definitions>(file);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                Log::Write("Read " + std::to_string(definitions->Size()) + " definitions from " +
                           file.string() + " in " + std::to_string(took.count()) + " ms");
            } catch (const std::exception& error) {
                // The popup still shows the word and its translation.
                Log::Write(std::string(error.what()) + ": words show without a definition");
            }
        }
    }
    if (definitions) {
        if (auto text = definitions->Find(word)) {
            return std::move(*text);
        }
    }
    return kNone;
}

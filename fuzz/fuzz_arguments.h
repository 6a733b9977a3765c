#pragma once
// A command line from arbitrary bytes: each NUL ends one argument, as in the
// memory the kernel hands a program, so every argument a shell can pass (an
// empty one, one with blanks or line feeds) can be made, and nothing else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> fuzz_arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size == 0) return arguments;
    arguments.emplace_back();
    for (std::size_t index = 0; index < size; ++index) {
        if (data[index] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[index]);
    }
    return arguments;
}

// The same arguments as main gets them, after a program name.
class fuzz_argv {
public:
    explicit fuzz_argv(const std::vector<std::string>& arguments) : words_{"program"} {
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

#pragma once

// What a window test's program writes on its standard error, kept in a file to be read back.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace vurna::gui_test {

// What the program writes on its standard error while this lives, kept in `file`; written out
// again when it ends.
class ErrorOutput {
public:
    explicit ErrorOutput(std::filesystem::path file) : m_file(std::move(file)) {
        std::cerr.flush();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int into = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(into, STDERR_FILENO);
        ::close(into);
    }
    ~ErrorOutput() {
        std::cerr.flush();
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::cerr << text();
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    std::string text() const {
        std::fflush(stderr);
        std::ifstream file(m_file);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_file;
    int m_saved = -1;
};

} // namespace vurna::gui_test

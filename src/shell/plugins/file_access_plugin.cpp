/*
 * Implements the "fs" plug-in's two commands on raw POSIX descriptors. handle_impl first resolves
 * every path argument through the PathScope, so only canonical, in-scope paths reach
 * read_as_json_bytes or copy_bytes. Both stream the source through read_blocks in 64 KiB blocks:
 * one turns the bytes into a JSON array of numbers, the other writes them to the target. Each
 * failure becomes a rejected reply carrying the OS error text, and any other command name returns
 * false so that Plugin::handle can answer "not found".
 */
#include "shell/plugins/file_access_plugin.h"

#include "shell/app_config.h"
#include "shell/app_folders.h"
#include "shell/grants.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vurna::shell {
namespace {

constexpr std::size_t BLOCK_SIZE = 64 * 1024;

// Owns one descriptor and closes it when destroyed. Copying is deleted so that no descriptor is
// closed twice. A negative value, as open returns on failure, is held but never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Calls `on_block` with each block of the file's bytes; the OS error text on failure.
template <class OnBlock>
Result<void> read_blocks(const std::filesystem::path& path, OnBlock on_block) {
    const FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return fail(os_error_text(errno));
    // One buffer is reused for every read, and the callback sees only the first `count` bytes of
    // it.
    std::array<char, BLOCK_SIZE> block{};
    while (true) {
        const ssize_t count = ::read(in.get(), block.data(), block.size());
        if (count < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            return fail(os_error_text(errno));
        }
        // End of file ends the loop with success, so on_block is never called for an empty file.
        if (count == 0)
            return {};
        auto written = on_block(std::string_view(block.data(), static_cast<std::size_t>(count)));
        // The callback's error stops reading and is returned unchanged.
        if (!written)
            return written;
    }
}

Result<std::string> read_as_json_bytes(const std::filesystem::path& path) {
    std::string json = "[";
    auto done = read_blocks(path, [&json](std::string_view bytes) -> Result<void> {
        for (const char byte : bytes) {
            // A comma goes before every number but the first, since a size of 1 means only "[" so
            // far. Bytes 0x41 0xFF give "[65,255]", and an empty file gives "[]".
            if (json.size() > 1)
                json += ',';
            // The cast to unsigned char makes bytes above 0x7F come out as 128 to 255 rather than
            // negative numbers.
            json += std::to_string(static_cast<unsigned char>(byte));
        }
        return {};
    });
    if (!done)
        return fail(done.error());
    return json + "]";
}

Result<void> copy_bytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The target is created with mode 0644 (less the umask), or truncated if it exists, before the
    // source is opened by read_blocks.
    const FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid())
        return fail(os_error_text(errno));
    return read_blocks(from, [&out](std::string_view bytes) -> Result<void> {
        while (!bytes.empty()) {
            const ssize_t count = ::write(out.get(), bytes.data(), bytes.size());
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                return fail(os_error_text(errno));
            }
            // write may take fewer bytes than it was offered; the rest stays in `bytes` and is
            // written on the next pass.
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return {};
    });
}

} // namespace

FileAccessPlugin::FileAccessPlugin(PathScope scope) : Plugin("fs", {}), m_scope(std::move(scope)) {
}

bool FileAccessPlugin::handle_impl(std::string_view command, const nlohmann::json& args,
                                   ReplyHandle& reply) {
    // Every path is checked against the scope before anything touches the file system.
    auto scoped = [&](std::string_view key) -> Result<std::filesystem::path> {
        // A missing, null or non-string argument fails with the argument error before the scope is
        // consulted.
        auto requested = string_argument(args, key, command);
        if (!requested)
            return fail(requested.error());
        if (auto path = m_scope.resolve(requested.value()))
            return *path;
        return fail("forbidden path: " + requested.value());
    };
    if (command == "read_file") {
        auto path = scoped("path");
        if (!path) {
            reply.reject(path.error());
            return true;
        }
        if (auto bytes = read_as_json_bytes(path.value()))
            reply.resolve(std::move(bytes).value());
        else
            reply.reject(bytes.error());
        return true;
    }
    if (command == "copy_file") {
        // The source is checked first, so when both paths are outside the scope the error names
        // fromPath, and no file is opened until both have passed.
        auto from = scoped("fromPath");
        if (!from) {
            reply.reject(from.error());
            return true;
        }
        auto to = scoped("toPath");
        if (!to) {
            reply.reject(to.error());
            return true;
        }
        // Success answers the JSON literal null.
        if (auto copied = copy_bytes(from.value(), to.value()))
            reply.resolve("null");
        else
            reply.reject(copied.error());
        return true;
    }
    // Returning false leaves the "not found" answer to Plugin::handle.
    return false;
}

std::unique_ptr<Plugin> file_access_plugin() {
    // "$APPDATA" in the grants' patterns is tied to the data folder for the configured identifier.
    return std::make_unique<FileAccessPlugin>(
        PathScope(granted_scope("fs"), app_data_folder(app_config().identity.identifier)));
}

} // namespace vurna::shell

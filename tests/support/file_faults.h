#pragma once

// The faults of a disk or a folder that a test run as the superuser cannot bring about, made through
// the text writer's seam of system calls (vel::setFileCalls): a disk that fills after a short write,
// a sync that fails on one thread, a call that refuses with an error number, a file system without
// unnamed files.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <thread>

#include "common/text_file_writer.h"

namespace vel::test {

// A system call refused with `error`.
inline int refuse(int error) {
    errno = error;
    return -1;
}

// A disk with room for `room` bytes more: writes what fits, short of what was asked, then refuses
// with ENOSPC.
inline auto fullDisk(std::atomic<std::size_t>& room) {
    return [&room](int fd, const void* data, std::size_t size) -> ssize_t {
        const std::size_t n = std::min(size, room.load());
        if (n == 0) return refuse(ENOSPC);
        room -= n;
        return ::write(fd, data, n);
    };
}

// A sync that fails with EIO on `thread` (the writer's own: the commit's) or, `elsewhere`, on every
// other thread (the syncs made as the file goes), and syncs on the rest.
inline auto syncFailing(std::thread::id thread, bool elsewhere = false) {
    return [thread, elsewhere](int fd) {
        return (std::this_thread::get_id() == thread) != elsewhere ? refuse(EIO) : ::fdatasync(fd);
    };
}

// A file system that has no file without a name (a network share): open(O_TMPFILE) refused with
// `error`, as such a system refuses it; with `createError`, the named temporary file beside the
// target refused too.
inline auto withoutUnnamedFiles(int error, int createError = 0) {
    return [error, createError](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) return refuse(error);
        if (createError != 0 && (flags & O_CREAT) != 0) return refuse(createError);
        return ::open(path, flags, mode);
    };
}

// A folder that refuses to be opened (to be read, or synced) with `error`.
inline auto folderRefused(int error) {
    return [error](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) != O_TMPFILE && (flags & O_DIRECTORY) != 0) return refuse(error);
        return ::open(path, flags, mode);
    };
}

// The system's calls stood in for while it lives, and given back.
struct FileCallsReplaced {
    explicit FileCallsReplaced(FileCalls calls) { setFileCalls(std::move(calls)); }
    ~FileCallsReplaced() { setFileCalls({}); }
    FileCallsReplaced(const FileCallsReplaced&) = delete;
    FileCallsReplaced& operator=(const FileCallsReplaced&) = delete;
};

}  // namespace vel::test

#include "platform/runtime/Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new file beside path with a name no other writer uses. A replacement starts private and takes the
// old file's permissions once complete; a first file gets the usual ones, 0666 less the umask.
int CreateTemporary(const std::string& path, bool replacing, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file beside the target, renamed over it once it is complete and on disk.
bool ReplaceAtomically(const std::string& path, const std::string& text, const struct stat* old) {
    std::string temp;
    const int fd = CreateTemporary(path, old != nullptr, temp);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, text);
    if (ok && old) {
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root may give the file back to its owner; anyone else already is the owner.
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

// For a folder that takes no new file: rewrite the file itself, then cut off what is left of the old.
bool ReplaceInPlace(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// The file a path names, through any symbolic links, so that a link is kept and its target replaced.
std::string ResolvedPath(const char* fileName) {
    char resolved[PATH_MAX];
    if (::realpath(fileName, resolved))
        return resolved;
    return fileName;
}

// Asks the system itself, so that every reason to refuse counts: permissions, a read-only mount, an
// immutable file.
bool OpensForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& fileName, std::string& text) {
    std::FILE* file = std::fopen(fileName.c_str(), "rbe");
    if (!file)
        return false;
    text.clear();
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool IsWritableFile(const std::string& fileName) {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode) && OpensForWriting(fileName);
}

bool WriteWholeFile(const std::string& fileName, const std::string& text) {
    if (fileName.empty())
        return false;
    const std::string path = ResolvedPath(fileName.c_str());
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !IsWritableFile(path))
        return false;
    if (!exists && errno != ENOENT)
        return false;
    if (ReplaceAtomically(path, text, exists ? &old : nullptr))
        return true;
    return exists && ReplaceInPlace(path, text);
}

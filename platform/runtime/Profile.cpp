#include "platform/runtime/Profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Bom = "\xEF\xBB\xBF";
// Links followed before a path counts as a loop, as the system counts them.
constexpr int MaxLinks = 40;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Names compare in ASCII without regard to case; other bytes must be equal.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// A value in one pair of matching quotes, as a hand-edited file may hold it.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::size_t BomLength(const std::string& text) {
    return text.compare(0, Bom.size(), Bom) == 0 ? Bom.size() : 0;
}

// One line of a text: its content, and where the next begins. LF, CRLF and a lone CR end a line; the
// last line may have no end.
struct Line {
    std::size_t ContentEnd, Next;
    bool Terminated;
};

Line LineAt(const std::string& text, std::size_t pos) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos)
        return {text.size(), text.size(), false};
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {end, end + (crlf ? 2 : 1), true};
}

// Where a section and one of its keys stand in a file's text (offsets into the whole text).
struct Location {
    bool HasSection = false;
    bool HasKey = false;
    // The key's value, blanks around it left out.
    std::size_t ValueBegin = 0, ValueEnd = 0;
    // Everything after "=" up to the line end.
    std::size_t AfterEquals = 0, LineEnd = 0;
    // Where a new key goes: after the section's last line that is not blank. That line may lack a line
    // end when it is the last of the file.
    std::size_t InsertAt = 0;
    bool InsertAfterUnterminated = false;
};

// Only the first copy of a section counts, and within it the first copy of a key; lines before any
// section belong to none.
Location Locate(const std::string& text, std::string_view section, std::string_view key) {
    Location at;
    bool inSection = false;
    for (std::size_t pos = BomLength(text); pos < text.size();) {
        const Line end = LineAt(text, pos);
        const std::string_view content(text.data() + pos, end.ContentEnd - pos);
        const std::string_view line = Trim(content);

        if (!line.empty() && line.front() == '[') {
            if (inSection)
                break;
            const std::string_view name = Trim(line.substr(1, line.find(']') - 1));
            if (SameName(name, section)) {
                inSection = true;
                at.HasSection = true;
                at.InsertAt = end.Next;
                at.InsertAfterUnterminated = !end.Terminated;
            }
        } else if (inSection && !line.empty()) {
            at.InsertAt = end.Next;
            at.InsertAfterUnterminated = !end.Terminated;
            const std::size_t equals = content.find('=');
            if (!at.HasKey && equals != std::string_view::npos &&
                SameName(Trim(content.substr(0, equals)), key)) {
                const std::size_t valueStart = pos + equals + 1;
                const std::string_view value = Trim(content.substr(equals + 1));
                at.HasKey = true;
                at.ValueBegin =
                    value.empty() ? valueStart : static_cast<std::size_t>(value.data() - text.data());
                at.ValueEnd = at.ValueBegin + value.size();
                at.AfterEquals = valueStart;
                at.LineEnd = end.ContentEnd;
            }
        }
        pos = end.Next;
    }
    return at;
}

// The whole of a regular file, or false when there is none to read. Anything else is never read, and a
// FIFO or a device is not even opened for it: a FIFO would block the reader, a device may never end.
bool ReadRegularFile(const std::string& path, std::string& text) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Checked again on what was opened, in case the name changed hands in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    text.clear();
    if (ok)
        text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    while (ok) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ok;
}

// The line end new lines take: the file's own (that of its first line), LF for a new file.
std::string_view LineEndOf(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos || text[end] == '\n')
        return "\n";
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

// Names and values that would not read back as written: a line end would split the line, "=" in a
// key would move the value's start, "]" in a section would end its name early, and a key starting
// with "[" would read as a section.
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    auto hasLineEnd = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value))
        return false;
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return false;
    return key.empty() || key.front() != '[';
}

std::string Updated(const std::string& text, std::string_view section, std::string_view key,
                    std::string_view value) {
    const Location at = Locate(text, section, key);
    const std::string_view eol = LineEndOf(text);
    std::string result;
    if (at.HasKey) {
        // The key keeps its own spelling and the blanks after "=", unless the value brings blanks of
        // its own: writing the same value twice must give the same line.
        const std::size_t replaceFrom =
            !value.empty() && IsBlank(value.front()) ? at.AfterEquals : at.ValueBegin;
        result.reserve(text.size() + value.size());
        result.append(text, 0, replaceFrom);
        result.append(value);
        result.append(text, at.LineEnd);
        return result;
    }
    std::string line;
    line.append(key).append("=").append(value).append(eol);
    if (at.HasSection) {
        result.append(text, 0, at.InsertAt);
        if (at.InsertAfterUnterminated)
            result.append(eol);
        result.append(line);
        result.append(text, at.InsertAt);
        return result;
    }
    // A new section goes right after the last line, which gets a line end if it has none.
    result = text;
    if (result.size() > BomLength(text) && result.back() != '\n' && result.back() != '\r')
        result.append(eol);
    result.append("[").append(section).append("]").append(eol).append(line);
    return result;
}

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

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once every symbolic link on the way is followed, also when the last link
// points at nothing yet, so that a link is written through and never replaced. False for a loop.
bool FollowLinks(std::string path, std::string& file) {
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            file = path;
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
            return false;
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    return false;
}

// ---- Temporary files ------------------------------------------------------------------------------
//
// A save writes "<name>.saving-<pid>-<n>" beside the file and holds it locked until it has been renamed
// over the file or removed. One found unlocked was left by a save that was killed.

constexpr std::string_view TemporaryTag = ".saving-";

// Whether a folder entry is named as this file's temporary files are: the file's name, the tag, then
// digits, "-" and digits.
bool IsTemporaryName(std::string_view entry, std::string_view file) {
    if (!entry.starts_with(file) || !entry.substr(file.size()).starts_with(TemporaryTag))
        return false;
    const std::string_view rest = entry.substr(file.size() + TemporaryTag.size());
    const std::size_t dash = rest.find('-');
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Removes what killed saves of this file left: regular files named as its temporary files, owned by
// this user or by the file's owner (root saving a user's file gives the file back to its owner), and
// not locked by a save still running. Nothing else in the folder is touched.
void RemoveLeftTemporaries(const std::string& path, uid_t fileOwner) {
    DIR* folder = ::opendir(DirectoryOf(path).c_str());
    if (!folder)
        return;
    const int folderFd = ::dirfd(folder);
    const std::string file = NameOf(path);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryName(entry->d_name, file))
            continue;
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {
        }, now{};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            (info.st_uid == ::geteuid() || info.st_uid == fileOwner) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == info.st_ino &&
            now.st_dev == info.st_dev)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

// A new temporary file beside path, locked. A replacement starts private and takes the old file's
// permissions once complete; a first file gets the usual ones, 0666 less the umask. Returns -1 with
// errno set when the folder takes no new file.
int CreateTemporary(const std::string& path, bool replacing, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp =
            path + std::string(TemporaryTag) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Between its creation and this lock another save may have taken it for a left one and removed
        // it; then it is no longer under its name, and a new one is made.
        struct stat mine {
        }, named{};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
            mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

enum class Outcome { Done, FolderRefuses, Failed };

// The folder takes no new file: the cases where rewriting the file itself is the way left.
bool FolderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

// A temporary file beside the target, renamed over it once it is complete and on disk. The lock stays
// on until the rename is done.
Outcome ReplaceAtomically(const std::string& path, const std::string& text, const struct stat* old) {
    std::string temp;
    const int fd = CreateTemporary(path, old != nullptr, temp);
    if (fd < 0)
        return FolderRefuses(errno) ? Outcome::FolderRefuses : Outcome::Failed;
    bool ok = WriteAll(fd, text);
    if (ok && old) {
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root may give the file back to its owner; anyone else already is the owner.
        }
    }
    ok = ok && ::fsync(fd) == 0;
    int renameError = 0;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        renameError = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.c_str());
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        return FolderRefuses(renameError) ? Outcome::FolderRefuses : Outcome::Failed;
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Outcome::Done;
}

// For a folder that takes no new file: the file is rewritten through itself. The new text goes out in
// one write, padded with line ends to the old length, and only then is the rest cut off, so a kill
// between the two leaves blank lines after the new text, never old bytes. What this cannot promise, a
// kill in the middle of a write longer than one page or a power loss before the data is on disk may
// leave a mix of old and new pages.
bool ReplaceInPlace(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string padded = text;
    if (ok && static_cast<std::size_t>(info.st_size) > text.size())
        padded.append(static_cast<std::size_t>(info.st_size) - text.size(), '\n');
    ok = ok && WriteAll(fd, padded) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 &&
         ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// Asks the system itself, so that every reason to refuse counts: permissions, a read-only mount, an
// immutable file.
bool OpensForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

unsigned GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer,
                                  unsigned size, const char* fileName) {
    if (!buffer || size == 0)
        return 0;
    std::string_view value = Trim(def ? def : "");
    std::string text;
    if (section && key && fileName && ReadRegularFile(fileName, text)) {
        const Location at = Locate(text, Trim(section), Trim(key));
        if (at.HasKey)
            value = Unquoted(std::string_view(text).substr(at.ValueBegin, at.ValueEnd - at.ValueBegin));
    }
    const std::size_t length = std::min({value.size(), MaxValueLength, static_cast<std::size_t>(size - 1)});
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return static_cast<unsigned>(length);
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
    if (!fileName)
        return false;
    ProfileEdit edit(fileName);
    return edit.Write(section, key, value) && edit.Commit();
}

ProfileEdit::ProfileEdit(std::string fileName) : FFileName(std::move(fileName)) {}

bool ProfileEdit::Load() {
    FState = State::Unwritable;
    if (FFileName.empty() || !FollowLinks(FFileName, FPath))
        return false;
    FExists = ::stat(FPath.c_str(), &FOld) == 0;
    if (FExists) {
        // Refuse what cannot be rewritten as a file, and a file its owner has made read-only, even
        // where its folder would take a replacement.
        if (!S_ISREG(FOld.st_mode) || !OpensForWriting(FPath) || !ReadRegularFile(FPath, FOriginal))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    FText = FOriginal;
    FState = State::Loaded;
    return true;
}

bool ProfileEdit::Write(const char* section, const char* key, const char* value) {
    if (!section || !key || !value)
        return false;
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    if (!Writable(sectionName, keyName, value))
        return false;
    if (FState == State::Unread)
        Load();
    if (FState != State::Loaded)
        return false;
    FText = Updated(FText, sectionName, keyName, value);
    return true;
}

bool ProfileEdit::Commit() {
    if (FState == State::Unwritable)
        return false;
    if (FState == State::Unread || (FExists && FText == FOriginal))
        return true;
    RemoveLeftTemporaries(FPath, FExists ? FOld.st_uid : ::geteuid());
    Outcome outcome = ReplaceAtomically(FPath, FText, FExists ? &FOld : nullptr);
    if (outcome == Outcome::FolderRefuses && FExists && ReplaceInPlace(FPath, FText))
        outcome = Outcome::Done;
    if (outcome != Outcome::Done)
        return false;
    // Committed: what the file now holds is where further writes start.
    FOriginal = FText;
    FExists = ::stat(FPath.c_str(), &FOld) == 0;
    return true;
}

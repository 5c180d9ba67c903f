#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <linux/capability.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include <QDir>
#include <QStandardPaths>

#include "platform/runtime/Paths.h"
#include "platform/runtime/Profile.h"
#include "testing/Fakes.h"

namespace {

using namespace std::string_literals;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Read(const std::string& path, const char* section, const char* key, unsigned size = 4096) {
    std::vector<char> buffer(size, '#');
    const unsigned length =
        GetPrivateProfileStringA(section, key, "(default)", buffer.data(), size, path.c_str());
    EXPECT_EQ(buffer[length], '\0');
    return std::string(buffer.data(), length);
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Root passes every permission check; this clears the capabilities that let it, for the calling thread
// and the guard's lifetime, so that a read-only file refuses root as it refuses a user.
class PermissionsBindRoot {
public:
    PermissionsBindRoot() {
        if (::geteuid() != 0) {
            FActive = true;
            return;
        }
        if (::syscall(SYS_capget, &FHeader, FSaved) != 0)
            return;
        __user_cap_data_struct cleared[2] = {FSaved[0], FSaved[1]};
        cleared[0].effective = cleared[1].effective = 0;
        FActive = ::syscall(SYS_capset, &FHeader, cleared) == 0;
        FDropped = FActive;
    }
    ~PermissionsBindRoot() {
        if (FDropped)
            ::syscall(SYS_capset, &FHeader, FSaved);
    }
    bool Active() const { return FActive; }

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
    bool FActive = false;
    bool FDropped = false;
};

// ---- Reading -----------------------------------------------------------------------------------------

struct ReadCase {
    const char* Name;
    std::string File;
    const char* Section;
    const char* Key;
    std::string Expected;
};

std::string RandomBytes(std::size_t count) {
    std::mt19937 generator(20240416);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

TEST(Profile, ReadsTheFirstKeyOfTheFirstSection) {
    const std::string longLine(100 * 1024, 'x');
    const ReadCase cases[] = {
        {"plain", "[Config]\nTop=5\n", "Config", "Top", "5"},
        {"names in any case", "[cONFIG]\ntOP=5\n", "Config", "TOP", "5"},
        {"blanks around names and value", "  [ Config ]  \n\t Top \t=  5 8  \n", "Config", " Top ", "5 8"},
        {"an empty value", "[Config]\nTop=\nLeft=2\n", "Config", "Top", ""},
        {"the first '=' ends the key", "[Config]\nPath=a=b\n", "Config", "Path", "a=b"},
        {"CRLF", "[Config]\r\nTop=5\r\nLeft=6\r\n", "Config", "Left", "6"},
        {"a byte-order mark", "\xEF\xBB\xBF[Config]\r\nTop=5\r\n", "Config", "Top", "5"},
        {"no final newline", "[Config]\nTop=5", "Config", "Top", "5"},
        {"a final CR alone", "[Config]\nTop=5\r", "Config", "Top", "5"},
        {"a key twice", "[Config]\nTop=1\nTop=2\n", "Config", "Top", "1"},
        {"a section twice", "[Config]\nTop=1\n[Other]\n[config]\nTop=2\n", "Config", "Top", "1"},
        {"a key only in the second copy", "[Config]\nTop=1\n[Config]\nLeft=2\n", "Config", "Left",
         "(default)"},
        {"a key outside any section", "Top=1\n[Config]\nLeft=2\n", "Config", "Top", "(default)"},
        {"the key in another section", "[Other]\nTop=1\n[Config]\n", "Config", "Top", "(default)"},
        {"a section line without its bracket", "[Config\nTop=1\n", "Config", "Top", "1"},
        {"a line without '='", "[Config]\nTop\nTop 5\n", "Config", "Top", "(default)"},
        {"a comment is no key", "[Config]\n;Top=1\n", "Config", "Top", "(default)"},
        {"NUL bytes", "\0\0[Config]\nTop=1\n\0"s, "Config", "Top", "(default)"},
        {"NUL bytes elsewhere", "[Config]\n\0\0\0\nTop=7\n"s, "Config", "Top", "7"},
        {"random bytes", RandomBytes(4096), "Config", "Top", "(default)"},
        {"a 100 KB line", "[Config]\n" + longLine + "\nTop=3\n", "Config", "Top", "3"},
        {"a value cut at 2047", "[Config]\nTop=" + longLine + "\n", "Config", "Top",
         longLine.substr(0, 2047)},
        {"an empty file", "", "Config", "Top", "(default)"},
    };
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(path, c.File);
        EXPECT_EQ(Read(path, c.Section, c.Key), c.Expected);
    }
}

TEST(Profile, ReadingWithoutAFileGivesTheDefault) {
    TestDirectory dir;
    EXPECT_EQ(Read(dir.File("missing.ini"), "Config", "Top"), "(default)");
    // A folder where the file should be.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File("folder.ini"))));
    EXPECT_EQ(Read(dir.File("folder.ini"), "Config", "Top"), "(default)");
}

TEST(Profile, CopiesNoMoreThanTheBufferTakes) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=12345\n");
    EXPECT_EQ(Read(path, "Config", "Top", 4), "123");
    EXPECT_EQ(Read(path, "Config", "Top", 1), "");
    EXPECT_EQ(Read(path, "Config", "Missing", 4), "(de");
    EXPECT_EQ(GetPrivateProfileStringA("Config", "Top", "", nullptr, 0, path.c_str()), 0u);
}

// ---- Writing -----------------------------------------------------------------------------------------

struct WriteCase {
    const char* Name;
    std::string Before; // "(none)": no file
    const char* Key;
    const char* Value;
    std::string After;
};

TEST(Profile, WriteChangesOneLineAndKeepsEveryOther) {
    const WriteCase cases[] = {
        {"a new file", "(none)", "Top", "5", "[Config]\nTop=5\n"},
        {"an empty file", "", "Top", "5", "[Config]\nTop=5\n"},
        {"replaced in place", "; note\n[Config]\nTop=1\nLeft=2\n\n[Other]\nTop=9\n", "Top", "5",
         "; note\n[Config]\nTop=5\nLeft=2\n\n[Other]\nTop=9\n"},
        {"the key keeps its spelling and layout", "[config]\n  TOP = 1  \n", "top", "5",
         "[config]\n  TOP = 5\n"},
        {"an empty value replaced", "[Config]\nTop=\nLeft=2\n", "Top", "5", "[Config]\nTop=5\nLeft=2\n"},
        {"blanks in the value written as given", "[Config]\n", "LastHours", " 8.60",
         "[Config]\nLastHours= 8.60\n"},
        {"a value with blanks of its own written again", "[Config]\nLastHours= 8.60\n", "LastHours", " 8.60",
         "[Config]\nLastHours= 8.60\n"},
        {"a new key at the end of its section", "[Config]\nTop=1\n\n\n[Other]\nX=1\n", "Left", "2",
         "[Config]\nTop=1\nLeft=2\n\n\n[Other]\nX=1\n"},
        {"a new key in an empty section", "[Config]\n[Other]\n", "Left", "2", "[Config]\nLeft=2\n[Other]\n"},
        {"CRLF kept", "[Config]\r\nTop=1\r\n", "Left", "2", "[Config]\r\nTop=1\r\nLeft=2\r\n"},
        {"CRLF kept in a replaced line", "[Config]\r\nTop=1\r\nLeft=2\r\n", "Top", "5",
         "[Config]\r\nTop=5\r\nLeft=2\r\n"},
        {"the byte-order mark kept", "\xEF\xBB\xBF[Config]\nTop=1\n", "Top", "5",
         "\xEF\xBB\xBF[Config]\nTop=5\n"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "Top", "5", "\xEF\xBB\xBF[Config]\nTop=5\n"},
        {"no final newline", "[Config]\nTop=1", "Left", "2", "[Config]\nTop=1\nLeft=2\n"},
        {"a final CR alone", "[Config]\nTop=1\r", "Left", "2", "[Config]\nTop=1\r\nLeft=2\n"},
        {"no final newline in a replaced line", "[Config]\nTop=1", "Top", "5", "[Config]\nTop=5"},
        {"a new section after the others", "[Other]\nX=1\n", "Top", "5", "[Other]\nX=1\n\n[Config]\nTop=5\n"},
        {"a new section after a blank line", "[Other]\nX=1\n\n", "Top", "5",
         "[Other]\nX=1\n\n[Config]\nTop=5\n"},
        {"a new section, CRLF, no final newline", "[Other]\r\nX=1", "Top", "5",
         "[Other]\r\nX=1\r\n\r\n[Config]\r\nTop=5\r\n"},
        {"the first of two sections", "[Config]\nTop=1\n[Config]\nTop=2\n", "Top", "5",
         "[Config]\nTop=5\n[Config]\nTop=2\n"},
        {"a new key in the first of two sections", "[Config]\nTop=1\n[Config]\nLeft=2\n", "Left", "3",
         "[Config]\nTop=1\nLeft=3\n[Config]\nLeft=2\n"},
        {"the first of two keys", "[Config]\nTop=1\nTop=2\n", "Top", "5", "[Config]\nTop=5\nTop=2\n"},
        {"keys outside any section left alone", "Top=1\n[Config]\n", "Top", "5", "Top=1\n[Config]\nTop=5\n"},
        {"damage kept byte for byte", "\0\xFF\xFEjunk\r\n[Config]\n\0=\0\nTop=1\n"s, "Top", "5",
         "\0\xFF\xFEjunk\r\n[Config]\n\0=\0\nTop=5\n"s},
    };
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ::unlink(path.c_str());
        if (c.Before != "(none)")
            WriteFile(path, c.Before);
        EXPECT_TRUE(WritePrivateProfileStringA("Config", c.Key, c.Value, path.c_str()));
        EXPECT_EQ(ReadFile(path), c.After);
        EXPECT_EQ(Read(path, "Config", c.Key), std::string(c.Value).substr(c.Value[0] == ' ' ? 1 : 0));
    }
}

TEST(Profile, NewKeysStandInTheOrderOfTheirFirstWrites) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    const char* keys[] = {"LastDate", "LastStartTime", "LastHours",  "Top",
                          "Left",     "UsePay",        "PayPerHour", "VarnelDate"};
    for (const char* key : keys)
        ASSERT_TRUE(WritePrivateProfileStringA("Config", key, "1", path.c_str()));
    // Writing them again changes no place.
    ASSERT_TRUE(WritePrivateProfileStringA("Config", "top", "2", path.c_str()));
    EXPECT_EQ(ReadFile(path), "[Config]\nLastDate=1\nLastStartTime=1\nLastHours=1\nTop=2\nLeft=1\n"
                              "UsePay=1\nPayPerHour=1\nVarnelDate=1\n");
}

TEST(Profile, RefusesNamesAndValuesThatWouldNotReadBack) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=1\n");
    const char* refused[][3] = {
        {"Config", "Top", "1\n2"}, {"Config", "Top", "1\r"}, {"Con]fig", "Top", "1"},
        {"Config", "To=p", "1"},   {"Config", "[Top", "1"},  {"Con\nfig", "Top", "1"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(WritePrivateProfileStringA(c[0], c[1], c[2], path.c_str()))
            << c[0] << " " << c[1] << " " << c[2];
        EXPECT_EQ(ReadFile(path), "[Config]\nTop=1\n");
    }
    EXPECT_FALSE(WritePrivateProfileStringA("Config", "Top", nullptr, path.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("Config", "Top", "1", dir.File("no/such/folder.ini").c_str()));
    // A regular file where a folder should be refuses root as well.
    EXPECT_FALSE(WritePrivateProfileStringA("Config", "Top", "1", (path + "/inner.ini").c_str()));
}

TEST(Profile, AWriteReplacesTheFileWholeAndKeepsItsPermissions) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const struct stat before = StatOf(path);

    ASSERT_TRUE(WritePrivateProfileStringA("Config", "Top", "2", path.c_str()));
    const struct stat after = StatOf(path);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file took the old one's name
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir.Path()))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Dovrane.ini"});
}

TEST(Profile, ANewFileTakesTheUsualPermissions) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    const mode_t saved = ::umask(027);
    const bool written = WritePrivateProfileStringA("Config", "Top", "1", path.c_str());
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

TEST(Profile, AWriteThroughALinkChangesItsTarget) {
    TestDirectory dir;
    const std::string target = dir.File("real.ini");
    const std::string link = dir.File("Dovrane.ini");
    WriteFile(target, "[Config]\nTop=1\n");
    ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("Config", "Top", "2", link.c_str()));
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(target), "[Config]\nTop=2\n");
}

// A read-only file is refused whether or not its folder would take a replacement; a writable file in
// a folder that takes no new file is written in place.
TEST(Profile, RespectsAReadOnlyFileAndWritesInPlaceInAReadOnlyFolder) {
    struct Case {
        const char* Name;
        mode_t File, Folder;
        bool Written;
    } cases[] = {
        {"read-only file", 0444, 0755, false},
        {"read-only file in a read-only folder", 0444, 0555, false},
        {"writable file in a read-only folder", 0644, 0555, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestDirectory dir;
        const std::string folder = dir.File("settings");
        const std::string path = folder + "/Dovrane.ini";
        const std::string old = "; keep me\r\n[Config]\r\nTop=1\r\nLeft=2\r\n";
        if (!QDir().mkdir(QString::fromStdString(folder))) {
            ADD_FAILURE() << "cannot make " << folder;
            continue;
        }
        WriteFile(path, old);
        if (::chmod(path.c_str(), c.File) != 0 || ::chmod(folder.c_str(), c.Folder) != 0) {
            ADD_FAILURE() << "cannot set the permissions";
            continue;
        }
        const ino_t inode = StatOf(path).st_ino;
        bool written = false;
        bool refusesUs = true;
        {
            PermissionsBindRoot guard;
            if (guard.Active()) {
                const int fd = ::open(path.c_str(), O_WRONLY);
                refusesUs = fd < 0;
                if (fd >= 0)
                    ::close(fd);
                written = WritePrivateProfileStringA("Config", "Top", "5", path.c_str());
            }
            if (!guard.Active() || (c.File == 0444 && !refusesUs)) {
                ::chmod(folder.c_str(), 0755);
                GTEST_SKIP() << "this machine lets the tests write a read-only file";
            }
        }
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(written, c.Written);
        if (c.Written) {
            EXPECT_EQ(ReadFile(path), "; keep me\r\n[Config]\r\nTop=5\r\nLeft=2\r\n");
            EXPECT_EQ(StatOf(path).st_ino, inode);
            EXPECT_EQ(StatOf(path).st_mode & 07777, c.File);
        } else {
            EXPECT_EQ(ReadFile(path), old);
        }
    }
}

// ---- Where the file lives ----------------------------------------------------------------------------

TEST(ProgramFilePath, BesideTheExecutableUnlessThatFolderTakesNoFileAndHoldsNone) {
    TestDirectory dir;
    EXPECT_EQ(ProgramFilePath("Dovrane.ini"), dir.File("Dovrane.ini"));

    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    std::string inConfig, withFile;
    {
        PermissionsBindRoot guard;
        if (!guard.Active()) {
            ::chmod(dir.Path().c_str(), 0755);
            GTEST_SKIP() << "cannot make a folder refuse the tests";
        }
        inConfig = ProgramFilePath("Dovrane.ini");
    }
    WriteFile(dir.File("Dovrane.ini"), "");
    {
        PermissionsBindRoot guard;
        withFile = ProgramFilePath("Dovrane.ini");
    }
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(inConfig, (config + "/Dovrane.ini").toStdString());
    EXPECT_TRUE(QDir(config).exists()); // ready for the first write
    EXPECT_EQ(withFile, dir.File("Dovrane.ini"));
}

} // namespace

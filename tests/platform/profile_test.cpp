/*
 * Tests the INI-style profile functions and the choice of the settings file's folder by running
 * them on real files, links and permissions. Most tests hold a table of cases: each case puts
 * exact bytes at one path, calls the reader or the writer, and compares either the value read or
 * the whole file byte for byte, so that a stray change anywhere in the text shows. Read() is the
 * common way to read a value, and its "(default)" result marks a key that was not found.
 * PermissionsBindRoot lets the permission tests run as root too. Those tests change modes that
 * outlive a single call, so they put the folder's write permission back before they compare or
 * leave.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/runtime/Paths.h"
#include "platform/runtime/Profile.h"
#include "testing/Fakes.h"

namespace {

using namespace std::string_literals;

// Returns the value read, or "(default)" when the reader finds no such key, which keeps a missing
// key apart from an empty value. The size must be at least 1, because the byte at the returned
// length is looked at.
std::string Read(const std::string& path, const char* section, const char* key, unsigned size = 4096) {
    // Filled with '#' so that a terminator found after the call was written by the call and was
    // not there before.
    std::vector<char> buffer(size, '#');
    const unsigned length =
        GetPrivateProfileStringA(section, key, "(default)", buffer.data(), size, path.c_str());
    // The returned length leaves out the terminator: with size 4 and the value 12345 it is 3, and
    // the zero stands in buffer[3], the last byte.
    EXPECT_EQ(buffer[length], '\0');
    return std::string(buffer.data(), length);
}

// Follows links, so it describes the target. A failure is recorded but does not stop the test, and
// the caller then gets a zeroed struct.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Root passes every permission check; this clears the capabilities that let it, for the calling thread
// and the guard's lifetime, so that a read-only file refuses root as it refuses a user.
class PermissionsBindRoot {
public:
    // For a user other than root there is nothing to drop, so the guard is active at once. For
    // root it becomes active only when both system calls succeed, and callers have to ask Active()
    // before they rely on a refusal.
    PermissionsBindRoot() {
        if (::geteuid() != 0) {
            FActive = true;
            return;
        }
        if (::syscall(SYS_capget, &FHeader, FSaved) != 0)
            return;
        // Version 3 of the capability interface spreads 64 capabilities over two structs of 32
        // bits each, so both halves have to be cleared.
        __user_cap_data_struct cleared[2] = {FSaved[0], FSaved[1]};
        // The permitted set stays as it was. That is what allows the destructor to raise the
        // effective set again.
        cleared[0].effective = cleared[1].effective = 0;
        FActive = ::syscall(SYS_capset, &FHeader, cleared) == 0;
        FDropped = FActive;
    }
    // Restores only what was really dropped. After a failed capget FSaved may still be all zero,
    // and setting that would take the capabilities away for good.
    ~PermissionsBindRoot() {
        if (FDropped)
            ::syscall(SYS_capset, &FHeader, FSaved);
    }
    bool Active() const { return FActive; }

private:
    // A pid of 0 means the calling thread, so other threads of the process keep their
    // capabilities.
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
    bool FActive = false;
    // Kept apart from FActive, which is also true for a plain user, who has nothing to restore.
    bool FDropped = false;
};

// ---- Reading -----------------------------------------------------------------------------------------

struct ReadCase {
    const char* Name;
    // A std::string rather than a char pointer, since some cases hold NUL bytes. Their literals
    // carry the s suffix so that the length goes beyond the first NUL.
    std::string File;
    const char* Section;
    const char* Key;
    std::string Expected;
};

// The seed is fixed and the standard defines the output of mt19937, so the bytes are the same on
// each run and a failure can be repeated.
std::string RandomBytes(std::size_t count) {
    std::mt19937 generator(20240416);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// The cases pin down that the first match wins and that the search ends with the first section of
// the name: a key that stands only in a second [Config] is not found. NUL is no blank, so two NULs
// before "[Config]" keep that line from being a section header, while a line of NULs inside the
// section is passed over.
TEST(Profile, ReadsTheFirstKeyOfTheFirstSection) {
    // 102400 characters. As a line without '=' it has to be skipped whole; as a value it comes
    // back as 2047 characters, a limit of the reader itself, since the buffer of 4096 would take
    // more.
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
        // The cases share one path, so a reader that kept the text of an earlier case would fail
        // here.
        WriteFile(path, c.File);
        EXPECT_EQ(Read(path, c.Section, c.Key), c.Expected);
    }
}

// What stands under the file's name: only a regular file, or a link to one, is read or written. Nothing
// else is opened for reading (a FIFO would hang the reader), nothing else is written, and a link stays a
// link whose target takes the write, even a target that does not exist yet.
TEST(Profile, OnlyARegularFileIsReadOrWritten) {
    struct Case {
        const char* Name;
        // The folder string ends with its separator, so the makers append bare names to it.
        std::function<void(const std::string& folder)> Make; // puts something at folder + "Dovrane.ini"
        const char* Read;
        const char* Written; // the file that takes the write, relative to the folder; nullptr: refused
        mode_t Kind;         // what stays under the name
    } cases[] = {
        {"no file", [](const std::string&) {}, "(default)", "Dovrane.ini", S_IFREG},
        {"a FIFO", [](const std::string& d) { ASSERT_EQ(::mkfifo((d + "Dovrane.ini").c_str(), 0644), 0); },
         "(default)", nullptr, S_IFIFO},
        {"a folder", [](const std::string& d) { ASSERT_EQ(::mkdir((d + "Dovrane.ini").c_str(), 0755), 0); },
         "(default)", nullptr, S_IFDIR},
        {"a link to a device",
         [](const std::string& d) { ASSERT_EQ(::symlink("/dev/null", (d + "Dovrane.ini").c_str()), 0); },
         "(default)", nullptr, S_IFLNK},
        {"a link to a FIFO",
         [](const std::string& d) {
             ASSERT_EQ(::mkfifo((d + "pipe").c_str(), 0644), 0);
             // A relative target is resolved from the folder of the link, not from the working
             // directory of the tests.
             ASSERT_EQ(::symlink("pipe", (d + "Dovrane.ini").c_str()), 0);
         },
         "(default)", nullptr, S_IFLNK},
        {"a link to a file",
         [](const std::string& d) {
             WriteFile(d + "real.ini", "[Config]\nTop=1\n");
             ASSERT_EQ(::symlink("real.ini", (d + "Dovrane.ini").c_str()), 0);
         },
         "1", "real.ini", S_IFLNK},
        {"relative links through a subfolder",
         [](const std::string& d) {
             ASSERT_EQ(::mkdir((d + "sub").c_str(), 0755), 0);
             WriteFile(d + "sub/real.ini", "[Config]\nTop=1\n");
             // The chain is Dovrane.ini to sub/inner.ini to real.ini, and the last step counts
             // from sub. A writer that resolved it from the outer folder would create a second
             // real.ini there and leave sub/real.ini unchanged.
             ASSERT_EQ(::symlink("real.ini", (d + "sub/inner.ini").c_str()), 0);
             ASSERT_EQ(::symlink("sub/inner.ini", (d + "Dovrane.ini").c_str()), 0);
         },
         "1", "sub/real.ini", S_IFLNK},
        {"a dangling link",
         [](const std::string& d) { ASSERT_EQ(::symlink("real.ini", (d + "Dovrane.ini").c_str()), 0); },
         "(default)", "real.ini", S_IFLNK},
        {"a loop of links",
         [](const std::string& d) {
             // The two links point at each other, so following them never reaches a file, and both
             // the read and the write have to give up.
             ASSERT_EQ(::symlink("Dovrane.ini", (d + "loop.ini").c_str()), 0);
             ASSERT_EQ(::symlink("loop.ini", (d + "Dovrane.ini").c_str()), 0);
         },
         "(default)", nullptr, S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestDirectory dir;
        const std::string path = dir.File("Dovrane.ini");
        // A fatal assertion inside a maker returns from the maker alone; the checks below still
        // run for that case.
        c.Make(dir.Path());
        EXPECT_EQ(Read(path, "Config", "Top"), c.Read);
        EXPECT_EQ(WritePrivateProfileStringA("Config", "Top", "5", path.c_str()), c.Written != nullptr);
        struct stat info {};
        // lstat looks at the name itself. With stat a link would report the kind of its target,
        // and a link replaced by a regular file would go unnoticed.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.Kind);
        if (c.Written) {
            // One expected text serves all cases that write: a file with Top=1 has the value
            // replaced, and a missing file gets the section and the key.
            EXPECT_EQ(ReadFile(dir.File(c.Written)), "[Config]\nTop=5\n");
            EXPECT_EQ(Read(path, "Config", "Top"), "5");
        }
        // Checked after refused writes as well, so a save that gives up has to clear away its
        // temporary file too.
        EXPECT_TRUE(
            QDir(QString::fromStdString(dir.Path())).entryList({"*saving*"}, QDir::AllEntries).empty());
    }
}

// The size counts the terminator: of 12345 a size of 4 leaves "123" and a size of 1 leaves an
// empty string. The default text is cut by the same rule, to "(de".
TEST(Profile, CopiesNoMoreThanTheBufferTakes) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=12345\n");
    EXPECT_EQ(Read(path, "Config", "Top", 4), "123");
    EXPECT_EQ(Read(path, "Config", "Top", 1), "");
    EXPECT_EQ(Read(path, "Config", "Missing", 4), "(de");
    // Called directly because Read() needs at least one byte. With size 0 nothing may be stored,
    // so a null buffer has to be accepted.
    EXPECT_EQ(GetPrivateProfileStringA("Config", "Top", "", nullptr, 0, path.c_str()), 0u);
}

// ---- Writing -----------------------------------------------------------------------------------------

struct WriteCase {
    const char* Name;
    std::string Before; // "(none)": no file
    const char* Key;
    const char* Value;
    // The complete file, so that line ends, blank lines and damaged bytes outside the changed line
    // are compared too.
    std::string After;
};

// A replaced line keeps its text up to the value and loses blanks after it: "  TOP = 1  " becomes
// "  TOP = 5". Writing " 8.60" over "LastHours= 8.60" must not double the blank, or the gap would
// grow with each save. A new key goes after the last line of its section that is not blank, ahead
// of the blank lines that set off the next section.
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
        {"no final newline in a replaced line", "[Config]\nTop=1", "Top", "5", "[Config]\nTop=5"},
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
        // The file of the case before has just been unlinked, so "(none)" really starts without
        // one.
        if (c.Before != "(none)")
            WriteFile(path, c.Before);
        EXPECT_TRUE(WritePrivateProfileStringA("Config", c.Key, c.Value, path.c_str()));
        EXPECT_EQ(ReadFile(path), c.After);
        // The reader strips blanks around a value, so " 8.60" reads back as "8.60". The expression
        // drops a single leading blank, which is the most a value in the table has.
        EXPECT_EQ(Read(path, "Config", c.Key), std::string(c.Value).substr(c.Value[0] == ' ' ? 1 : 0));
    }
}

// Quotes around a value, lone CRs as line ends, and what goes between the old text and a new section.
TEST(Profile, QuotesLineEndsAndAppendedSections) {
    // One table with two uses: without Write, Expected is the value read; with it, Expected is the
    // file afterwards. New lines follow the line ends already in the file, so a CR-only file gets
    // CR. In "[Config]\nTop=1\r" the added line ends with LF, and the CR before it stays.
    struct Case {
        const char* Name;
        std::string Before;
        const char* Key;
        const char* Write;    // nullptr: the key is only read
        std::string Expected; // what reads, or the file after the write
    } cases[] = {
        {"double quotes", "[Config]\nPayPerHour=\"12.50\"\n", "PayPerHour", nullptr, "12.50"},
        {"single quotes, blanks outside", "[Config]\nLastStartTime = '10:00:00'  \n", "LastStartTime",
         nullptr, "10:00:00"},
        {"blanks inside quotes kept", "[Config]\nLastHours=\" 8.60 \"\n", "LastHours", nullptr, " 8.60 "},
        {"only the outer pair", "[Config]\nA=\"\"x\"\"\n", "A", nullptr, "\"x\""},
        {"empty quotes", "[Config]\nA=\"\"\n", "A", nullptr, ""},
        {"quotes that do not match", "[Config]\nA=\"12.50'\n", "A", nullptr, "\"12.50'"},
        {"a lone quote", "[Config]\nA=\"\n", "A", nullptr, "\""},
        {"a quote on one side", "[Config]\nA=\"12.50\n", "A", nullptr, "\"12.50"},
        {"CR-only lines", "[Config]\rTop=5\rLeft=6\r", "Left", nullptr, "6"},
        {"a lone CR among CRLFs", "[Config]\r\nTop=5\rLeft=6\r\n", "Top", nullptr, "5"},
        {"a key after a lone CR", "[Config]\r\nTop=5\rLeft=6\r\n", "Left", nullptr, "6"},

        {"a quoted value replaced whole", "[Config]\nA=\"1\"\n", "A", "2", "[Config]\nA=2\n"},
        {"CR-only: replaced in place", "[Config]\rTop=1\rLeft=2\r", "Top", "5", "[Config]\rTop=5\rLeft=2\r"},
        {"CR-only: a new key", "[Config]\rTop=1\r", "Left", "2", "[Config]\rTop=1\rLeft=2\r"},
        {"CR-only: a new section", "[Other]\rX=1", "Top", "5", "[Other]\rX=1\r[Config]\rTop=5\r"},
        {"a final lone CR is a line end", "[Config]\nTop=1\r", "Left", "2", "[Config]\nTop=1\rLeft=2\n"},
        {"a new section: no blank line", "[Other]\nX=1\n", "Top", "5", "[Other]\nX=1\n[Config]\nTop=5\n"},
        {"a new section after a blank line", "[Other]\nX=1\n\n", "Top", "5",
         "[Other]\nX=1\n\n[Config]\nTop=5\n"},
        {"a new section after an unended line", "[Other]\r\nX=1", "Top", "5",
         "[Other]\r\nX=1\r\n[Config]\r\nTop=5\r\n"},
    };
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(path, c.Before);
        if (!c.Write) {
            EXPECT_EQ(Read(path, "Config", c.Key), c.Expected);
            continue;
        }
        EXPECT_TRUE(WritePrivateProfileStringA("Config", c.Key, c.Write, path.c_str()));
        EXPECT_EQ(ReadFile(path), c.Expected);
        EXPECT_EQ(Read(path, "Config", c.Key), c.Write);
        // Shows that the neighbouring section survived. Had the unended line "X=1" not been closed
        // before the new header was added, X would now read as more than "1".
        EXPECT_EQ(Read(path, "Other", "X"), c.Before.starts_with("[Other]") ? "1" : "(default)");
    }
}

TEST(Profile, NewKeysStandInTheOrderOfTheirFirstWrites) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    const char* keys[] = {"LastDate", "LastStartTime", "LastHours",  "Top",
                          "Left",     "UsePay",        "PayPerHour", "VarnelDate"};
    // The first write makes the file and the section; each later one adds its key at the section's
    // end.
    for (const char* key : keys)
        ASSERT_TRUE(WritePrivateProfileStringA("Config", key, "1", path.c_str()));
    // Writing them again changes no place.
    ASSERT_TRUE(WritePrivateProfileStringA("Config", "top", "2", path.c_str()));
    // The write to "top" found "Top" without regard to case, so the value changed in the fourth
    // place, the old spelling stayed and no ninth line appeared.
    EXPECT_EQ(ReadFile(path), "[Config]\nLastDate=1\nLastStartTime=1\nLastHours=1\nTop=2\nLeft=1\n"
                              "UsePay=1\nPayPerHour=1\nVarnelDate=1\n");
}

// Each refused text would change the structure of the file. "To=p" with value 1 would read back as
// key "To" with value "p=1", "1\n2" would spill into a line of its own, and "[Top" would start a
// line like a section header.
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
    // The Windows function of this name deletes the key when the value is null; here the call is
    // refused.
    EXPECT_FALSE(WritePrivateProfileStringA("Config", "Top", nullptr, path.c_str()));
    // Missing folders are not created on the way to the file.
    EXPECT_FALSE(WritePrivateProfileStringA("Config", "Top", "1", dir.File("no/such/folder.ini").c_str()));
    // A regular file where a folder should be refuses root as well.
    EXPECT_FALSE(WritePrivateProfileStringA("Config", "Top", "1", (path + "/inner.ini").c_str()));
}

TEST(Profile, AWriteReplacesTheFileWholeAndKeepsItsPermissions) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=1\n");
    // Unlike the 0644 that a new file gets under the common umask of 022, so permissions that were
    // not carried over would show there.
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

// A save's temporary file is "<name>.saving-<pid>-<n>", locked while the save runs. The next save
// removes one that a killed save left, and nothing else: not a save still running, not a file of
// another name, kind or owner.
TEST(Profile, ASaveRemovesOnlyTheTemporaryFilesThatKilledSavesLeft) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=1\n");
    // These files say Top=0 while the settings file says 1 and then 2, so a mix-up between them
    // would be seen in the contents.
    auto make = [&](const char* name) { WriteFile(dir.File(name), "[Config]\nTop=0\n"); };
    // 4294967295 is the largest unsigned 32-bit number, more than a signed 32-bit pid can hold,
    // and a name with it still has to be recognised.
    const char* left[] = {"Dovrane.ini.saving-123-0", "Dovrane.ini.saving-4294967295-17"};
    for (const char* name : left)
        make(name);
    // Near misses of the pattern: no numbers, one number, a letter after the second number, an
    // empty first number, another base name, another suffix, and a letter in front.
    const char* kept[] = {"Dovrane.ini.saving-",    "Dovrane.ini.saving-12", "Dovrane.ini.saving-1-2x",
                          "Dovrane.ini.saving--1",  "Other.ini.saving-1-2",  "Dovrane.ini.tmp",
                          "xDovrane.ini.saving-1-2"};
    for (const char* name : kept)
        make(name);
    // A link or a folder of such a name is nobody's save.
    make("target");
    ASSERT_EQ(::symlink("target", dir.File("Dovrane.ini.saving-7-7").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("Dovrane.ini.saving-8-8").c_str(), 0755), 0);
    // A save still running holds its file locked.
    make("Dovrane.ini.saving-9-9");
    // A flock belongs to the open file description, so a save that opens the file anew in this
    // same process meets the lock just as another process would. The descriptor stays open until
    // the save is over, since closing it releases the lock.
    const int running = ::open(dir.File("Dovrane.ini.saving-9-9").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    // Another user's file, where the tests may give one away.
    make("Dovrane.ini.saving-5-5");
    // An ordinary user may not give a file away. The chown then fails, the file is an unlocked
    // leftover of our own that the save may remove, and the check on it below is left out.
    const bool othersFile = ::chown(dir.File("Dovrane.ini.saving-5-5").c_str(), 65534, 65534) == 0;

    ASSERT_TRUE(WritePrivateProfileStringA("Config", "Top", "2", path.c_str()));
    ::close(running);
    for (const char* name : left)
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.File(name)))) << name;
    for (const char* name : kept)
        EXPECT_EQ(ReadFile(dir.File(name)), "[Config]\nTop=0\n") << name;
    // Read through the link, so this holds only if both the link and its target are still there.
    EXPECT_EQ(ReadFile(dir.File("Dovrane.ini.saving-7-7")), "[Config]\nTop=0\n");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir.File("Dovrane.ini.saving-8-8"))).isDir());
    EXPECT_EQ(ReadFile(dir.File("Dovrane.ini.saving-9-9")), "[Config]\nTop=0\n");
    if (othersFile) {
        EXPECT_EQ(ReadFile(dir.File("Dovrane.ini.saving-5-5")), "[Config]\nTop=0\n");
    }
    EXPECT_EQ(ReadFile(path), "[Config]\nTop=2\n");
}

TEST(Profile, ANewFileTakesTheUsualPermissions) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    // A new file is normally asked for with 0666, and 0666 without the bits of 027 is 0640.
    const mode_t saved = ::umask(027);
    // Kept in a variable because the umask belongs to the whole process and has to be put back
    // before an assertion can leave the test.
    const bool written = WritePrivateProfileStringA("Config", "Top", "1", path.c_str());
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

// A read-only file is refused whether or not its folder would take a replacement; a writable file in
// a folder that takes no new file is written in place.
TEST(Profile, RespectsAReadOnlyFileAndWritesInPlaceInAReadOnlyFolder) {
    struct Case {
        const char* Name;
        // A replacement needs write permission on the folder, a rewrite in place needs it on the
        // file. The first case therefore could be replaced by a rename, and has to be refused for
        // the file's mode alone.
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
        // A shorter rewrite in place must leave nothing of the old text after the new.
        const std::string old = "; keep me\r\n[Config]\r\nTop=123456789\r\nLeft=2\r\n";
        if (!QDir().mkdir(QString::fromStdString(folder))) {
            ADD_FAILURE() << "cannot make " << folder;
            continue;
        }
        WriteFile(path, old);
        // The modes come last: a folder at 0555 would no longer take the file from WriteFile.
        if (::chmod(path.c_str(), c.File) != 0 || ::chmod(folder.c_str(), c.Folder) != 0) {
            ADD_FAILURE() << "cannot set the permissions";
            continue;
        }
        // Compared after the write: the same inode means that the file was rewritten, not
        // replaced.
        const ino_t inode = StatOf(path).st_ino;
        bool written = false;
        bool refusesUs = true;
        {
            PermissionsBindRoot guard;
            if (guard.Active()) {
                // Asks the system itself whether the mode binds us. Without O_TRUNC the probe
                // leaves the text as it is.
                const int fd = ::open(path.c_str(), O_WRONLY);
                refusesUs = fd < 0;
                if (fd >= 0)
                    ::close(fd);
                written = WritePrivateProfileStringA("Config", "Top", "5", path.c_str());
            }
            // If the guard could not take hold, or a 0444 file still opened for writing, the
            // expected refusal cannot be tested here. The folder gets its write permission back
            // first, because GTEST_SKIP returns at once and a plain user cannot remove files from
            // a folder at 0555.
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
    // While the folder takes new files, the path lies beside the executable even though no such
    // file exists yet.
    EXPECT_EQ(ProgramFilePath("Dovrane.ini"), dir.File("Dovrane.ini"));

    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    // The three answers are collected under changed permissions and compared at the end, when the
    // folder is writable again.
    std::string inConfig, withLink, withFile;
    {
        PermissionsBindRoot guard;
        if (!guard.Active()) {
            ::chmod(dir.Path().c_str(), 0755);
            GTEST_SKIP() << "cannot make a folder refuse the tests";
        }
        inConfig = ProgramFilePath("Dovrane.ini");
    }
    // A link that points at nothing yet holds the file as well as a file does.
    ::chmod(dir.Path().c_str(), 0755);
    // Making the link needs a writable folder, hence the change to 0755 and back. Its target does
    // not exist, so a check that follows links would find nothing and wrongly choose the
    // configuration folder.
    ASSERT_EQ(::symlink(dir.File("elsewhere.ini").c_str(), dir.File("Dovrane.ini").c_str()), 0);
    ::chmod(dir.Path().c_str(), 0555);
    {
        PermissionsBindRoot guard;
        withLink = ProgramFilePath("Dovrane.ini");
    }
    ::chmod(dir.Path().c_str(), 0755);
    // The link has to go first, or WriteFile would write through it and create elsewhere.ini
    // instead of a regular file under this name.
    ASSERT_EQ(::unlink(dir.File("Dovrane.ini").c_str()), 0);
    WriteFile(dir.File("Dovrane.ini"), "");
    ::chmod(dir.Path().c_str(), 0555);
    {
        PermissionsBindRoot guard;
        withFile = ProgramFilePath("Dovrane.ini");
    }
    ::chmod(dir.Path().c_str(), 0755);
    // The folder refused new files and held no Dovrane.ini, which is the one of the three states
    // that leads to the configuration folder.
    EXPECT_EQ(inConfig, (config + "/Dovrane.ini").toStdString());
    EXPECT_TRUE(QDir(config).exists()); // ready for the first write
    EXPECT_EQ(withLink, dir.File("Dovrane.ini"));
    EXPECT_EQ(withFile, dir.File("Dovrane.ini"));
}

TEST(ProgramFilePath, TheInstalledProgramKeepsItsFilesInTheConfigurationFolder) {
    // Even where it could write beside itself and finds the file there: root runs it.
    if (InstalledDirectory().empty() || !QDir(QString::fromStdString(InstalledDirectory())).exists())
        GTEST_SKIP() << "no install folder " << InstalledDirectory();
    // Makes the install folder count as the executable's folder for the next call, so the test
    // needs no program installed there, just the folder itself.
    OverrideExecutableDirectory(InstalledDirectory());
    const std::string path = ProgramFilePath("Dovrane.ini");
    OverrideExecutableDirectory("");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(path, (config + "/Dovrane.ini").toStdString());
}

} // namespace

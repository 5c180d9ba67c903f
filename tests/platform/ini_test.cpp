/*
 * Checks TIniFile against real files, each test in a temporary directory of its own, by comparing
 * the exact bytes written and the values read back. Dates and times are written and parsed by the
 * global FormatSettings, so tests that expect a certain text put their own settings in place for
 * as long as they run. Reads go to the file each time, which lets one object see what another has
 * just written. Outside an update a write reaches the file at once; between BeginUpdate and
 * EndUpdate writes are held back and then applied together, or up to the first one refused.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/IniFiles.h"
#include "testing/Fakes.h"

namespace {

// Puts settings in force for one scope. The destructor restores the old ones even when the test
// returns early, so later tests do not inherit a foreign date format.
class RegionalSettings {
public:
    // The old settings are copied in the initialiser list, before the body overwrites the global.
    explicit RegionalSettings(const TFormatSettings& settings) : FSaved(FormatSettings) {
        FormatSettings = settings;
    }
    ~RegionalSettings() { FormatSettings = FSaved; }

private:
    TFormatSettings FSaved;
};

// Day.month.year with a 12-hour clock, and month/day/two-digit year with a 24-hour clock whose
// separator is a point.
TFormatSettings DottedDates() {
    TFormatSettings s;
    s.DateSeparator = '.';
    // The '/' stands for the date separator, so with '.' set above the text comes out as
    // 29.02.2024.
    s.ShortDateFormat = "dd/mm/yyyy";
    s.TimeSeparator = ':';
    s.LongTimeFormat = "h:nn:ss AMPM";
    // Differs from the point in the LastHours text, which shows that strings are stored without
    // regard to the settings.
    s.DecimalSeparator = ',';
    return s;
}

TFormatSettings SlashedDates() {
    TFormatSettings s;
    s.DateSeparator = '/';
    s.ShortDateFormat = "m/d/yy";
    // Has to match the points in the time format, or the text written could not be read back as a
    // time.
    s.TimeSeparator = '.';
    s.LongTimeFormat = "hh.nn.ss";
    return s;
}

struct Regional {
    const char* Name;
    TFormatSettings Settings;
    const char* DateText; // how 29 February 2024 is written
    const char* TimeText; // how 16:36:05 is written
};

const Regional Regionals[] = {
    {"d.m.y, 12 hours", DottedDates(), "29.02.2024", "4:36:05 PM"},
    {"m/d/y, 24 hours", SlashedDates(), "2/29/24", "16.36.05"},
};

TEST(IniFile, EveryKeyTypeRoundTripsUnderTheRegionalSettings) {
    for (const Regional& r : Regionals) {
        SCOPED_TRACE(r.Name);
        RegionalSettings regional(r.Settings);
        TestDirectory dir;
        TIniFile ini(dir.File("Dovrane.ini"));
        // A TDateTime counts days, with the time of day as the fraction. Adding a time to a date
        // gives the writers a part they must drop.
        const TDateTime leapDay = EncodeDate(2024, 2, 29);
        ini.WriteDate("Config", "LastDate", leapDay + EncodeTime(9, 0, 0, 0));          // the date only
        ini.WriteTime("Config", "LastStartTime", leapDay + EncodeTime(16, 36, 5, 250)); // the time only
        ini.WriteString("Config", "LastHours", " 8.60");
        ini.WriteInteger("Config", "Top", -32);
        ini.WriteBool("Config", "UsePay", true);
        // Keys stand in the order in which they were first written, and the leading space of
        // LastHours is kept in the file.
        EXPECT_EQ(ReadFile(ini.FileName()), std::string("[Config]\nLastDate=") + r.DateText +
                                                "\nLastStartTime=" + r.TimeText +
                                                "\nLastHours= 8.60\nTop=-32\nUsePay=1\n");

        // A fresh object for each reading, as the program does.
        const TIniFile again(ini.FileName());
        EXPECT_EQ(again.ReadDate("Config", "LastDate", 0), leapDay);
        // The 250 milliseconds are gone because the time format ends at the seconds.
        EXPECT_EQ(again.ReadTime("Config", "LastStartTime", 0), EncodeTime(16, 36, 5, 0));
        // The file holds " 8.60"; reading strips the space before the value.
        EXPECT_EQ(again.ReadString("Config", "LastHours", ""), "8.60");
        EXPECT_EQ(again.ReadInteger("Config", "Top", 0), -32);
        EXPECT_TRUE(again.ReadBool("Config", "UsePay", false));

        // With the two-digit year these are written as 1/1/00, 12/31/24 and 7/4/99, so reading has
        // to find the right century for each.
        const TDateTime dates[] = {EncodeDate(2000, 1, 1), EncodeDate(2024, 12, 31), EncodeDate(1999, 7, 4)};
        for (TDateTime date : dates) {
            ini.WriteDate("Config", "VarnelDate", date);
            // The reader was made before this write, so it must look into the file again and not
            // answer from an earlier reading.
            EXPECT_EQ(again.ReadDate("Config", "VarnelDate", 0), date) << DateToStr(date);
        }
        // Midnight and noon are the awkward ones on a 12-hour clock: 12:00:00 AM must read back as
        // 0 and 12:00:00 PM as half a day.
        const TDateTime times[] = {0, EncodeTime(0, 30, 0, 0), EncodeTime(12, 0, 0, 0),
                                   EncodeTime(23, 59, 59, 0)};
        for (TDateTime time : times) {
            ini.WriteTime("Config", "LastStartTime", time);
            // The default is -1 because 0 is a valid result here, midnight; a failed reading would
            // otherwise pass unnoticed.
            EXPECT_EQ(again.ReadTime("Config", "LastStartTime", -1), time) << TimeToStr(time);
        }
        for (int value : {0, INT_MAX, INT_MIN}) {
            ini.WriteInteger("Config", "Top", value);
            EXPECT_EQ(again.ReadInteger("Config", "Top", 7), value);
        }
        ini.WriteBool("Config", "UsePay", false);
        EXPECT_FALSE(again.ReadBool("Config", "UsePay", true));
    }
}

// The whole text must be a number, apart from spaces around it; otherwise the default is returned.
// Hexadecimal takes up to 32 bits as a signed pattern, so 0xFFFFFFFF is -1, while the decimal
// 2147483648 is one above INT_MAX and gives 99. A sign goes with decimal digits only, and directly
// before them.
TEST(IniFile, ReadsIntegersInDecimalOrAfter0xInHexadecimal) {
    struct Case {
        const char* Text;
        int Expected;
    } cases[] = {
        {"0x20", 32},
        {"0X1f", 31},
        {"-5", -5},
        {"+7", 7},
        {" 42 ", 42},
        {"0xFFFFFFFF", -1},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", 99},
        {"0x100000000", 99},
        {"12abc", 99},
        {"", 99},
        {"0x", 99},
        {"0xG", 99},
        {"1.5", 99},
        {"-", 99},
        {"- 5", 99},
        {"$20", 99},
        {"-0x20", 99},
        {"1e3", 99},
    };
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    // Made before the file exists. Each round rewrites the file and reads through this same
    // object.
    const TIniFile ini(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        WriteFile(path, std::string("[Config]\nTop=") + c.Text + "\n");
        EXPECT_EQ(ini.ReadInteger("Config", "Top", 99), c.Expected);
    }
    // A key that is absent gives the default just as unreadable text does.
    EXPECT_EQ(ini.ReadInteger("Config", "Left", 99), 99);
}

TEST(IniFile, ReadsAnyNonzeroIntegerAsTrue) {
    // One default alone cannot tell a value that was read from one that was not: "true" is no
    // integer, so it gives false under false and true under true. "0x0" is an integer and gives
    // false under both.
    struct Case {
        const char* Text;
        bool WithFalse, WithTrue; // the result under each default
    } cases[] = {
        {"1", true, true},     {"0", false, false},  {"2", true, true},     {"-1", true, true},
        {"0x0", false, false}, {"yes", false, true}, {"true", false, true}, {"", false, true},
    };
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    const TIniFile ini(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        WriteFile(path, std::string("[Config]\nUsePay=") + c.Text + "\n");
        EXPECT_EQ(ini.ReadBool("Config", "UsePay", false), c.WithFalse);
        EXPECT_EQ(ini.ReadBool("Config", "UsePay", true), c.WithTrue);
    }
}

TEST(IniFile, UnreadableDatesAndTimesGiveTheDefault) {
    RegionalSettings regional(DottedDates());
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    // Under the dotted settings each entry fails for a reason of its own: the wrong date
    // separator, 31 April, hour 25, and a point where times need a colon.
    WriteFile(path, "[Config]\nEmpty=\nWord=soon\nSlashes=29/02/2024\nNoDay=31.04.2024\nLate=25:00\n"
                    "Dotted=08.00\n");
    const TIniFile ini(path);
    // Has both a day and a time part, so the comparison also shows that the default comes back
    // whole, not cut to a date or a time.
    const TDateTime def = 12345.5;
    for (const char* key : {"Missing", "Empty", "Word", "Slashes", "NoDay"})
        EXPECT_EQ(ini.ReadDate("Config", key, def), def) << key;
    for (const char* key : {"Missing", "Empty", "Word", "Late", "Dotted"})
        EXPECT_EQ(ini.ReadTime("Config", key, def), def) << key;
    EXPECT_EQ(ini.ReadString("Config", "Missing", "08.60"), "08.60");
    // A key that is present but empty counts as found, so the default is not used, unlike for the
    // missing key above.
    EXPECT_EQ(ini.ReadString("Config", "Empty", "08.60"), "");
}

TEST(IniFile, ARefusedWriteNamesTheFileInFull) {
    TestDirectory dir;
    // A file where the folder should be refuses every user, root too.
    WriteFile(dir.File("blocked"), "");
    // The working directory belongs to the whole process. It is remembered here and restored
    // before the results are checked, so that a failed check cannot leave later tests in a
    // directory that is about to go.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    // A relative name, so that the message can show whether it was completed to a full path. It
    // must be used while the working directory is still the test's own.
    TIniFile ini("blocked/Dovrane.ini");
    std::string message;
    try {
        ini.WriteString("Config", "Top", "1");
    } catch (const Exception& e) {
        message = e.Message();
    }
    ASSERT_EQ(::chdir(previous), 0);
    // The directory's path already ends with a slash, so the parts are simply joined.
    EXPECT_EQ(message, "Unable to write to " + dir.Path() + "blocked/Dovrane.ini");
    EXPECT_EQ(ReadFile(dir.File("blocked")), "");
}

// ---- Updates: several writes, one replacement ------------------------------------------------------

// The program's two saves: the main window's five keys, then the options dialog's three.
void SaveBoth(TIniFile& ini, bool asUpdates) {
    if (asUpdates)
        ini.BeginUpdate();
    ini.WriteDate("Config", "LastDate", EncodeDate(2024, 4, 16));
    ini.WriteTime("Config", "LastStartTime", EncodeTime(7, 15, 0, 0));
    ini.WriteString("Config", "LastHours", " 9.50");
    ini.WriteInteger("Config", "Top", 32);
    ini.WriteInteger("Config", "Left", -40);
    // Closes the first save before opening the second, so the updates replace the file twice, once
    // for each save.
    if (asUpdates) {
        ini.EndUpdate();
        ini.BeginUpdate();
    }
    ini.WriteBool("Config", "UsePay", true);
    ini.WriteString("Config", "PayPerHour", "   .   ");
    ini.WriteDate("Config", "VarnelDate", EncodeDate(2024, 4, 23));
    if (asUpdates)
        ini.EndUpdate();
}

TEST(IniFile, AnUpdateLeavesWhatTheWritesOneByOneWouldLeave) {
    // Starting files that put the rewriting to the test: none at all, an empty one, comments with
    // CRLF ends, the section twice in different case, lone CR ends, a byte order mark, and a key
    // before any section. "(none)" is a marker and means that no file is created.
    const std::string before[] = {
        "(none)",
        "",
        "[Config]\nLastDate=15/04/2024\nLastStartTime=08:00:00\nLastHours=08.60\nTop=1\nLeft=2\n",
        "; mine\r\n[Other]\r\nX=1\r\n\r\n[config]\r\n  top = 7  \r\nUsePay=\"1\"\r\n[Config]\r\nLeft=3\r\n",
        "[Config]\rTop=1\rLeft=2",
        "\xEF\xBB\xBF[Other]\nX=1",
        "Top=1\n[Config]\nLastHours=\n",
    };
    for (const std::string& file : before) {
        SCOPED_TRACE(file);
        // Two directories, so that both files can have the same name and start from the same
        // bytes.
        TestDirectory oneByOne, updated;
        for (TestDirectory* dir : {&oneByOne, &updated})
            if (file != "(none)")
                WriteFile(dir->File("Dovrane.ini"), file);
        TIniFile single(oneByOne.File("Dovrane.ini")), update(updated.File("Dovrane.ini"));
        SaveBoth(single, false);
        SaveBoth(update, true);
        // Compares the two results with each other, not with a fixed text, so the date format in
        // force does not matter.
        EXPECT_EQ(ReadFile(update.FileName()), ReadFile(single.FileName()));
    }
}

TEST(IniFile, AnUpdateReachesTheFileOnlyWhenEnded) {
    TestDirectory dir;
    const std::string path = dir.File("Dovrane.ini");
    WriteFile(path, "[Config]\nTop=1\n");
    {
        // The inner scope destroys the object while its update is still open; its destructor must
        // drop the held-back write.
        TIniFile ini(path);
        ini.BeginUpdate();
        ini.WriteInteger("Config", "Top", 2);
        EXPECT_EQ(ini.ReadInteger("Config", "Top", 0), 1); // reads see the file
        EXPECT_EQ(ReadFile(path), "[Config]\nTop=1\n");
        // Left without EndUpdate, as when a step of the save raises: nothing is written.
    }
    EXPECT_EQ(ReadFile(path), "[Config]\nTop=1\n");

    TIniFile ini(path);
    ini.BeginUpdate();
    ini.WriteInteger("Config", "Top", 2);
    ini.WriteInteger("Config", "Left", 3);
    ini.EndUpdate();
    // The existing key is changed in its place and the new one is added after it.
    EXPECT_EQ(ReadFile(path), "[Config]\nTop=2\nLeft=3\n");
    ini.EndUpdate();                      // nothing open: nothing to do
    ini.WriteInteger("Config", "Top", 4); // back to writing at once
    EXPECT_EQ(ReadFile(path), "[Config]\nTop=4\nLeft=3\n");
}

// A refused write ends the update as it ends a run of single writes: what came before it is written,
// the error names the file, and nothing after it is.
TEST(IniFile, ARefusedWriteInAnUpdateKeepsTheWritesBeforeIt) {
    struct Case {
        const char* Name;
        // Prepares the file for the case, before the TIniFile is made.
        std::function<void(const std::string& path)> Make;
        std::string After; // "(unchanged)" where the file cannot be written at all
    } cases[] = {
        {"a value with a line end", [](const std::string& path) { WriteFile(path, "[Config]\nTop=1\n"); },
         "[Config]\nTop=2\n"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "(unchanged)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestDirectory dir;
        const std::string path = dir.File("Dovrane.ini");
        c.Make(path);
        TIniFile ini(path);
        ini.BeginUpdate();
        std::string message;
        // Covers EndUpdate as well, so the test holds whether the refusal is raised by the write
        // itself or when the update ends.
        try {
            ini.WriteInteger("Config", "Top", 2);
            ini.WriteString("Config", "Left", "3\n4");
            ini.WriteInteger("Config", "Right", 5);
            ini.EndUpdate();
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, "Unable to write to " + path);
        // The pipe is not read back, since opening one for reading normally waits for a writer.
        if (c.After != "(unchanged)") {
            EXPECT_EQ(ReadFile(path), c.After);
        }
        ini.EndUpdate(); // the refusal ended the update
    }
}

} // namespace

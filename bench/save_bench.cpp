// What one save of the main window costs on a real disk: its five keys written one by one, each a
// replacement of the file with its own two syncs (the file, then its folder), against the same five
// keys as one update, one replacement. The two kinds alternate, so that both meet the same disk.
//
// Usage: bench_save [--folder DIR] [--saves N]
// The folder defaults to TMPDIR (or /tmp); give one on the disk you care about, not a memory file
// system, where a sync costs nothing.

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/IniFiles.h"

namespace {

// The main window's save, with values that change every time, as they would from one day to the next.
void Save(const std::string& file, int n, bool asOneUpdate) {
    TIniFile ini(file);
    if (asOneUpdate)
        ini.BeginUpdate();
    ini.WriteDate("Config", "LastDate", EncodeDate(2024, 4, 16) + n);
    ini.WriteTime("Config", "LastStartTime", EncodeTime(8, n % 60, 0, 0));
    ini.WriteString("Config", "LastHours", n % 2 ? "08.60" : " 9.50");
    ini.WriteInteger("Config", "Top", n);
    ini.WriteInteger("Config", "Left", -n);
    if (asOneUpdate)
        ini.EndUpdate();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    int saves = 30;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
            base = argv[++i];
        } else if (!std::strcmp(argv[i], "--saves") && i + 1 < argc) {
            saves = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_save [--folder DIR] [--saves N]\n");
            return 2;
        }
    }
    QTemporaryDir folder(QString::fromStdString(base + "/dovrane-bench-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", base.c_str());
        return 1;
    }
    FormatSettings = TFormatSettings{};
    const std::string file = folder.filePath("Dovrane.ini").toStdString();
    Save(file, 0, false);
    TIniFile(file).WriteString("Config", "VarnelDate", "23/04/2024"); // a file as the program leaves it

    std::vector<double> oneByOne, oneUpdate;
    for (int n = 1; n <= saves; ++n)
        for (const bool update : {false, true}) {
            const auto start = std::chrono::steady_clock::now();
            Save(file, 2 * n + update, update);
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            (update ? oneUpdate : oneByOne).push_back(spent.count());
        }
    const double before = Median(oneByOne), after = Median(oneUpdate);
    std::printf("One save of the main window (five keys) in %s, median of %d each:\n", base.c_str(), saves);
    std::printf("  key by key (baseline)  %8.2f ms\n", before);
    std::printf("  one update             %8.2f ms\n", after);
    std::printf("  update / key by key = %.2f\n", after / before);
    return 0;
}

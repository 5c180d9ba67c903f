#include "tests/kill/SaveKills.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/Profile.h"

extern char** environ;

namespace savekills {
namespace {

constexpr int CalibrationSaves = 50;
constexpr std::size_t FaultsKept = 5;

// The state of the file after a step: the last main window's save and the last options save.
struct State {
    long Main = 0, Options = 0;
    long Step() const { return std::max(Main, Options); }
    bool operator==(const State&) const = default;
};

State AfterStep(long step) {
    if (step <= 0)
        return {};
    return step % 2 ? State{step, step - 1} : State{step - 1, step};
}

// The whole file a state stands for. A comment and another section around the keys, CRLF line ends.
std::string Render(const State& state) {
    std::string text = "; Dovrane settings\r\n[Config]\r\n";
    for (const char* key : MainKeys)
        text += std::string(key) + "=" + ValueOf(state.Main) + "\r\n";
    for (const char* key : OptionsKeys)
        text += std::string(key) + "=" + ValueOf(state.Options) + "\r\n";
    return text + "[Other]\r\nKeep=this\r\n";
}

std::string ReadFile(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            text.append(chunk, got);
        std::fclose(file);
    }
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

// The step a value was written by, or -1 for a value no step writes.
long StepOf(const std::string& value) {
    char* end = nullptr;
    const long step = std::strtol(value.c_str(), &end, 10);
    return !value.empty() && end != value.c_str() && ValueOf(step) == value ? step : -1;
}

// The step all the given keys were written by, or -1 when they differ.
template <std::size_t N> long CommonStep(const std::string& file, const char* const (&keys)[N]) {
    long common = -2;
    for (const char* key : keys) {
        char buffer[64];
        GetPrivateProfileStringA("Config", key, "", buffer, sizeof buffer, file.c_str());
        const long step = StepOf(buffer);
        if (step < 0 || (common != -2 && step != common))
            return -1;
        common = step;
    }
    return common;
}

// What the file holds: one whole state, exactly as rendered, or (in place) followed by the blank lines
// of a rewrite not yet cut to length. False, with a description, for anything else.
bool ShowProperties(const std::string& file, bool inPlace, State& state, bool& padded, std::string& fault) {
    const std::string text = ReadFile(file);
    state = {CommonStep(file, MainKeys), CommonStep(file, OptionsKeys)};
    if (state.Main < 0 || state.Options < 0 || !(AfterStep(state.Step()) == state)) {
        fault = "keys of different saves: " + text;
        return false;
    }
    const std::string expected = Render(state);
    padded = text.size() > expected.size();
    const bool whole =
        text.compare(0, expected.size(), expected) == 0 &&
        (!padded || (inPlace && text.find_first_not_of('\n', expected.size()) == std::string::npos));
    if (!whole)
        fault = "not byte for byte one save: " + text;
    return whole;
}

// The folder's entries other than the settings file; true when any is one of our temporary files.
bool OtherEntries(const std::string& folder, std::vector<std::string>& others) {
    others.clear();
    bool temporary = false;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == ".." || name == "Dovrane.ini")
                continue;
            others.push_back(name);
            temporary = temporary || name.starts_with("Dovrane.ini.saving-");
        }
        ::closedir(dir);
    }
    return temporary;
}

std::string MakeFolder(const std::string& base) {
    std::string pattern = base + "/dovrane-kills-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

std::string DefaultBase() {
    if (::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

struct Child {
    pid_t Pid = -1;
    int Output = -1; // its standard output
};

Child Start(const std::string& file, long firstStep, bool inPlace) {
    Child child;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const std::string step = std::to_string(firstStep);
    std::string program = SAVE_LOOP_PATH;
    std::vector<char*> argv = {program.data(), const_cast<char*>(file.c_str()),
                               const_cast<char*>(step.c_str())};
    std::string inPlaceArgument = "in-place";
    if (inPlace)
        argv.push_back(inPlaceArgument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&child.Pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        child.Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.Output = pipeFds[0];
    return child;
}

// Blocks for one byte of the child's output; false when it has ended.
bool ReadByte(int fd, char& c) {
    for (;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}

// The saves a child reported after it was killed and its output was closed at its end.
long DrainSaves(int fd) {
    long saves = 0;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
        for (ssize_t i = 0; i < n; ++i)
            saves += chunk[i] == 's';
    return saves;
}

void Wait(std::chrono::microseconds delay) {
    timespec time{static_cast<time_t>(delay.count() / 1000000),
                  static_cast<long>(delay.count() % 1000000) * 1000};
    while (::nanosleep(&time, &time) != 0 && errno == EINTR) {
    }
}

void RemoveFolder(const std::string& folder) {
    ::chmod(folder.c_str(), 0755);
    std::vector<std::string> others;
    OtherEntries(folder, others);
    others.push_back("Dovrane.ini");
    for (const std::string& name : others)
        ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
}

} // namespace

Tally Run(const Options& options) {
    Tally tally;
    auto fail = [&](const std::string& fault) {
        ++tally.Bad;
        if (tally.Faults.size() < FaultsKept)
            tally.Faults.push_back(fault);
    };
    const std::string folder = MakeFolder(options.Folder.empty() ? DefaultBase() : options.Folder);
    if (folder.empty()) {
        fail("cannot make a folder for the trials");
        return tally;
    }
    const std::string file = folder + "/Dovrane.ini";
    long step = 0;
    WriteFile(file, Render(AfterStep(step)));

    // Kill moments spread over a few saves, timed here first, so that they fall in every phase of one.
    const auto start = std::chrono::steady_clock::now();
    while (step < CalibrationSaves)
        SaveStep(file, ++step);
    tally.MicrosecondsPerSave =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / step;
    const std::chrono::microseconds range(static_cast<long>(3 * tally.MicrosecondsPerSave) + 1);
    if (options.InPlace)
        ::chmod(folder.c_str(), 0555);

    std::mt19937 random(options.Seed);
    for (int trial = 0; trial < options.Trials; ++trial) {
        ++tally.Trials;
        Child child = Start(file, step + 1, options.InPlace);
        char c = 0;
        if (child.Pid < 0 || !ReadByte(child.Output, c) || c != 'r') {
            fail("the child did not start");
            break;
        }
        Wait(std::chrono::microseconds(std::uniform_int_distribution<long>(0, range.count())(random)));
        ::kill(child.Pid, SIGKILL);
        int status = 0;
        ::waitpid(child.Pid, &status, 0);
        const long reported = DrainSaves(child.Output);
        ::close(child.Output);
        if (!WIFSIGNALED(status)) {
            fail("the child ended before the kill");
            break;
        }
        tally.Saves += reported;
        step += reported;

        State state;
        bool padded = false;
        std::string fault;
        if (!ShowProperties(file, options.InPlace, state, padded, fault)) {
            fail("trial " + std::to_string(trial) + ": " + fault);
            break;
        }
        if (state.Step() == step) {
            ++tally.LeftPrevious;
        } else if (state.Step() == step + 1) {
            ++tally.LeftNew; // replaced, but killed before it could say so
            step = state.Step();
            ++tally.Saves;
        } else {
            fail("trial " + std::to_string(trial) + ": step " + std::to_string(state.Step()) + " where " +
                 std::to_string(step) + " was saved");
            break;
        }
        tally.LeftPadding += padded;

        std::vector<std::string> others;
        const bool temporary = OtherEntries(folder, others);
        if (options.InPlace ? !others.empty() : others.size() > std::size_t{temporary}) {
            fail("trial " + std::to_string(trial) + ": left beside the file: " + others[0]);
            break;
        }
        tally.LeftTemporary += temporary;
        if (options.InPlace) {
            // The save that follows would keep the blank lines; each trial starts from the bare file.
            if (padded)
                WriteFile(file, Render(state));
            continue;
        }
        // The next save, here, takes the file further and leaves nothing beside it.
        if (!SaveStep(file, ++step)) {
            fail("the next save was refused");
            break;
        }
        if (OtherEntries(folder, others), !others.empty()) {
            fail("trial " + std::to_string(trial) +
                 ": left beside the file after the next save: " + others[0]);
            break;
        }
        if (ReadFile(file) != Render(AfterStep(step))) {
            fail("trial " + std::to_string(trial) + ": the next save was not whole");
            break;
        }
    }
    RemoveFolder(folder);
    return tally;
}

} // namespace savekills

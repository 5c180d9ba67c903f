#pragma once
// A file of the fuzz process's own for the profile targets, on a memory file system where there is
// one: each run writes it, and writes there are synced.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class ScratchFile {
public:
    ScratchFile() {
        std::string base =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
        std::string pattern = base + "/dovrane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        FFolder = pattern;
        FPath = FFolder + "/Dovrane.ini";
    }
    ~ScratchFile() {
        unlink(FPath.c_str());
        rmdir(FFolder.c_str());
    }
    const std::string& Path() const { return FPath; }

    void Put(const std::string& bytes) const {
        std::FILE* file = std::fopen(FPath.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            std::abort();
        std::fclose(file);
    }
    std::string Get() const {
        std::string bytes;
        if (std::FILE* file = std::fopen(FPath.c_str(), "rb")) {
            char chunk[65536];
            std::size_t got;
            while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
                bytes.append(chunk, got);
            std::fclose(file);
        }
        return bytes;
    }

private:
    std::string FFolder;
    std::string FPath;
};

// Ends the run as a finding, with a line that says which property broke.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

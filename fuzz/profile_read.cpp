// The reader over any file: it never reads outside the text or the buffer, never copies more than the
// buffer and the 2047-character limit allow, and always ends the copy with a NUL.

#include <cstdint>
#include <cstring>
#include <vector>

#include "Scratch.h"
#include "platform/runtime/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch;
    scratch.Put(std::string(reinterpret_cast<const char*>(data), size));

    const char* sections[] = {"Config", "config", "", " Other "};
    const char* keys[] = {"Top", "LASTDATE", "", "a b"};
    const unsigned sizes[] = {1, 2, 16, 2048, 4096};
    for (const char* section : sections)
        for (const char* key : keys)
            for (unsigned bufferSize : sizes) {
                std::vector<char> buffer(bufferSize + 1, '\x7F');
                const unsigned length = GetPrivateProfileStringA(section, key, "default", buffer.data(),
                                                                 bufferSize, scratch.Path().c_str());
                FUZZ_CHECK(length < bufferSize && length <= 2047);
                FUZZ_CHECK(buffer[length] == '\0');
                FUZZ_CHECK(buffer[bufferSize] == '\x7F');
            }
    return 0;
}

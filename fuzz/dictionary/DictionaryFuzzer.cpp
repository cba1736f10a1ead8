// Opens arbitrary bytes as a dictionary file and runs every query on it. The input is
// taken as the file's plain bytes (it is scrambled on the way to the file), so the fuzzer
// works on the layout itself. Only the engine's own errors may leave a query.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dictionary/Exceptions.h"
#include "dictionary/MeroltDictionary.h"
#include "dictionary/XORFileStream.h"

namespace {

using namespace merolt;

// One in-memory file for the whole run, reached by name through /proc.
int FileHandle() {
    static const int fd = [] {
        int h = memfd_create("merolt-fuzz.dic", 0);
        if (h < 0) std::abort();
        return h;
    }();
    return fd;
}

template <typename F>
void Try(F&& Query) {
    try {
        Query();
    } catch (const Exception&) {
        // A damaged file gives the engine's errors; anything else is a finding.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    std::vector<uint8_t> bytes(Data, Data + Size);
    Scramble(bytes, 0);
    const int fd = FileHandle();
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(Size))
        std::abort();

    std::unique_ptr<TMeroltDictionary> d;
    try {
        d = std::make_unique<TMeroltDictionary>("/proc/self/fd/" + std::to_string(fd));
    } catch (const Exception&) {
        return 0;
    }

    const int32_t count = d->WordCount();
    std::vector<std::u16string> texts = {u"a", u"zz", u"M", u"ł", u"\uFFFF"};
    for (int32_t i : {0, 1, count / 2, count - 1}) texts.push_back(d->GetWord(i));
    TStringList list;
    for (const auto& t : texts) {
        Try([&] { d->FindWord(t); });
        Try([&] { d->FindWordCase(t); });
        Try([&] { d->FillWordList(t, list, true); });
        Try([&] { d->GetDefinition(t); });
        Try([&] { d->GetDefinitionCase(t); });
    }
    for (int32_t i = -1; i <= count && i < 64; ++i) {
        Try([&] { d->GetDefinitionAt(i); });
        TSoundRange r;
        for (int32_t pos : {0, 1, 100, 65535}) d->Sounds().FindRange(pos, r);
    }
    Try([&] { d->GetDefinitionAt(count - 1); });
    // The full-text search looks through the stored bytes: phrases of one unit, of
    // several, and the file's own words, which its texts may well hold.
    for (const std::u16string& phrase :
         {std::u16string(u"a"), std::u16string(u"a b"), d->GetWord(0), d->GetWord(count - 1)})
        Try([&] { d->SearchDefinitions(phrase, list, [](int32_t) {}); });

    // Until here headwords came one at a time from the mapping; now the whole table.
    Try([&] { d->Words(); });
    Try([&] { d->GetWord(count - 1); });

    std::vector<AnsiString> names = {"", "a", "x_y"};
    for (size_t i = 0; i < d->Media().size() && i < 32; ++i)
        names.push_back(WideToAnsi(d->Media()[i].Name));
    for (const auto& n : names) {
        Try([&] { d->FindMedia(n); });
        TMemoryStream m;
        Try([&] { d->ExtractMedia(n, &m, false); });
        Try([&] { d->ExtractMedia(n, nullptr, true); });
    }
    return 0;
}

// The phonemes a voice says for each word of standard input, one line each:
// "word<TAB>IPA", as libespeak-ng chooses them for that voice (the MBROLA voice receives
// the same choice, in its own names). bath_vowel.sh counts with it which words a voice
// says with the short a of the north of England where the dictionary shows a long one.
//   voice_phonemes mb-en1|espeak-gb < WORDS

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "dictionary/CodePage.h"
#include "tools/dictd/Phonemes.h"
#include "tools/dictd/Speech.h"

int main(int argc, char** argv) {
    using namespace merolt;
    const auto voice = argc == 2 ? VoiceByName(argv[1]) : std::nullopt;
    if (!voice) {
        std::fputs("usage: voice_phonemes mb-en1|espeak-gb < WORDS\n", stderr);
        return 2;
    }
    try {
        TSpeaker speaker(*voice);  // selects the voice for the library
        for (std::string word; std::getline(std::cin, word);)
            std::cout << word << '\t' << WideToUtf8(SpokenIpa(Utf8ToWide(word))) << '\n';
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voice_phonemes: %s\n", e.what());
        return 2;
    }
    return 0;
}

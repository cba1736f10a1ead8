#pragma once
// One dictionary file opened for use: its headword table (file order) and media table
// (sorted by name) in memory, everything else read from the file on demand. Layout in
// docs/dic-format.md. Opening checks that the file holds the whole index and notes where
// each headword record lies; the headword table is read when first asked for whole (the
// program's list), the media table, sorted, at the first media look-up. Until then a
// headword is read from a mapping of the file when it is needed: a command-line
// definition reads some twenty records, a search the search fields of each.
//
// Headword i is record i of the file throughout the program. Lookups never raise for a
// missing word: they answer -1, false, an empty string or one of the two fixed messages.
// File and format errors leave as the exceptions of Exceptions.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/AttachedSounds.h"
#include "dictionary/CodePage.h"
#include "dictionary/NamePool.h"
#include "dictionary/WordList.h"
#include "dictionary/XORFileStream.h"

namespace merolt {

class TFileMapping;

// One headword or one media item in memory. A dictionary's records view names that the
// dictionary holds; a table made elsewhere must keep its names alive itself.
struct TWordInfo {
    std::u16string_view Name;
    int64_t DataOffset = 0;    // absolute: entry block, or media bytes
    int64_t SearchOffset = 0;  // absolute: search text; 0 for a media item
    int64_t DataSize = 0;      // entry text bytes (ranges not counted), or media bytes
    int64_t SearchSize = 0;    // search text bytes; 0 for a media item
};

using TWordsArray = std::vector<TWordInfo>;

// Called with each headword index just before the full-text search examines it.
using TProgressEvent = std::function<void(int32_t Index)>;

class TMeroltDictionary {
  public:
    // Opens FileName (a bare name is relative to the current folder) read-only and loads
    // the index. Raises EFOpenError, EReadError (a file cut short, or counts the file
    // cannot hold) or ERangeError (a negative count).
    explicit TMeroltDictionary(const std::string& FileName);
    ~TMeroltDictionary();
    TMeroltDictionary(const TMeroltDictionary&) = delete;
    TMeroltDictionary& operator=(const TMeroltDictionary&) = delete;

    // The hot-spot ranges of the entry read last, by whichever caller.
    const TAttachedSounds& Sounds() const { return *FSounds; }

    // Position of the nearest headword for Text (case ignored): a bisection down to a
    // window of at most ten, then a prefix scan. -1 for an empty Text or an empty table.
    int32_t FindWord(std::u16string_view Text) const;
    // The same with case counting.
    int32_t FindWordCase(std::u16string_view Text) const;
    // FindWord(Text); with Refill, List becomes the one headword equal to Text (case
    // ignored) or, when none is, every headword in table order.
    int32_t FillWordList(std::u16string_view Text, TStrings& List, bool Refill) const;

    // The entry of the headword equal to Text (case ignored), else "Brak definicji dla
    // słowa <Text>". Reloads Sounds when an entry is read.
    std::u16string GetDefinition(std::u16string_view Text);
    // The same with case counting.
    std::u16string GetDefinitionCase(std::u16string_view Text);
    // The entry of headword Index, else "Brak definicji dla podanego słowa.".
    std::u16string GetDefinitionAt(int32_t Index);

    // Headword Index; empty outside the table.
    std::u16string GetWord(int32_t Index) const;
    int32_t WordCount() const { return FWordCount; }

    // Refills List with every headword whose search text holds Text at the start of a
    // word (the first occurrence only, case counting); the index of the first, or -1.
    int32_t SearchDefinitions(std::u16string_view Text, TStrings& List,
                              const TProgressEvent& Progress);

    // Position in the media table for a non-empty Name, whether or not such an item
    // exists (callers confirm, as ExtractMedia does); -1 for an empty Name or table.
    int32_t FindMedia(std::string_view Name) const;
    // Whether an item called Name exists (ASCII case ignored); unless CheckOnly, Stream
    // is emptied and receives its bytes.
    bool ExtractMedia(std::string_view Name, TMemoryStream* Stream, bool CheckOnly);

    // The tables, for the program's list and the tools. Each is read (the media table
    // sorted) by the first call that needs it, which raises what reading it raises.
    const TWordsArray& Words() const;
    const TWordsArray& Media() const;

    // The search text of headword Index, as the full-text search reads it.
    std::u16string ReadSearchText(int32_t Index);

  private:
    void LoadIndex();
    // Passes over Count records from Position on in Mapping, noting where each lies in At
    // unless it is null; raises EReadError when the file ends first.
    void WalkRecords(const TFileMapping& Mapping, int64_t& Position, int32_t Count,
                     std::vector<int64_t>* At);
    // Count records from Start on, their names into Names: from Mapping where it maps
    // them, else through the stream.
    TWordsArray ReadTable(int64_t Start, int32_t Count, TNamePool& Names, bool Headwords,
                          const TFileMapping& Mapping) const;
    void LoadWords() const;
    // Reads the headword table now when the file has become shorter than its mapping.
    void KeepToTheFile() const;
    void LoadMedia() const;
    // Headword Index without its name, and its name (in Scratch unless the table is read).
    TWordInfo Word(int32_t Index) const;
    std::u16string_view Name(int32_t Index, std::u16string& Scratch) const;
    std::u16string ReadDefinition(int32_t Index);
    // The search text read into Buffer, which holds 32,768 code units, the most a text
    // can have: from Mapping when it maps the file, else through the stream.
    std::u16string_view ReadSearchText(int32_t Index, std::u16string& Buffer,
                                       const TFileMapping& Mapping);
    void ReadText(int64_t Size, std::u16string& Text);
    int32_t Search(std::u16string_view Text,
                   int (*Compare)(std::u16string_view, std::u16string_view)) const;

    std::unique_ptr<TXORFileStream> FStream;
    int32_t FWordCount = 0;
    // Filled by LoadWords from the FWordCount records at FWordsStart; until then the
    // mapping and each record's position serve single headwords.
    mutable TNamePool FWordNames;
    mutable TWordsArray FWords;
    mutable bool FWordsLoaded = false;
    int64_t FWordsStart = 0;
    mutable std::unique_ptr<TFileMapping> FIndexMapping;
    mutable std::vector<int64_t> FRecordAt;
    // Filled by LoadMedia from FMediaCount records at FMediaStart, which opening checked
    // to be whole.
    mutable TNamePool FMediaNames;
    mutable TWordsArray FMedia;
    mutable bool FMediaLoaded = false;
    int64_t FBaseOffset = 0;
    int64_t FMediaStart = 0;
    int32_t FMediaCount = 0;
    std::unique_ptr<TAttachedSounds> FSounds;
};

}  // namespace merolt

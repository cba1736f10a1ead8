#include "EntryFit.h"

#include "SearchText.h"

namespace merolt {

bool DropLastLine(TEntry& Entry) {
    for (auto s = Entry.Sections.rbegin(); s != Entry.Sections.rend(); ++s)
        for (auto sense = s->Senses.rbegin(); sense != s->Senses.rend(); ++sense)
            if (!sense->Details.empty()) {
                sense->Details.pop_back();
                return true;
            }
    for (auto s = Entry.Sections.rbegin(); s != Entry.Sections.rend(); ++s)
        if (s->Senses.size() > 1) {
            s->Senses.pop_back();
            return true;
        }
    if (Entry.Sections.size() > 1) {
        Entry.Sections.pop_back();
        return true;
    }
    if (!Entry.Sections.empty() && !Entry.Sections.back().Senses.empty() &&
        !Entry.Sections.back().Senses.back().Line.empty()) {
        Entry.Sections.back().Senses.back().Line.pop_back();
        return true;
    }
    return false;
}

TFittedEntry FitEntry(TEntry Entry, size_t MaxUnits, size_t MaxRanges) {
    TFittedEntry fitted;
    fitted.Placed = PlaceHotSpots(Entry);
    auto fits = [&] {
        return fitted.Placed.Text.size() <= MaxUnits && fitted.Placed.HotSpots.size() <= MaxRanges;
    };
    if (!fits()) {
        TEntry shortened = Entry;
        do {
            if (!DropLastLine(shortened)) break;
            ++fitted.DroppedLines;
            TEntry noted = shortened;
            if (noted.Sections.empty()) noted.Sections.emplace_back();
            if (noted.Sections.back().Senses.empty()) noted.Sections.back().Senses.emplace_back();
            noted.Sections.back().Senses.back().Details.push_back(
                {{{TRunKind::Label, std::u16string(kShortenedNote)}}, false});
            fitted.Placed = PlaceHotSpots(noted);
            Entry = std::move(noted);
        } while (!fits());
        if (!fits()) {
            // Only a single line of text this long is left: no range, a bare headword line.
            TEntry bare;
            bare.Headword = Entry.Headword;
            bare.Head = Entry.Head;
            for (TRun& r : bare.Head) r.Sounded = false;
            fitted.Placed = PlaceHotSpots(bare);
            Entry = std::move(bare);
        }
    }
    fitted.Search = BuildSearchText(Entry, MaxUnits);
    fitted.Shown = std::move(Entry);
    return fitted;
}

}  // namespace merolt

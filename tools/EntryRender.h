#pragma once
// The entry view's picture of an entry, made offscreen without the window: what
// `dicq FILE png INDEX OUT.png` writes, so anyone can look at an entry without the GUI.

#include <string>
#include <string_view>

namespace merolt {

// The view's width the pictures are made at, in pixels.
constexpr int kEntryPictureWidth = 614;

// Writes Entry (as the dictionary stores it) to FileName as a PNG picture of the entry
// view Width pixels wide: the view's fonts and 15-pixel margins, the whole entry high.
// Raises EFCreateError when the file cannot be created.
void RenderEntryPng(std::u16string_view Entry, const std::string& FileName,
                    int Width = kEntryPictureWidth);

}  // namespace merolt

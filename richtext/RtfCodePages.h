#pragma once
// The two 8-bit code pages an entry's text can be in: Windows-1250 (Polish, the
// program's own) and Windows-1252 (Western, what RTF assumes when nothing says
// otherwise). Each byte maps to one UTF-16 code unit, so positions stay one per byte.

namespace merolt {

enum class TRtfCodePage { Windows1250, Windows1252 };

// The byte as a UTF-16 code unit. Bytes a code page leaves undefined map to the C1
// control of the same value, as the program's own conversion does.
char16_t DecodeByte(TRtfCodePage CodePage, unsigned char Byte);

}  // namespace merolt

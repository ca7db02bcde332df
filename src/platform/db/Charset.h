// WIN1252 <-> UTF-8. The program works in UTF-8; the databases speak WIN1252 on the wire.
// Every one of the 256 WIN1252 bytes has a UTF-8 form: the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls U+0081 ... U+009D, so any byte
// string survives Win1252ToUtf8 followed by Utf8ToWin1252 unchanged.
#pragma once

#include <string>
#include <string_view>

namespace qvor::db {

// What Utf8ToWin1252 does with a character WIN1252 cannot hold (or with malformed UTF-8).
enum class Unrepresentable {
    Throw,     // DbError(Charset) naming the character (the default everywhere in the layer)
    Question,  // written as '?'
};

std::string Win1252ToUtf8(std::string_view win1252);
std::string Utf8ToWin1252(std::string_view utf8, Unrepresentable policy = Unrepresentable::Throw);
// True when every character of the (well-formed) UTF-8 text has a WIN1252 byte.
bool IsWin1252Representable(std::string_view utf8);

}  // namespace qvor::db

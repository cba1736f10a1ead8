#pragma once
// The messages between the program and its movie player process (merolt-player), one line
// each: a name and its arguments, separated by single spaces, each argument percent-encoded
// so that it holds no space, line feed or byte outside ASCII's printable range. The bytes
// are described in docs/player-protocol.md.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>
#include <vector>

namespace merolt {

struct TPlayerMessage {
    QByteArray Name;
    QList<QByteArray> Args;  // as sent, decoded

    bool operator==(const TPlayerMessage&) const = default;
};

// The line for Message, line feed included.
QByteArray EncodePlayerMessage(const TPlayerMessage& Message);

// A decimal number of at most 19 digits and nothing else, as the ids and window numbers are
// written; nothing for anything else.
std::optional<quint64> PlayerNumber(const QByteArray& Arg);
QByteArray PlayerNumberArg(quint64 Number);

// Cuts the bytes read from the other side into messages. A line that is too long, names no
// known message or carries the wrong number of arguments breaks the stream: the other side
// is not the player (or not this program) it should be.
class TPlayerMessageReader {
  public:
    static constexpr qsizetype MaxLine = 64 * 1024;

    // The messages completed by Bytes, in order; false once the stream is broken.
    bool Feed(QByteArrayView Bytes, std::vector<TPlayerMessage>& Out);

  private:
    QByteArray FPending;
    bool FBroken = false;
};

}  // namespace merolt

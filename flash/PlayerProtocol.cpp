#include "flash/PlayerProtocol.h"

#include <algorithm>
#include <iterator>

namespace merolt {
namespace {

struct TKnownMessage {
    const char* Name;
    int Args;
};

// Program to player, then player to program.
constexpr TKnownMessage Known[] = {
    {"view", 2}, {"load", 5}, {"play", 2}, {"close", 1}, {"quit", 0}, {"ended", 2}, {"closed", 1},
};

std::optional<TPlayerMessage> ParseLine(QByteArrayView Line) {
    const QList<QByteArray> fields = Line.toByteArray().split(' ');
    const QByteArray& name = fields.front();
    const auto* known = std::find_if(std::begin(Known), std::end(Known),
                                     [&](const TKnownMessage& k) { return name == k.Name; });
    if (known == std::end(Known) || fields.size() != known->Args + 1) return std::nullopt;
    TPlayerMessage message{name, {}};
    for (qsizetype i = 1; i < fields.size(); ++i)
        message.Args.append(QByteArray::fromPercentEncoding(fields[i]));
    return message;
}

}  // namespace

QByteArray EncodePlayerMessage(const TPlayerMessage& Message) {
    QByteArray line = Message.Name;
    for (const QByteArray& arg : Message.Args) line += ' ' + arg.toPercentEncoding();
    return line + '\n';
}

std::optional<quint64> PlayerNumber(const QByteArray& Arg) {
    if (Arg.isEmpty() || Arg.size() > 19) return std::nullopt;
    quint64 number = 0;
    for (char c : Arg) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + quint64(c - '0');
    }
    return number;
}

QByteArray PlayerNumberArg(quint64 Number) {
    return QByteArray::number(Number);
}

bool TPlayerMessageReader::Feed(QByteArrayView Bytes, std::vector<TPlayerMessage>& Out) {
    if (FBroken) return false;
    FPending.append(Bytes);
    qsizetype start = 0;
    for (qsizetype end; (end = FPending.indexOf('\n', start)) >= 0; start = end + 1) {
        std::optional<TPlayerMessage> message =
            end - start <= MaxLine ? ParseLine(QByteArrayView(FPending).sliced(start, end - start))
                                   : std::nullopt;
        if (!message) {
            FBroken = true;
            return false;
        }
        Out.push_back(std::move(*message));
    }
    FPending.remove(0, start);
    FBroken = FPending.size() > MaxLine;
    return !FBroken;
}

}  // namespace merolt

// The lines between the program and its player process: what goes in comes out, however the
// bytes are cut on their way, and a stream that is not the other side's breaks for good.

#include <gtest/gtest.h>
#include <QString>

#include "flash/PlayerProtocol.h"

namespace merolt {
namespace {

std::vector<TPlayerMessage> ReadAll(TPlayerMessageReader& Reader, QByteArrayView Bytes,
                                    bool* Sound = nullptr) {
    std::vector<TPlayerMessage> out;
    const bool sound = Reader.Feed(Bytes, out);
    if (Sound != nullptr) *Sound = sound;
    return out;
}

TEST(PlayerProtocol, ArgumentsComeBackWhateverTheyHold) {
    const QByteArray paths[] = {
        "/home/ala/O_kursie1.swf",
        "/home/ala/Kursy angielskiego/Dla początkujących.swf",  // spaces, Polish letters
        QByteArray("/tmp/line\nfeed%20and\ttab\r.swf"),
        QByteArray("\x00\xff", 2),
        "",
    };
    for (const QByteArray& path : paths) {
        const TPlayerMessage sent{"load", {"7", "0", "1", "000000", path}};
        const QByteArray line = EncodePlayerMessage(sent);
        EXPECT_EQ(line.count('\n'), 1) << line.constData();
        EXPECT_TRUE(line.endsWith('\n'));
        EXPECT_EQ(line.count(' '), 5) << line.constData();
        TPlayerMessageReader reader;
        const auto got = ReadAll(reader, line);
        ASSERT_EQ(got.size(), 1u) << line.constData();
        EXPECT_EQ(got[0], sent) << line.constData();
    }
}

TEST(PlayerProtocol, TheBytesAreAsDocumented) {
    // The example of docs/player-protocol.md.
    EXPECT_EQ(
        EncodePlayerMessage({"load",
                             {"1", "0", "1", "000000",
                              QStringLiteral("/home/ala/Kursy/Dla początkujących.swf").toUtf8()}}),
        QByteArray(
            "load 1 0 1 000000 %2Fhome%2Fala%2FKursy%2FDla%20pocz%C4%85tkuj%C4%85cych.swf\n"));
    EXPECT_EQ(EncodePlayerMessage({"quit", {}}), QByteArray("quit\n"));
    EXPECT_EQ(EncodePlayerMessage({"ended", {"12", "1"}}), QByteArray("ended 12 1\n"));
}

TEST(PlayerProtocol, MessagesCutAnywhereAreReadWhole) {
    const QByteArray stream = EncodePlayerMessage({"view", {"1", "4194311"}}) +
                              EncodePlayerMessage({"load", {"1", "0", "1", "000000", "/m.swf"}}) +
                              EncodePlayerMessage({"close", {"1"}});
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        TPlayerMessageReader reader;
        auto got = ReadAll(reader, QByteArrayView(stream).first(cut));
        const auto rest = ReadAll(reader, QByteArrayView(stream).sliced(cut));
        got.insert(got.end(), rest.begin(), rest.end());
        ASSERT_EQ(got.size(), 3u) << cut;
        EXPECT_EQ(got[0].Name, "view");
        EXPECT_EQ(got[1].Args[4], "/m.swf");
        EXPECT_EQ(got[2].Name, "close");
    }
}

TEST(PlayerProtocol, AStreamThatIsNotTheOtherSidesBreaksForGood) {
    struct {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        {"an unknown name", "shoot 1\n"},
        {"too few arguments", "load 1 0 1 000000\n"},
        {"too many arguments", "quit now\n"},
        {"two spaces", "close  1\n"},
        {"an empty line", "\n"},
        {"a line too long",
         "load 1 0 1 000000 " + QByteArray(TPlayerMessageReader::MaxLine, 'a') + "\n"},
        {"no end of line for too long", QByteArray(TPlayerMessageReader::MaxLine + 1, 'a')},
    };
    for (const auto& c : cases) {
        TPlayerMessageReader reader;
        bool sound = true;
        EXPECT_TRUE(ReadAll(reader, c.Bytes, &sound).empty()) << c.What;
        EXPECT_FALSE(sound) << c.What;
        // What comes after is not read either.
        EXPECT_TRUE(ReadAll(reader, "quit\n", &sound).empty()) << c.What;
        EXPECT_FALSE(sound) << c.What;
    }
}

TEST(PlayerProtocol, MessagesBeforeABrokenLineAreKept) {
    TPlayerMessageReader reader;
    bool sound = true;
    const auto got = ReadAll(reader, "closed 3\nended 3 x y\n", &sound);
    EXPECT_FALSE(sound);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (TPlayerMessage{"closed", {"3"}}));
}

TEST(PlayerProtocol, Numbers) {
    struct {
        QByteArray Arg;
        std::optional<quint64> Number;
    } cases[] = {
        {"0", 0},
        {"4194311", 4194311},
        {"9999999999999999999", 9999999999999999999ull},
        {"99999999999999999999", std::nullopt},  // 20 digits
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"12a", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerNumber(c.Arg), c.Number) << c.Arg.constData();
    EXPECT_EQ(PlayerNumber(PlayerNumberArg(18446744073709ull)), 18446744073709ull);
}

}  // namespace
}  // namespace merolt

// Pomoc.chm as the build leaves it in the program's folder: every page of the help
// project is in it with the contents and the index, every link leads to one of its pages,
// and the pages are in Windows-1250, the code page of the Polish language it declares.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "tests/common/TempDir.h"
#include "tests/ui/UiFixtures.h"
#include "ui/QtText.h"

namespace merolt {
namespace {

const QString kHelpSources = QStringLiteral(MEROLT_HELP_SOURCE_DIR);

QString BuiltHelpFile() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("Pomoc.chm");
}

// A copy of the help file that only this process reads: chmls locks the file it opens and
// fails at once when another holds it, as the chmls of another test run beside this one
// would.
QString HelpFile() {
    static const test::TTempDir dir;
    static const QString copy = [] {
        const QString file = QString::fromStdString(dir.File("Pomoc.chm"));
        QFile::copy(BuiltHelpFile(), file);
        return file;
    }();
    return copy;
}

// Runs chmls; its standard output, or a failure.
::testing::AssertionResult Chmls(const QStringList& Arguments, QByteArray& Output) {
    QProcess p;
    p.start(QStringLiteral(MEROLT_CHMLS), Arguments);
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        Output = p.readAllStandardOutput();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "chmls " << Arguments.join(' ').toStdString()
           << " failed: " << (p.readAllStandardError() + p.readAllStandardOutput()).toStdString();
}

QString ReadSource(const QString& Name) {
    QFile f(kHelpSources + "/" + Name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The [FILES] section of the help project.
QStringList ProjectFiles() {
    QStringList files;
    bool inFiles = false;
    for (const QString& raw : ReadSource("Pomoc.hhp").split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            inFiles = line == "[FILES]";
        else if (inFiles && !line.isEmpty())
            files << line;
    }
    return files;
}

// The names the help file holds, as "/name".
QSet<QString> HelpFileNames() {
    QByteArray out;
    EXPECT_TRUE(Chmls({"-n", "list", HelpFile()}, out));
    QSet<QString> names;
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith('/')) names << QString::fromUtf8(line.trimmed());
    return names;
}

TEST(HelpFileTest, HoldsEveryPageWithContentsIndexAndSearch) {
    ASSERT_TRUE(QFile::exists(BuiltHelpFile())) << BuiltHelpFile().toStdString();
    const QSet<QString> names = HelpFileNames();
    const QStringList pages = ProjectFiles();
    ASSERT_GE(pages.size(), 10);
    for (const QString& page : pages) EXPECT_TRUE(names.contains("/" + page)) << page.toStdString();
    for (const char* part : {"/Pomoc.hhc", "/Pomoc.hhk", "/#SYSTEM", "/$FIftiMain"})
        EXPECT_TRUE(names.contains(part)) << part;

    QByteArray system;
    ASSERT_TRUE(Chmls({"printsystem", HelpFile()}, system));
    EXPECT_TRUE(QRegularExpression(R"(LCID from HHP file\s*:\s*1045\b)").match(system).hasMatch());
    EXPECT_TRUE(system.contains("Default topic from [options]  :index.html"));
}

// The contents, the index and every page link only to pages of the help file.
TEST(HelpFileTest, EveryLinkLeadsToAPageOfTheHelpFile) {
    const QSet<QString> names = HelpFileNames();
    const QRegularExpression target(R"((?:href|value)="([^"#:]+\.(?:html|css))(?:#[^"]*)?")",
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList files = ProjectFiles();
    files << "Pomoc.hhc"
          << "Pomoc.hhk";
    int links = 0;
    for (const QString& file : files) {
        for (const auto& m : target.globalMatch(ReadSource(file))) {
            ++links;
            EXPECT_TRUE(names.contains("/" + m.captured(1)))
                << file.toStdString() << " -> " << m.captured(1).toStdString();
        }
    }
    EXPECT_GT(links, 50);
}

// The pages, the contents and the index, as the viewer reads them.
TEST(HelpFileTest, TextIsInWindows1250) {
    struct {
        const char* Name;
        QString Expected;
    } cases[] = {
        {"/zrodla.html", "<title>Źródła słowników i licencje</title>"},
        {"/Pomoc.hhc", R"(<param name="Name" value="Wymowa słów">)"},
        {"/Pomoc.hhk", R"(<param name="Name" value="źródła słowników">)"},
    };
    test::TTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString extracted = QString::fromStdString((dir.Path() / "extracted").string());
        QByteArray ignored;
        ASSERT_TRUE(Chmls({"extract", HelpFile(), c.Name, extracted}, ignored));
        QFile f(extracted);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(FromAnsi(bytes.toStdString()).contains(c.Expected));
        EXPECT_TRUE(bytes.contains("charset=windows-1250"));
        // No UTF-8 left over: "ł" would be C5 82.
        EXPECT_FALSE(bytes.contains("\xC5\x82"));
        f.close();
        QFile::remove(extracted);
    }
}

}  // namespace
}  // namespace merolt

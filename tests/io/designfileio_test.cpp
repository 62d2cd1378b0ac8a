/*
 * Tests saving and loading design files with SaveDesignFile and LoadDesignFile. A save followed by
 * a load must give back an equal RocketDesign, and the writer must reproduce the fixture files
 * byte for byte. Refused or failing saves must leave any previous file and no leftovers, and each
 * failing load must explain itself through DesignFileMessage. A load yields the Design plus a list
 * of Warnings; an error carries a DesignFileProblem, the item numbers involved and an errno.
 * Scratch files live in m_dir, which all slots share.
 */
#include "io/designfileio.h"

#include "io/codepage932.h"
#include "io/pathbytes.h"

#include "fixtures/designs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace altivane;
using testing_designs::ExampleDesign;
using testing_designs::ReferenceDesign;
using namespace Qt::StringLiterals;

namespace {

const QString DataDir = QStringLiteral(ALTIVANE_TEST_DATA);



// If the file cannot be opened, this returns empty bytes, so a missing file compares as empty.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves and fails the test with the message when the save is refused.
#define QVERIFY_SAVED(path, design)                                                     \
    do {                                                                                \
        const auto saved = SaveDesignFile((path), (design));                            \
        QVERIFY2(saved, qPrintable(saved ? QString() : DesignFileMessage(saved.error()))); \
    } while (false)

// A failed open or a short write is recorded as a test failure. The QVERIFY and QCOMPARE here
// return only from this helper.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Declaring RocketDesign as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(RocketDesign)

class DesignFileIoTest : public QObject
{
    Q_OBJECT
private slots:
    void saveThenLoadGivesBackEveryField_data();
    void saveThenLoadGivesBackEveryField();
    void fixturesAreWhatTheWriterWrites_data();
    void fixturesAreWhatTheWriterWrites();
    void refusesUnstorableFieldsAndWritesNothing();
    void failedWriteLeavesThePreviousFile_data();
    void failedWriteLeavesThePreviousFile();
    void failedWriteBeyondFileSizeLimitLeavesThePreviousFile();
    void loadFailsWithAReason_data();
    void loadFailsWithAReason();
    void pathWithoutExtensionIsUsedAsGiven();
    void oddButReadableFilesLoadWithWarnings_data();
    void oddButReadableFilesLoadWithWarnings();
    void fileNamedByCodePage932BytesOpensAndSaves();

private:
    // One temporary folder serves every slot and row, so rows that reuse a name such as
    // roundtrip.avn overwrite the earlier file.
    QTemporaryDir m_dir;
};

void DesignFileIoTest::saveThenLoadGivesBackEveryField_data()
{
    QTest::addColumn<RocketDesign>("design");
    QTest::newRow("reference") << ReferenceDesign();
    // A new design keeps its default fields, except that every component mass and centre of
    // gravity is the text "0".
    QTest::newRow("new-design-empty-fields") << [] {
        RocketDesign design;
        design.ComponentMass.fill("0");
        design.ComponentCg.fill("0");
        return design;
    }();
    // The commas inside the names must survive through quoting. "24.80" and " 6.5 " must come back
    // as written, not normalised. The missing nose shape and the swapped ticks must also survive.
    QTest::newRow("japanese-names-comma-and-odd-texts") << [] {
        RocketDesign design = ReferenceDesign();
        design.RocketName = "ロケット、1号, 改";
        design.DesignerName = "山田～太郎－①";
        design.BodyDiameter = "24.80";
        design.FinCount = " 6.5 ";
        design.EngineType = "D13-3";
        design.NoseShape = std::nullopt;
        design.Method1Ticked = false;
        design.Method2Ticked = true;
        return design;
    }();
}

void DesignFileIoTest::saveThenLoadGivesBackEveryField()
{
    QFETCH(RocketDesign, design);
    const QString path = m_dir.filePath(u"roundtrip.avn"_s);
    QVERIFY_SAVED(path, design);
    const auto loaded = LoadDesignFile(path);
    QVERIFY2(loaded, qPrintable(loaded ? QString() : DesignFileMessage(loaded.error())));
    // The whole structure must compare equal, and a clean round trip must produce no warnings.
    QVERIFY(loaded->Design == design);
    QCOMPARE(loaded->Warnings, QStringList());
}

void DesignFileIoTest::fixturesAreWhatTheWriterWrites_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<RocketDesign>("design");
    QTest::newRow("worked-example") << u"example.avn"_s << ExampleDesign();
    QTest::newRow("reference") << u"reference.avn"_s << ReferenceDesign();
}

void DesignFileIoTest::fixturesAreWhatTheWriterWrites()
{
    QFETCH(QString, fixture);
    QFETCH(RocketDesign, design);
    const QString path = m_dir.filePath(fixture);
    QVERIFY_SAVED(path, design);
    // The saved bytes must equal the stored fixture, and loading that fixture must give the same
    // design back.
    QCOMPARE(FileBytes(path), FileBytes(DataDir + u'/' + fixture));

    const auto loaded = LoadDesignFile(DataDir + u'/' + fixture);
    QVERIFY(loaded);
    QVERIFY(loaded->Design == design);
    QCOMPARE(loaded->Warnings, QStringList());
}

void DesignFileIoTest::refusesUnstorableFieldsAndWritesNothing()
{
    const QString fresh = m_dir.filePath(u"refused-new.avn"_s);
    const QString existing = m_dir.filePath(u"refused-existing.avn"_s);
    WriteBytes(existing, "previous content");

    RocketDesign design = ReferenceDesign();
    // Items 1, 2 and 39 each hold text the file cannot store: a double quote, an emoji and a
    // wave-dash lookalike. The error lists them by item number and names them in the message.
    design.RocketName = "6\" rocket";
    design.DesignerName = "ロケット😀";
    design.EngineType = "C6〜5";
    // A path with no file yet and a path with an existing file must be refused in the same way.
    for (const QString &path : {fresh, existing}) {
        const auto saved = SaveDesignFile(path, design);
        QVERIFY(!saved);
        QCOMPARE(saved.error().Problem, DesignFileProblem::Unstorable);
        QCOMPARE(saved.error().Items, (QList<int>{1, 2, 39}));
        const QString error = DesignFileMessage(saved.error());
        QVERIFY2(error.startsWith(u"設計を保存できませんでした。"_s), qPrintable(error));
        QVERIFY2(error.endsWith(u"：名称、設計者、エンジン 種類"_s), qPrintable(error));
    }
    QVERIFY(!QFile::exists(fresh));
    QCOMPARE(FileBytes(existing), QByteArray("previous content"));
    // Only the pre-existing file matches the pattern, which shows that no partial or temporary
    // file was left behind.
    QCOMPARE(QDir(m_dir.path()).entryList({u"refused*"_s}, QDir::Files), QStringList{u"refused-existing.avn"_s});
}

void DesignFileIoTest::failedWriteLeavesThePreviousFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("leftAlone");

    // A folder where the file should go: it cannot be replaced by a file.
    const QString folder = m_dir.filePath(u"folder-target.avn"_s);
    QDir().mkpath(folder);
    WriteBytes(folder + u"/inside.avn"_s, "previous content");
    QTest::newRow("target-is-a-folder") << folder << folder + u"/inside.avn"_s;

    // A path whose parent is a file: nothing can be created below it.
    const QString parentFile = m_dir.filePath(u"parent-is-a-file"_s);
    WriteBytes(parentFile, "previous content");
    QTest::newRow("parent-is-a-file") << parentFile + u"/design.avn"_s << parentFile;
}

void DesignFileIoTest::failedWriteLeavesThePreviousFile()
{
    QFETCH(QString, target);
    QFETCH(QString, leftAlone);
    // Both rows fail at the write step with WriteFailed, not as a refusal of the design's content.
    const auto saved = SaveDesignFile(target, ReferenceDesign());
    QVERIFY(!saved);
    QCOMPARE(saved.error().Problem, DesignFileProblem::WriteFailed);
    const QString error = DesignFileMessage(saved.error());
    QVERIFY2(error.startsWith(u"設計を保存できませんでした。"_s), qPrintable(error));
    QCOMPARE(FileBytes(leftAlone), QByteArray("previous content"));
}

// The write itself fails half-way (the file size limit also binds root), after the old file
// was already there: the old file must survive byte for byte and no temporary file stays behind.
void DesignFileIoTest::failedWriteBeyondFileSizeLimitLeavesThePreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"limited.avn"_s);
    WriteBytes(path, "previous content");

    // A 16-byte limit is below the size of a design file, so the save fails part way. Ignoring
    // SIGXFSZ turns the overrun into an EFBIG error instead of a signal that would kill the test.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 16;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto written = SaveDesignFile(path, ReferenceDesign());
    // The limit and the handler are restored before any check runs, so a failing check cannot
    // leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(written.error().Errno, EFBIG);
    QCOMPARE(FileBytes(path), QByteArray("previous content"));
    // Hidden is included so that a temporary file whose name starts with a dot would also be seen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"limited.avn"_s});
}

void DesignFileIoTest::loadFailsWithAReason_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    const QByteArray example = FileBytes(DataDir + u"/example.avn"_s);
    const auto fixture = [&](const QString &name, const QByteArray &bytes) {
        const QString path = m_dir.filePath(name);
        WriteBytes(path, bytes);
        return path;
    };
    // The last comma separates item 41 from the rest, so cutting there leaves 40 items.
    const qsizetype lastComma = example.lastIndexOf(',');

    QTest::newRow("empty-path") << QString() << u"ファイル名が指定されていません。"_s;
    QTest::newRow("missing") << m_dir.filePath(u"missing.avn"_s) << u"ファイルが見つかりません。"_s;
    QTest::newRow("folder") << m_dir.path() << u"フォルダーです。"_s;
    const QString pipe = m_dir.filePath(u"pipe.avn"_s);
    // The FIFO has no writer, so it must be refused as not a regular file instead of being opened
    // for reading.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTest::newRow("named-pipe-would-block") << pipe << u"通常のファイルではありません。"_s;
    QTest::newRow("empty-file") << fixture(u"empty.avn"_s, {}) << u"設計ファイルではない"_s;
    QTest::newRow("forty-items") << fixture(u"forty.avn"_s, example.left(lastComma) + "\r\n") << u"41 個の項目"_s;
    QTest::newRow("bad-item-41") << fixture(u"bad41.avn"_s, example.left(lastComma) + ",\"x\"\r\n")
                                 << u"41 番目の項目（方法－2）の値「x」は使えません。"_s;
    QTest::newRow("tip-item-not-a-truth-value")
        << fixture(u"bad36.avn"_s, QByteArray(example).replace("\"False\"", "\"Maybe\""))
        << u"36 番目の項目（先端の形状 オジャイブ）の値「Maybe」"_s;
    // Item 1 gets MaxItemCharacters + 1 characters. The expected message gives 32768 against a
    // limit of 32767.
    const QByteArray tooLong = '"' + QByteArray(MaxItemCharacters + 1, 'x') + '"' + example.mid(example.indexOf(','));
    QTest::newRow("item-longer-than-a-text-box")
        << fixture(u"long.avn"_s, tooLong) << u"1 番目の項目（名称）が 32768 文字あり、入力欄に入る 32767 文字を超えています。"_s;
    // Two bytes in the file, one character in the box: the limit counts characters.
    QTest::newRow("japanese-item-longer-than-a-text-box")
        << fixture(u"longjp.avn"_s, example.left(example.indexOf(',') + 1) + '"' + QByteArray(MaxItemCharacters + 1, 'x').replace('x', "\x82\xa0").left(2 * (MaxItemCharacters + 1)) + '"'
                                        + example.mid(example.indexOf(',', example.indexOf(',') + 1)))
        << u"2 番目の項目（設計者）が 32768 文字あり"_s;
    QTest::newRow("utf-8-file-not-code-page-932")
        << fixture(u"utf8bad.avn"_s, "\"テスト\"" + example.mid(example.indexOf(','))) // ends on a lone lead byte
        << u"シフトJISとして読めない文字があります。このファイルは UTF-8 で保存されているようです。"_s;
    // Item 1 holds the unassigned double byte from the codec test, so the message must name that
    // item.
    QTest::newRow("name-not-code-page-932") << fixture(u"badbytes.avn"_s, "\"\x85\x40\"" + example.mid(example.indexOf(',')))
                                            << u"1 番目の項目（名称）に、シフトJISとして読めない文字"_s;
}

void DesignFileIoTest::loadFailsWithAReason()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const auto loaded = LoadDesignFile(path);
    QVERIFY(!loaded);
    // Every load failure message starts with the word for file and must contain the row's reason.
    QVERIFY2(DesignFileMessage(loaded.error()).startsWith(u"ファイル"_s), qPrintable(DesignFileMessage(loaded.error())));
    QVERIFY2(DesignFileMessage(loaded.error()).contains(reason), qPrintable(DesignFileMessage(loaded.error())));
}

void DesignFileIoTest::oddButReadableFilesLoadWithWarnings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<RocketDesign>("design");
    QTest::addColumn<QStringList>("warnings");

    const QByteArray example = FileBytes(DataDir + u"/example.avn"_s);
    // Here rest begins at the comma that closes item 2, so both leading items can be replaced.
    const qsizetype rest = example.indexOf(',', example.indexOf(',') + 1); // after items 1 and 2
    RocketDesign cut = ExampleDesign();
    cut.RocketName = "6";
    cut.DesignerName = "";
    // The bytes "6" rocket","""x" load as "6" and "": the reader stops each item at its inner
    // quote, and each item gets its own warning.
    QTest::newRow("inner-quotes-cut-items")
        << "\"6\" rocket\",\"\"\"x\"" + example.mid(rest) << cut
        << QStringList{u"1 番目の項目（名称）は、途中の「\"」から後ろの文字が読み込まれていません。"_s,
                       u"2 番目の項目（設計者）は、途中の「\"」から後ろの文字が読み込まれていません。"_s};
    // "ロケ" in UTF-8 (E3 83 AD E3 82 B1) also reads as code page 932, as something else.
    RocketDesign utf8 = ExampleDesign();
    // The expected name is whatever FromCodePage932 makes of the same bytes, so the test never
    // spells those characters out.
    utf8.RocketName = *FromCodePage932("\xE3\x83\xAD\xE3\x82\xB1");
    QTest::newRow("utf-8-text") << "\"\xE3\x83\xAD\xE3\x82\xB1\"" + example.mid(example.indexOf(',')) << utf8
                                << QStringList{u"このファイルは UTF-8 で保存されているようです。シフトJISとして読み込んだため、日本語の文字が正しく表示されていない可能性があります。"_s};
    // The longest item a text box holds loads whole, and blanks after a closing quote lose nothing.
    RocketDesign longest = ExampleDesign();
    // Exactly MaxItemCharacters characters load whole, and the two blanks between the closing
    // quote and the comma are skipped.
    longest.RocketName = std::string(MaxItemCharacters, 'x');
    QTest::newRow("longest-item-and-blanks")
        << '"' + QByteArray(MaxItemCharacters, 'x') + "\"  " + example.mid(example.indexOf(',')) << longest << QStringList();
}

void DesignFileIoTest::oddButReadableFilesLoadWithWarnings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(RocketDesign, design);
    QFETCH(QStringList, warnings);
    const QString path = m_dir.filePath(u"odd.avn"_s);
    WriteBytes(path, bytes);
    const auto loaded = LoadDesignFile(path);
    QVERIFY2(loaded, qPrintable(loaded ? QString() : DesignFileMessage(loaded.error())));
    QVERIFY(loaded->Design == design);
    QCOMPARE(loaded->Warnings, warnings);
}

// "設計.avn" as an archive from a Japanese Windows system leaves it: code page 932 bytes.
void DesignFileIoTest::fileNamedByCodePage932BytesOpensAndSaves()
{
    // The name is built from raw code page 932 bytes. PathFromBytes must keep them exactly, while
    // ReadablePath shows them as Japanese text.
    const QByteArray name = QFile::encodeName(m_dir.path()) + "/\x90\xdd\x8c\x76.avn";
    const QString path = PathFromBytes(name);
    QVERIFY(HoldsRawBytes(path));
    QCOMPARE(PathBytes(path), name);
    QCOMPARE(ReadablePath(path), m_dir.path() + u"/設計.avn"_s);

    QVERIFY_SAVED(path, ReferenceDesign());
    struct stat info {};
    // Calling stat with the raw bytes proves that the file was created under exactly those bytes.
    QCOMPARE(::stat(name.constData(), &info), 0); // the file has exactly those bytes as its name
    const auto loaded = LoadDesignFile(path);
    QVERIFY2(loaded, qPrintable(loaded ? QString() : DesignFileMessage(loaded.error())));
    QVERIFY(loaded->Design == ReferenceDesign());

    // A message names the file readably.
    const auto missing = LoadDesignFile(PathFromBytes(QFile::encodeName(m_dir.path()) + "/\x96\xb3.avn"));
    QVERIFY(!missing);
    QVERIFY2(DesignFileMessage(missing.error()).contains(u"/無.avn」"_s), qPrintable(DesignFileMessage(missing.error())));
}

void DesignFileIoTest::pathWithoutExtensionIsUsedAsGiven()
{
    // Without an extension, the save must use the path as given and not add .avn.
    const QString path = m_dir.filePath(u"no-extension"_s);
    QVERIFY_SAVED(path, ReferenceDesign());
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(path + u".avn"_s));
}

QTEST_GUILESS_MAIN(DesignFileIoTest)
#include "designfileio_test.moc"

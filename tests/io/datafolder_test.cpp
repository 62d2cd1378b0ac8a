/*
 * Tests how DataFolderFor picks the data folder from the folder that holds the program. When a
 * sound file or the help index stands beside the program, that folder itself is chosen; otherwise
 * share/altivane under the parent prefix is chosen. Each row builds a temporary tree with a bin
 * folder and at most one file in it.
 */
#include "io/datafolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace altivane;

class DataFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void besideTheProgramOrInstalledShare_data();
    void besideTheProgramOrInstalledShare();
};

void DataFolderTest::besideTheProgramOrInstalledShare_data()
{
    QTest::addColumn<QString>("besideProgram"); // what stands beside the program, or ""
    QTest::addColumn<QString>("expected");      // relative to the temporary root
    QTest::newRow("build-tree-with-sound") << "bin/Fire.wav" << "bin";
    QTest::newRow("build-tree-with-help") << "bin/Data/index.htm" << "bin";
    QTest::newRow("installed-under-a-prefix") << "" << "share/altivane";
}

void DataFolderTest::besideTheProgramOrInstalledShare()
{
    QFETCH(QString, besideProgram);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    if (!besideProgram.isEmpty()) {
        // The file's parent folders are created first, because the help row puts its file one
        // folder deeper, under Data.
        QVERIFY(QDir(root.path()).mkpath(QFileInfo(root.filePath(besideProgram)).path()));
        QFile file(root.filePath(besideProgram));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The expected path goes through cleanPath, so the comparison is made against a normalised
    // path.
    QCOMPARE(DataFolderFor(root.filePath(QStringLiteral("bin"))), QDir::cleanPath(root.filePath(expected)));
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "datafolder_test.moc"

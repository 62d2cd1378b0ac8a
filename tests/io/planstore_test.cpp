// The flight plan's inputs kept per design beside, not in, the design file.
#include "io/planstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace altivane;
using namespace Qt::StringLiterals;

class PlanStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void keptTextsComeBackPerDesign();
    void keysAreTheAbsolutePathOrTheName();
    void anUnusableStoreGivesNothingAndIsReplacedWhole();
};

// Two plans kept under different name keys in one store come back equal, and a key never kept
// reads as nothing; the store's folder "nested" does not exist yet, so KeepPlan has to create it.
void PlanStoreTest::keptTextsComeBackPerDesign()
{
    QTemporaryDir dir;
    const QString store = dir.filePath(u"nested/flight-plans.json"_s);
    PlanTexts streamer;
    streamer.Recovery = RecoveryKind::Streamer;
    streamer.StreamerWidth = "40";
    streamer.Temperature = "28.5";
    streamer.Licence = LicenceGrade::Grade3;
    PlanTexts hexagon;
    hexagon.Shape = CanopyShape::Hexagon;
    hexagon.CanopyDiameter = "450";
    // The full-width letter is kept as text and never parsed, so the round trip must return it
    // unchanged.
    hexagon.Wind = "ｘ"; // kept as typed, whatever it reads as
    // KeepPlan gives an empty optional on success and a message on failure, hence the negation.
    QVERIFY(!KeepPlan(store, u"name:ロケットA"_s, streamer));
    QVERIFY(!KeepPlan(store, u"name:ロケットB"_s, hexagon));
    QCOMPARE(ReadPlan(store, u"name:ロケットA"_s), std::optional(streamer));
    QCOMPARE(ReadPlan(store, u"name:ロケットB"_s), std::optional(hexagon));
    QCOMPARE(ReadPlan(store, u"name:ロケットC"_s), std::nullopt);
}

void PlanStoreTest::keysAreTheAbsolutePathOrTheName()
{
    QTemporaryDir dir;
    // PlanKey makes a relative file name absolute against the current folder, so the test moves
    // into the temporary folder to know the expected path.
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(PlanKey(u"a.avn"_s, "名前"), u"file:"_s + dir.filePath(u"a.avn"_s));
    QCOMPARE(PlanKey(QString(), "名前"), u"name:名前"_s);
}

void PlanStoreTest::anUnusableStoreGivesNothingAndIsReplacedWhole()
{
    QTemporaryDir dir;
    const QString store = dir.filePath(u"flight-plans.json"_s);
    // None of the three contents yields a plan, not even the version 1 store that holds an entry
    // under this very key.
    for (const QByteArray &bytes : {QByteArray("{\"version\":1,\"plans\":{\"name:x\":{\"rod\":\"1\"}}}"),
                                    QByteArray("{not json"), QByteArray("{\"version\":2,\"plans\":{}}")}) {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QCOMPARE(ReadPlan(store, u"name:x"_s), std::nullopt);
    }
    // Keeping into the last of them succeeds and the empty texts read back, so the unusable store
    // was replaced, not merged.
    QVERIFY(!KeepPlan(store, u"name:x"_s, PlanTexts{}));
    QCOMPARE(ReadPlan(store, u"name:x"_s), std::optional(PlanTexts{}));
    // A store that cannot be written says why and leaves nothing behind.
    const QString blocked = dir.filePath(u"file/flight-plans.json"_s);
    // A plain file named "file" occupies the place the store's folder needs, so the folder cannot
    // be made and KeepPlan has to fail.
    QFile(dir.filePath(u"file"_s)).open(QIODevice::WriteOnly);
    const auto failure = KeepPlan(blocked, u"name:x"_s, PlanTexts{});
    QVERIFY(failure);
    QVERIFY(failure->startsWith(u"飛行計画の入力を残せませんでした。"_s));
}

QTEST_GUILESS_MAIN(PlanStoreTest)
#include "planstore_test.moc"

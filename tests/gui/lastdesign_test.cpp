// The kept designs: a changed design is kept on exit, before New, Open and a restore replace it,
// after Save and every 60 s; the last ten distinct ones are listed under
// ファイル > 前回終了時の設計を開く and restored the way Open restores a file.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"

#include "io/lastdesign.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

#include <sys/stat.h>

using namespace altivane;
using altivane::testing::AnswerNextMessageBox;
using altivane::testing::SeenMessage;
using namespace Qt::StringLiterals;

class LastDesignTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<QTemporaryDir> m_state;

    std::unique_ptr<Main> NewWindow()
    {
        auto window = std::make_unique<Main>(m_association, m_dialog);
        window->show();
        return window;
    }
    static void Name(Main &window, const QString &name)
    {
        window.findChild<QLineEdit *>(u"TextRN"_s)->setText(name);
    }
    // One session: start, optionally type a name, quit.
    void Session(const QString &name)
    {
        auto window = NewWindow();
        if (!name.isEmpty())
            Name(*window, name);
        window->close();
    }
    static QStringList KeptNames()
    {
        QStringList names;
        for (const KeptDesign &kept : ListKeptDesigns(KeptDesignsFolder()).Designs)
            names << kept.Name;
        return names;
    }
    static QMenu *KeptMenu(Main &window)
    {
        auto *menu = window.findChild<QMenu *>(u"前回終了時の設計を開く"_s);
        emit menu->aboutToShow();
        return menu;
    }

private slots:
    void init()
    {
        m_state = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", m_state->path().toLocal8Bit());
    }

    void keptDesigns_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("names"); // newest first
        QTest::newRow("careless-start-and-quit-keeps-the-previous-design") << u"careless"_s << QStringList{u"前回"_s};
        QTest::newRow("just-opened-design-pushes-nothing-out") << u"opened"_s << QStringList{u"変更した"_s};
        QTest::newRow("opening-another-file-keeps-the-changed-one") << u"replaced"_s << QStringList{u"開く前"_s};
        QTest::newRow("ten-designs-roll-over") << u"twelve"_s
                                               << QStringList{u"D12"_s, u"D11"_s, u"D10"_s, u"D9"_s, u"D8"_s,
                                                              u"D7"_s, u"D6"_s, u"D5"_s, u"D4"_s, u"D3"_s};
        QTest::newRow("the-same-design-is-kept-once") << u"same"_s << QStringList{u"同じ"_s};
        // In one process the first window's exit closes the second first, so 先 is the newer.
        QTest::newRow("two-instances-keep-both") << u"two"_s << QStringList{u"先"_s, u"後"_s};
        QTest::newRow("earlier-versions-kept-design-joins-the-list") << u"legacy"_s << QStringList{u"旧版"_s};
    }

    void keptDesigns()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, names);
        const std::map<QString, std::function<void()>> scenarios{
            {u"careless"_s, [&] { Session(u"前回"_s); Session({}); Session({}); }},
            {u"opened"_s, [&] {
                 Session(u"変更した"_s);
                 auto window = NewWindow();
                 window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
                 window->close();
             }},
            {u"replaced"_s, [&] {
                 auto window = NewWindow();
                 Name(*window, u"開く前"_s);
                 window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
                 window->close();
             }},
            {u"twelve"_s, [&] {
                 for (int i = 1; i <= 12; ++i) {
                     Session(u"D"_s + QString::number(i));
                     QTest::qWait(2); // distinct times
                 }
             }},
            {u"same"_s, [&] { Session(u"同じ"_s); Session(u"同じ"_s); }},
            {u"two"_s, [&] {
                 auto first = NewWindow();
                 auto second = NewWindow();
                 Name(*first, u"先"_s);
                 Name(*second, u"後"_s);
                 first->close();
                 QTest::qWait(2);
                 second->close();
             }},
            {u"legacy"_s, [&] {
                 QDir().mkpath(QFileInfo(LegacyLastDesignPath()).absolutePath());
                 QFile legacy(LegacyLastDesignPath());
                 QVERIFY(legacy.open(QIODevice::WriteOnly));
                 QJsonArray items{u"旧版"_s};
                 for (int i = 1; i < 41; ++i)
                     items.append(i >= 34 && i <= 36 ? (i == 34 ? u"True"_s : u"False"_s) : i >= 39 ? u"0"_s : QString());
                 legacy.write(QJsonDocument(QJsonObject{{u"version"_s, 1}, {u"items"_s, items}}).toJson());
             }},
        };
        scenarios.at(scenario)();
        QCOMPARE(KeptNames(), names);
    }

    void menuListsAndRestoresLikeOpen()
    {
        auto window = NewWindow();
        QCOMPARE(KeptMenu(*window)->actions().size(), 1);
        QVERIFY(!KeptMenu(*window)->actions().front()->isEnabled()); // nothing kept yet
        window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        // A name code page 932 cannot hold is kept all the same.
        Name(*window, u"ロケット😀"_s);
        window->close();
        window.reset();

        auto next = NewWindow();
        QMenu *menu = KeptMenu(*next);
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(menu->actions().front()->text().startsWith(u"ロケット😀　20"_s));
        QVERIFY(next->findChild<QLabel *>(u"Label3"_s)->text().isEmpty());
        menu->actions().front()->trigger();
        QCOMPARE(next->findChild<QLineEdit *>(u"TextRN"_s)->text(), u"ロケット😀"_s);
        QCOMPARE(next->Design().BodyDiameter, std::string("24.8"));
        QCOMPARE(next->findChild<QLabel *>(u"Label3"_s)->text(), u"10"_s); // C6-5 confirmed
        QVERIFY(altivane::testing::SaveShot(next.get(), u"last_design_restored"_s));
        next->close(); // restored and untouched: no second copy
        QCOMPARE(KeptNames(), QStringList{u"ロケット😀"_s});
    }

    // A damaged kept file (or one of a later version) is moved aside under a dated name and told
    // once; a pipe or a folder in a kept file's place is refused at once, never opened.
    void unusableKeptFilesAreToldNotLost()
    {
        const QString folder = KeptDesignsFolder();
        QVERIFY(QDir().mkpath(folder));
        QFile damaged(folder + u"/damaged.json"_s);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(R"({"version":3,"items":["from a later version"]})");
        damaged.close();
        QCOMPARE(::mkfifo(QFile::encodeName(folder + u"/pipe.json"_s).constData(), 0600), 0);
        QVERIFY(QDir().mkpath(folder + u"/folder.json"_s));

        // Opening the pipe for reading would block for good (no writer): returning at all is the
        // check, with the test's own time limit behind it.
        const KeptListing first = ListKeptDesigns(folder);
        QStringList kinds;
        for (const KeptFailure &problem : first.Problems)
            kinds << QFileInfo(problem.Path).fileName() + u' ' + QString::number(int(problem.Kind));
        kinds.sort();
        QCOMPARE(kinds, (QStringList{u"damaged.json %1"_s.arg(int(KeptFailureKind::MovedAside)),
                                     u"folder.json %1"_s.arg(int(KeptFailureKind::NotRegular)),
                                     u"pipe.json %1"_s.arg(int(KeptFailureKind::NotRegular))}));
        const QStringList aside = QDir(folder).entryList({u"damaged.json.unreadable-20*"_s});
        QCOMPARE(aside.size(), 1);
        for (const KeptFailure &problem : first.Problems) {
            if (problem.Kind == KeptFailureKind::MovedAside)
                QVERIFY(KeptFailureReason(problem).contains(aside.front()));
            else
                QVERIFY(KeptFailureReason(problem).contains(u"通常のファイルではありません"_s));
        }
        QCOMPARE(ListKeptDesigns(folder).Problems.size(), std::size_t(2)); // the damaged one is told once
        const auto read = ReadKeptDesign(folder + u"/pipe.json"_s);
        QVERIFY(!read && read.error().Kind == KeptFailureKind::NotRegular);

        // The window lists the reasons under the kept designs.
        auto window = NewWindow();
        QStringList texts;
        for (QAction *action : KeptMenu(*window)->actions())
            texts << action->text();
        QVERIFY2(texts.size() == 3 && texts.at(1).contains(u"pipe.json"_s) + texts.at(2).contains(u"pipe.json"_s) == 1,
                 qPrintable(texts.join(u'\n')));
    }

    // The state folder cannot be made (a file stands in its place): told once, saying where.
    void failedKeepIsToldOnce()
    {
        QFile blocker(m_state->filePath(u"altivane"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto window = NewWindow();
        Name(*window, u"一回目"_s);
        SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        QVERIFY(seen.shown);
        QVERIFY2(seen.informativeText.contains(KeptDesignsFolder()), qPrintable(seen.informativeText));

        SeenMessage again;
        AnswerNextMessageBox(QMessageBox::Ok, &again);
        Name(*window, u"二回目"_s);
        window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        QTest::qWait(50);
        QVERIFY(!again.shown);
    }
};

ALTIVANE_TEST_MAIN(LastDesignTest)
#include "lastdesign_test.moc"

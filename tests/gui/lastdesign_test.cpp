// The design kept in the state folder: written on exit and after Open, New and Save, and restored
// by ファイル > 前回終了時の設計を開く the way Open restores a file.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"

#include "io/lastdesign.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace altivane;
using altivane::testing::AnswerNextMessageBox;
using altivane::testing::SeenMessage;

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
    static QAction *RestoreItem(Main &window)
    {
        return window.findChild<QAction *>(QStringLiteral("前回終了時の設計を開く"));
    }

private slots:
    void init()
    {
        m_state = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", m_state->path().toLocal8Bit());
    }

    void exitKeepsTheDesignAndTheMenuRestoresIt()
    {
        auto window = NewWindow();
        QVERIFY(!RestoreItem(*window)->isEnabled()); // nothing kept yet
        window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        QVERIFY(QFile::exists(LastDesignPath())); // kept after Open
        QVERIFY(RestoreItem(*window)->isEnabled());

        // A name code page 932 cannot hold is kept all the same.
        window->findChild<QLineEdit *>(QStringLiteral("TextRN"))->setText(QStringLiteral("ロケット😀"));
        window->close();
        window.reset();

        auto next = NewWindow();
        QVERIFY(RestoreItem(*next)->isEnabled());
        QVERIFY(next->findChild<QLabel *>(QStringLiteral("Label3"))->text().isEmpty());
        RestoreItem(*next)->trigger();
        QCOMPARE(next->findChild<QLineEdit *>(QStringLiteral("TextRN"))->text(), QStringLiteral("ロケット😀"));
        QCOMPARE(next->Design().BodyDiameter, std::string("24.8"));
        QCOMPARE(next->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("10")); // C6-5 confirmed
        QVERIFY(altivane::testing::SaveShot(next.get(), QStringLiteral("last_design_restored")));
    }

    void unusableKeptDesignChangesNothing()
    {
        QDir().mkpath(QFileInfo(LastDesignPath()).absolutePath());
        QFile kept(LastDesignPath());
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(R"({"version":1,"items":["only one"]})");
        kept.close();

        auto window = NewWindow();
        const RocketDesign before = window->Design();
        SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        RestoreItem(*window)->trigger();
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("前回終了時の設計を開けませんでした。残された設計の形式が正しくありません。"));
        QVERIFY(window->Design() == before);
    }
};

ALTIVANE_TEST_MAIN(LastDesignTest)
#include "lastdesign_test.moc"

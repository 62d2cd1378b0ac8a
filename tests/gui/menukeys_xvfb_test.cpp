// Menu keys on a real X server: every shortcut of the main window's menus reaches its item with the
// focus in each kind of control, including the text fields that claim Ctrl+E and friends as
// editing keys, and the field keeps what was typed in it.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace altivane;

class MenuKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void everyMenuKeyWinsFromEveryKindOfControl_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("control");
        const QList<std::pair<QString, QKeySequence>> items{
            {QStringLiteral("新規"), QKeySequence(Qt::CTRL | Qt::Key_N)},
            {QStringLiteral("開く"), QKeySequence(Qt::CTRL | Qt::Key_O)},
            {QStringLiteral("保存"), QKeySequence(Qt::CTRL | Qt::Key_S)},
            {QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {QStringLiteral("到達高度の概算"), QKeySequence(Qt::CTRL | Qt::Key_E)},
            {QStringLiteral("到達高度の測定"), QKeySequence(Qt::CTRL | Qt::Key_M)},
            {QStringLiteral("エンジン選択ガイド"), QKeySequence(Qt::CTRL | Qt::Key_G)},
            {QStringLiteral("設計図"), QKeySequence(Qt::CTRL | Qt::Key_D)},
            {QStringLiteral("飛行計画"), QKeySequence(Qt::CTRL | Qt::Key_T)},
            {QStringLiteral("目次"), QKeySequence(Qt::Key_F1)},
        };
        // 名称 (text), Text1 (number), Combo2 (editable drop-down), Check1, Command1 (button)
        const QStringList controls{QStringLiteral("TextRN"), QStringLiteral("Text1"), QStringLiteral("Combo2"),
                                   QStringLiteral("Check1"), QStringLiteral("Command1")};
        for (const auto &[item, key] : items) {
            for (const QString &control : controls) {
                QTest::newRow(qPrintable(key.toString() + u' ' + control)) << item << key << control;
            }
        }
    }

    void everyMenuKeyWinsFromEveryKindOfControl()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("menu shortcuts need a real X server");
        QFETCH(QString, item);
        QFETCH(QKeySequence, key);
        QFETCH(QString, control);
        testing::RecordingAssociation association;
        testing::ScriptedDialog dialog; // answers Open and Save with cancel
        Main window(association, dialog);
        window.SetHelpContents({QDir::cleanPath(QStringLiteral(ALTIVANE_TEST_DATA "/../../Data/index.htm")),
                                [](const QUrl &, const std::function<void(const HelpOpening &)> &) {}});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QWidget *focus = testing::Control(&window, control);
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        auto *field = qobject_cast<QLineEdit *>(focus);
        if (auto *box = qobject_cast<QComboBox *>(focus))
            field = box->lineEdit();
        if (field) {
            QTest::keyClicks(field, QStringLiteral("12"));
            field->setCursorPosition(0); // Ctrl+E as "end of line" would move it
        }

        QAction *action = testing::Control<QAction>(&window, item);
        QSignalSpy triggered(action, &QAction::triggered);
        testing::SeenMessage question;
        if (item == QStringLiteral("新規"))
            testing::AnswerNextMessageBox(QMessageBox::No, &question);
        const QKeyCombination combination = key[0];
        QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
        QTRY_COMPARE(triggered.count(), 1);
        if (field) {
            QCOMPARE(field->text(), QStringLiteral("12"));
            QCOMPARE(field->cursorPosition(), 0);
        }
    }
};

ALTIVANE_TEST_MAIN(MenuKeysTest)
#include "menukeys_xvfb_test.moc"

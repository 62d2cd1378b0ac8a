// New, Open and Save of the main window, with scripted dialogs and answered message boxes.

#include "app/arguments.h"
#include "app/filedialog.h"
#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace altivane;
using altivane::testing::AnswerNextMessageBox;
using altivane::testing::SeenMessage;

// Each test builds a fresh main window and temporary folder in init, then drives it through its
// actions while m_dialog supplies file paths in order and AnswerNextMessageBox answers the next
// message box.
class DocumentsTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    // Holds the queued answers for the file dialogs, taken in the order the dialogs are asked. An
    // empty QString answers a dialog as cancelled. It also records each dialog's title and the
    // path it was offered.
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_window;
    // A new temporary directory is made for each test, so files saved by one test are never seen
    // by another.
    std::unique_ptr<QTemporaryDir> m_folder;

    template <typename T>
    T *Control(const QString &name) const { return testing::Control<T>(m_window.get(), name); }
    // Reads the label named Label plus the number. The tests read 1 and 5 as engine figures, for
    // example 25.8 and 5 for C6-5.
    QString EngineText(int i) const { return Control<QLabel>(QStringLiteral("Label%1").arg(i))->text(); }
    QString Path(const QString &name) const { return m_folder->filePath(name); }

    // A file that cannot be opened gives an empty array, so a missing file compares equal to an
    // empty one.
    static QByteArray ReadBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // On failure QVERIFY records it and returns from this helper only, and the calling test
        // goes on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A design that touches every kind of field: empty texts, Japanese, a comma, method 2, no listed motor.
    void FillUnusualDesign()
    {
        // Text1 to Text31 get i times 1.5, so Text2 shows "3" and Text3 shows "4.5". The lines
        // after this loop overwrite Text4 and Text5, so they must come after it.
        for (int i = 1; i <= 31; ++i)
            Control<QLineEdit>(QStringLiteral("Text%1").arg(i))->setText(QString::number(i * 1.5));
        Control<QLineEdit>(QStringLiteral("TextRN"))->setText(QStringLiteral("ロケット１号, 改"));
        Control<QLineEdit>(QStringLiteral("TextDN"))->setText(QString());
        Control<QLineEdit>(QStringLiteral("Text4"))->setText(QString());
        Control<QLineEdit>(QStringLiteral("Text5"))->setText(QStringLiteral("24.80"));
        Control<QComboBox>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("5"));
        Control<QComboBox>(QStringLiteral("Combo2"))->setEditText(QStringLiteral("Ｚ９９－１"));
        // Clicking Option1(2) selects method 2, and clicking Check2 toggles it from its starting
        // state.
        QTest::mouseClick(Control<QAbstractButton>(QStringLiteral("Option1(2)")), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>(QStringLiteral("Check2")), Qt::LeftButton);
    }

private slots:
    // The window is constructed over m_association and m_dialog, so the dialog script is cleared
    // first. Otherwise answers left over from the previous test would be used.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_dialog = {};
        m_window = std::make_unique<Main>(m_association, m_dialog);
        m_window->show();
    }
    // Only the window is released here; the next init replaces m_folder, which removes the old
    // directory.
    void cleanup() { m_window.reset(); }

    void saveThenOpenGivesBackEveryField()
    {
        FillUnusualDesign();
        const RocketDesign saved = m_window->Design();
        // Save uses the first answer, and Open, two steps later, uses the second.
        m_dialog.answers = {Path("design.avn"), Path("design.avn")};
        QMetaObject::invokeMethod(m_window->findChild<QAction *>(QStringLiteral("保存")), "trigger");
        QVERIFY(QFile::exists(Path("design.avn")));

        SeenMessage question;
        // Answering Yes lets New clear the fields. The check below then proves that only Open
        // brings the saved design back.
        AnswerNextMessageBox(QMessageBox::Yes, &question);
        m_window->findChild<QAction *>(QStringLiteral("新規"))->trigger();
        QVERIFY(m_window->Design() != saved);

        m_window->findChild<QAction *>(QStringLiteral("開く"))->trigger();
        QCOMPARE(m_window->Design(), saved);
        // Exactly two titles are recorded, so New asked no file dialog.
        QCOMPARE(m_dialog.titles, (QStringList{"ファイルを保存", "ファイルを開く"}));
    }

    void openShowsTheFilesEngineAndSaveOffersItsName()
    {
        // A different motor is confirmed before opening. After Open, EngineText(1) must show the
        // file's C6-5 figure, not D12-3's.
        Control<QComboBox>(QStringLiteral("Combo2"))->setEditText(QStringLiteral("D12-3"));
        QTest::mouseClick(Control<QWidget>(QStringLiteral("Command1")), Qt::LeftButton);
        // The empty second answer cancels the Save asked at the end.
        m_dialog.answers = {QStringLiteral(ALTIVANE_TEST_DATA "/example.avn"), QString()};
        m_window->findChild<QAction *>(QStringLiteral("開く"))->trigger();

        const RocketDesign design = m_window->Design();
        QCOMPARE(QString::fromStdString(design.RocketName), QStringLiteral("ロケット1"));
        QCOMPARE(design.DesignDate, std::string("2002/06/06"));
        QCOMPARE(design.BodyDiameter, std::string("24.8"));
        QCOMPARE(design.EngineType, std::string("C6-5"));
        QVERIFY(design.Method1Ticked && !design.Method2Ticked);
        QCOMPARE(EngineText(1), QStringLiteral("25.8")); // confirmed after loading
        QVERIFY(altivane::testing::SaveShot(m_window.get(), QStringLiteral("main_window_opened_example")));

        m_window->findChild<QAction *>(QStringLiteral("保存"))->trigger(); // cancelled
        // Save offers the path that was just opened.
        QCOMPARE(m_dialog.offered.last(), QStringLiteral(ALTIVANE_TEST_DATA "/example.avn"));
    }

    void filesThatCannotBeOpenedChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is not there
        QTest::addColumn<QString>("reason");
        // The quoted "a" plus 39 quoted zeros makes forty comma-separated items.
        QByteArray forty = "\"a\"";
        for (int i = 2; i <= 40; ++i)
            forty += ",\"0\"";
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("見つかりません");
        QTest::newRow("forty items") << forty + "\r\n" << QStringLiteral("設計ファイルではない");
        // Appending a forty-first item "x" gives a file whose error text must contain "41".
        QTest::newRow("bad method state") << forty + ",\"x\"\r\n" << QStringLiteral("41");
    }
    void filesThatCannotBeOpenedChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        FillUnusualDesign();
        const RocketDesign before = m_window->Design();
        // Empty content stands for the missing-file row, so nothing is written.
        if (!content.isEmpty())
            WriteBytes(Path("bad.avn"), content);
        SeenMessage message;
        AnswerNextMessageBox(QMessageBox::Ok, &message);
        // Opening by path skips the file dialog, so only the error message box is answered.
        m_window->OpenDesignFile(Path("bad.avn"));
        QVERIFY(message.shown);
        QCOMPARE(message.title, QStringLiteral("エラー"));
        QVERIFY2(message.text.contains(reason), qPrintable(message.text));
        // A failed open must leave every field as it was.
        QCOMPARE(m_window->Design(), before);
    }

    void unstorableTextIsRefusedAndTheOldFileKept()
    {
        const QByteArray previous = ReadBytes(QStringLiteral(ALTIVANE_TEST_DATA "/example.avn"));
        WriteBytes(Path("kept.avn"), previous);
        // Quotes and an emoji in the name must make Save refuse, and the message must mention 名称.
        Control<QLineEdit>(QStringLiteral("TextRN"))->setText(QStringLiteral("\"Big\" ロケット 🚀"));
        m_dialog.answers = {Path("kept.avn")};
        SeenMessage message;
        AnswerNextMessageBox(QMessageBox::Ok, &message);
        m_window->findChild<QAction *>(QStringLiteral("保存"))->trigger();
        QVERIFY(message.shown);
        QVERIFY2(message.text.contains(QStringLiteral("名称")), qPrintable(message.text));
        // The refused save leaves the earlier bytes of kept.avn untouched.
        QCOMPARE(ReadBytes(Path("kept.avn")), previous);
    }

    void newAnsweredNoChangesNothing()
    {
        FillUnusualDesign();
        const RocketDesign before = m_window->Design();
        SeenMessage question;
        AnswerNextMessageBox(QMessageBox::No, &question);
        m_window->findChild<QAction *>(QStringLiteral("新規"))->trigger();
        QCOMPARE(question.title, QStringLiteral("問い合わせメッセージ"));
        QCOMPARE(question.text, QStringLiteral("入力されている数字がクリアされますよろしいですか？"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        // Yes is the default button, so pressing Enter on this question would clear the design.
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        QCOMPARE(m_window->Design(), before);
    }

    void newAnsweredYesClearsAndKeepsTheEngineFigures()
    {
        Control<QComboBox>(QStringLiteral("Combo2"))->setEditText(QStringLiteral("C6-5"));
        QTest::mouseClick(Control<QWidget>(QStringLiteral("Command1")), Qt::LeftButton);
        FillUnusualDesign();
        SeenMessage question;
        AnswerNextMessageBox(QMessageBox::Yes, &question);
        m_window->findChild<QAction *>(QStringLiteral("新規"))->trigger();

        const RocketDesign design = m_window->Design();
        RocketDesign expected;
        // After New the expected design is a default RocketDesign with today's date and every
        // component mass and Cg set to "0".
        expected.DesignDate = TodaysDate().toStdString();
        expected.ComponentMass.fill("0");
        expected.ComponentCg.fill("0");
        QCOMPARE(design, expected); // conical tip, no method, empty drop-downs
        // The C6-5 figures confirmed before New are still shown.
        QCOMPARE(EngineText(1), QStringLiteral("25.8"));
        QCOMPARE(EngineText(5), QStringLiteral("5"));
    }

    void cancelledDialogsReadAndWriteNothing()
    {
        // The first save writes first.avn. The two empty answers then cancel the second Save and
        // the Open.
        m_dialog.answers = {Path("first.avn"), QString(), QString()};
        m_window->findChild<QAction *>(QStringLiteral("保存"))->trigger();
        // The file is removed so that any write by the cancelled Save would show up as the file
        // existing again.
        QFile::remove(Path("first.avn"));
        const RocketDesign before = m_window->Design();
        m_window->findChild<QAction *>(QStringLiteral("保存"))->trigger();
        m_window->findChild<QAction *>(QStringLiteral("開く"))->trigger();
        QVERIFY(!QFile::exists(Path("first.avn")));
        QCOMPARE(m_window->Design(), before);
        // The first Save is offered nothing because no file has been named yet. After that, both
        // dialogs are offered first.avn.
        QCOMPARE(m_dialog.offered, (QStringList{QString(), Path("first.avn"), Path("first.avn")}));
    }

    void designFileArgument()
    {
        // Only a single argument after the program name is taken as a path. Two paths, or --help,
        // give nullopt.
        QCOMPARE(DesignFileArgument({"altivane", "/tmp/r.avn"}), std::optional<QString>("/tmp/r.avn"));
        QCOMPARE(DesignFileArgument({"altivane"}), std::nullopt);
        QCOMPARE(DesignFileArgument({"altivane", "a.avn", "b.avn"}), std::nullopt);
        QCOMPARE(DesignFileArgument({"altivane", "--help"}), std::nullopt);
    }

    void aNameTypedWithoutExtensionGetsAvn()
    {
        QtDesignFileDialog dialog(m_window.get());
        // The zero-delay timer fires inside the modal loop that AskSavePath starts, so the lambda
        // can find the dialog as the active modal widget.
        QTimer::singleShot(0, this, [this] {
            auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(fileDialog);
            QCOMPARE(fileDialog->windowTitle(), QStringLiteral("ファイルを保存"));
            QCOMPARE(fileDialog->nameFilters(), QStringList{QStringLiteral("データファイル(*.avn)")});
            // Pointing the dialog at the temporary folder makes the typed name resolve inside it.
            fileDialog->setDirectory(m_folder->path());
            QVERIFY(altivane::testing::SaveShot(fileDialog, QStringLiteral("save_dialog")));
            fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("rocket"));
            // The dialog adds ".avn" to the typed "rocket" asynchronously, so the test polls until
            // the selection ends with rocket.avn.
            QTRY_VERIFY(!fileDialog->selectedFiles().isEmpty()
                        && fileDialog->selectedFiles().first().endsWith(QLatin1String("rocket.avn")));
            static_cast<QDialog *>(fileDialog)->accept();
        });
        const auto path = dialog.AskSavePath(QStringLiteral("ファイルを保存"), QString());
        // AskSavePath returns the full path with the extension added.
        QCOMPARE(path, std::optional<QString>(Path("rocket.avn")));
    }
};

ALTIVANE_TEST_MAIN(DocumentsTest)
#include "documents_test.moc"

// The program's text boxes: the thin border that turns yellow with the focus, white and black in
// every state, painted by hand. Their pixels and sizes are held to those of the same look written
// as a style sheet, the way the boxes were first made, in every state a box can show.

#include "guitest.h"
#include "widgets/textwidgets.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace altivane;

namespace {

// The look as a style sheet.
class SheetBox final : public QLineEdit
{
public:
    explicit SheetBox(QWidget *parent) : QLineEdit(parent)
    {
        setStyleSheet(QStringLiteral(
            "QLineEdit { border: 1px solid #5a6b8c; padding: 0px 1px; background: white; color: black; }"
            "QLineEdit:focus { border: 1px solid #f2c94c; }"));
    }
};

// The box as it shows over a coloured window, at a display scale.
QImage Picture(QLineEdit &box, qreal ratio)
{
    QImage picture(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x1d, 0x3c, 0x6e));
    box.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace

class TextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); } // the cursor always shown, never half a blink

    void looksAsTheStyleSheetDid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("state");
        QTest::addColumn<qreal>("ratio");
        const struct {
            const char *text;
            bool numeric;
        } boxes[] = {{"", true}, {"40", true}, {"123.456", true}, {"ロケット名 改二", false}, {"", false},
                     {"とても長い名前のロケットでも枠の中に収まるように表示されます", false}};
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            for (const auto &box : boxes) {
                for (const char *state : {"plain", "focus", "selected", "disabled", "readonly", "placeholder"}) {
                    QTest::addRow("%s %s %s x%g", box.numeric ? "figure" : "text", box.text, state, ratio)
                        << QString::fromUtf8(box.text) << box.numeric << QString::fromLatin1(state) << ratio;
                }
            }
        }
    }

    void looksAsTheStyleSheetDid()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(QString, state);
        QFETCH(qreal, ratio);
        QWidget window;
        window.resize(260, 30);
        window.setFont(ProgramFont(12));
        QLineEdit *own = numeric ? new NumericTextBox(&window) : new TextBox(&window);
        QLineEdit *sheet = new SheetBox(&window);
        if (numeric) {
            sheet->setAlignment(own->alignment());
            sheet->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        for (QLineEdit *box : {own, sheet}) {
            box->resize(numeric ? 61 : 180, 22);
            box->move(box == own ? 4 : 70, 4);
            box->setText(text);
            box->setCursorPosition(0);
            if (state == QStringLiteral("disabled"))
                box->setEnabled(false);
            if (state == QStringLiteral("readonly"))
                box->setReadOnly(true);
            if (state == QStringLiteral("placeholder"))
                box->setPlaceholderText(QStringLiteral("未入力"));
        }
        QCOMPARE(own->sizeHint(), sheet->sizeHint());
        QCOMPARE(own->minimumSizeHint(), sheet->minimumSizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLineEdit *box : {own, sheet}) {
            if (state == QStringLiteral("focus") || state == QStringLiteral("selected")) {
                window.activateWindow();
                box->setFocus();
                QTRY_VERIFY(box->hasFocus());
                box->end(state == QStringLiteral("selected"));
            } else {
                box->clearFocus(); // the window gives its first box the focus
                QVERIFY(!box->hasFocus());
            }
            const QImage picture = Picture(*box, ratio);
            if (box == own) {
                window.setProperty("own", picture);
                continue;
            }
            QVERIFY2(window.property("own").value<QImage>() == picture, qPrintable(QTest::currentDataTag()));
        }
        if (ratio == 1.0 && text == QStringLiteral("40")) // the two boxes side by side, one shot a state
            QVERIFY(testing::SaveShot(&window, QStringLiteral("textbox_") + state));
    }
};

ALTIVANE_TEST_MAIN(TextBoxTest)
#include "textbox_test.moc"

// The ファイル menu of the main window: new design, open and save a design file.

#include "app/filedialog.h"
#include "app/mainwindow.h"
#include "widgets/errormessage.h"
#include "widgets/picturewidgets.h"
#include "io/designfileio.h"
#include "io/lastdesign.h"
#include "io/planstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace altivane {

void Main::新規_Click()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("問い合わせメッセージ"),
                         QStringLiteral("入力されている数字がクリアされますよろしいですか？"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;
    // The engine display fields keep the last confirmed motor, and the dialog its last file name.
    RocketDesign cleared;
    cleared.DesignDate = TodaysDate().toStdString();
    cleared.ComponentMass.fill("0");
    cleared.ComponentCg.fill("0");
    m_designPath.clear();
    ApplyDesign(cleared);
    KeepDesign();
}

void Main::開く_Click()
{
    const std::optional<QString> path = m_dialog.AskOpenPath(QStringLiteral("ファイルを開く"), m_lastPath);
    if (!path)
        return;
    OpenDesignFile(*path);
}

void Main::OpenDesignFile(const QString &path)
{
    m_lastPath = path;
    const auto loaded = LoadDesignFile(path);
    if (!loaded) {
        ShowErrorMessage(this, loaded.error());
        return;
    }
    {
        const ChangeBatch batch(*this); // the fields and the confirmed motor change as one
        m_designPath = path;
        ApplyDesign(loaded->Design);
        Command1->click();
    }
    KeepDesign();
    // Told once the design stands, so that the user sees what the note is about.
    if (!loaded->Warnings.isEmpty())
        ShowWarningMessage(this, QStringLiteral("ファイルは開きましたが、次の点に注意して下さい。"), loaded->Warnings.join(u'\n'));
}

// Restores the design kept at the last exit the way Open does: all or nothing, then the engine confirm.
void Main::前回終了時の設計を開く_Click()
{
    const auto kept = ReadLastDesign(LastDesignPath());
    if (!kept) {
        ShowErrorMessage(this, kept.error());
        return;
    }
    {
        const ChangeBatch batch(*this);
        ApplyDesign(kept.value());
        Command1->click();
    }
}

void Main::保存_Click()
{
    const std::optional<QString> path = m_dialog.AskSavePath(QStringLiteral("ファイルを保存"), m_lastPath);
    if (!path)
        return;
    m_lastPath = *path;
    if (const std::optional<QString> failure = SaveDesignFile(*path, Design())) {
        ShowErrorMessage(this, *failure);
    } else {
        // The flight plan typed for the design follows it to its file.
        const QString before = PlanKey(m_designPath, Design().RocketName);
        m_designPath = *path;
        CarryPlan(PlanStorePath(), before, PlanKey(m_designPath, Design().RocketName));
    }
    KeepDesign();
}

void Main::ApplyDesign(const RocketDesign &design)
{
    const ChangeBatch batch(*this);
    for (const auto &[field, control] : m_fieldControls) {
        const QString text = QString::fromStdString(design.Text(field));
        if (auto *box = qobject_cast<QLineEdit *>(control)) {
            box->setText(text);
            box->setCursorPosition(0); // a long text shows its beginning, as typed text does
        } else
            static_cast<QComboBox *>(control)->setEditText(text);
    }
    for (int i = 0; i < 3; ++i)
        Option1[std::size_t(i)]->setChecked(design.NoseShape == TipShape(i));
    // A design never has both ticked: reading a file already keeps only method 2 then.
    Check1->setChecked(design.Method1Ticked);
    Check2->setChecked(design.Method2Ticked);
}

} // namespace altivane

#pragma once

#include "design/rocketdesign.h"
#include "tools/designdrawing.h"
#include "widgets/nextturn.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QPushButton;

namespace altivane {

class DesignPicture;

// Asks where to save the view's files; behind an interface so that tests need no real dialog.
class DesignViewDialog
{
public:
    virtual ~DesignViewDialog() = default;
    // filters such as "SVG 画像 (*.svg)"; the chosen path ends in the chosen filter's suffix.
    // Nothing when cancelled.
    virtual std::optional<QString> AskSavePath(QWidget *parent, const QString &title, const QString &initialPath,
                                               const QStringList &filters) = 0;
};

// The path to save to when the dialog answered typed under chosenFilter: a name that already ends
// in the suffix of one of the filters keeps it (that format is written: "ref.png" under the SVG
// filter is a PNG); any other name gets the chosen filter's suffix ("ref" becomes "ref.svg").
QString SavePathFor(const QString &typed, const QString &chosenFilter, const QStringList &filters);

// The desktop's own save dialog.
class FileDesignViewDialog final : public DesignViewDialog
{
public:
    std::optional<QString> AskSavePath(QWidget *parent, const QString &title, const QString &initialPath,
                                       const QStringList &filters) override;
};

// AVN-「設計図」: the current design drawn to scale with its centre of gravity and centre of
// pressure, redrawn whenever the owner publishes the design; saves the drawing and prints fin templates.
class DesignView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesignView)
public:
    explicit DesignView(DesignViewDialog &dialog, QWidget *parent = nullptr);

    // Draws the design and the engine display fields as the analysis would read them now. While
    // the view is on the screen it draws at the next turn of the event loop, once for all the
    // designs published until then; a hidden view draws at once.
    void Publish(const RocketDesign &design, const EngineFigureTexts &engine);
    const DesignDrawing &Drawing() const;

private:
    void Redraw(); // the last published design
    void 画像を保存_Click();
    void 型紙を印刷_Click();

    DesignViewDialog &m_dialog;
    std::string m_rocketName;
    RocketDesign m_design; // the last published, with its engine fields
    EngineFigureTexts m_engine;
    NextTurn m_redraw; // Redraw, once per turn of the event loop
    DesignPicture *m_picture = nullptr;
    QPushButton *画像を保存 = nullptr;
    QPushButton *型紙を印刷 = nullptr;
    QString m_lastPicturePath;
    QString m_lastTemplatePath;
};

} // namespace altivane

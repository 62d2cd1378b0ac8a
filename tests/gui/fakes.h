#pragma once

// Stand-ins for the main window's outside services, so window tests touch no real desktop or dialog.

#include "app/fileassociation.h"
#include "app/filedialog.h"
#include "widgets/openfile.h"
#include "windows/designview.h"

#include <QStringList>

namespace altivane::testing {

class RecordingAssociation final : public FileAssociation
{
public:
    void Register(const QString &programPath) override { registeredPaths << programPath; }
    QStringList registeredPaths;
};

// Answers each dialog with the next queued path; an empty queue answers "cancelled".
class ScriptedDialog final : public DesignFileDialog
{
public:
    std::optional<QString> AskOpenPath(const QString &title, const QString &initialPath) override
    {
        return Answer(title, initialPath);
    }
    std::optional<QString> AskSavePath(const QString &title, const QString &initialPath) override
    {
        return Answer(title, initialPath);
    }

    QStringList answers;  // "" stands for cancel
    QStringList titles;   // what each dialog was titled
    QStringList offered;  // the initial file name each dialog offered

private:
    std::optional<QString> Answer(const QString &title, const QString &initialPath)
    {
        titles << title;
        offered << initialPath;
        if (answers.isEmpty())
            return std::nullopt;
        const QString answer = answers.takeFirst();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }
};

// Answers each save dialog with the next queued path; an empty queue answers "cancelled".
class ScriptedViewDialog final : public DesignViewDialog
{
public:
    std::optional<QString> AskSavePath(QWidget *, const QString &, const QString &, const QStringList &filters) override
    {
        offeredFilters << filters;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
    QStringList answers;
    QList<QStringList> offeredFilters;
};

// Answers each "open a file" question with the next queued path; an empty queue answers "cancelled".
class ScriptedOpenFile final : public OpenFileQuestion
{
public:
    std::optional<QString> AskOpenFile(QWidget *, const QString &title, const QString &) override
    {
        titles << title;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }

    QStringList answers;
    QStringList titles;
};

} // namespace altivane::testing

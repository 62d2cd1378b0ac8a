#include "app/arguments.h"
#include "app/fileassociation.h"
#include "app/filedialog.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/translations.h"
#include "io/datafolder.h"
#include "io/pathbytes.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <csignal>
#include <cstdio>

namespace {

// altivane --data-files: the full paths of the launch sound and the first help page as the program
// finds them, one a line; status 0 when both are there. Shows where an installation looks.
int PrintDataFiles()
{
    int status = 0;
    for (const QString &relative : {QStringLiteral("Fire.wav"), QStringLiteral("Data/index.htm")}) {
        const QString path = altivane::DataFile(relative);
        std::printf("%s\n", QFile::encodeName(path).constData());
        if (!QFileInfo(path).isFile())
            status = 1;
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    // Beyond a file-size limit a save fails (EFBIG) and says so, rather than ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Altivane"));
    QApplication::setApplicationVersion(QStringLiteral(ALTIVANE_VERSION));
    // The desktop entry's ID, so that a desktop shows the running windows under its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("altivane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/altivane-icon.svg")));
    // The arguments Qt left (it takes its own options out of argv), each one's bytes kept whole,
    // so that a file whose name is not UTF-8 still opens.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << altivane::PathFromBytes(QByteArray(argv[i]));
    if (arguments.size() == 2 && arguments.at(1) == QStringLiteral("--data-files"))
        return PrintDataFiles();
    altivane::InstallJapaneseQtTexts(application);

    altivane::FreedesktopFileAssociation association(altivane::FreedesktopFileAssociation::DefaultDataHome());
    altivane::QtDesignFileDialog dialog(nullptr);
    altivane::SystemHoldClock clock;
    // The start-up picture shows first; the designer is made while it holds and shown when the hold
    // ends (or at once on a click).
    altivane::Startup startup(clock, [&association, &dialog] {
        auto window = std::make_unique<altivane::Main>(association, dialog);
        dialog.SetParent(window.get());
        return window;
    });
    // Opened from the file manager: the one argument is the design file, opened once the main window shows.
    if (const auto path = altivane::DesignFileArgument(arguments))
        startup.OpenOnceShown(*path);
    startup.Start();
    return application.exec();
}

#include "app/arguments.h"
#include "app/fileassociation.h"
#include "app/filedialog.h"
#include "app/mainwindow.h"
#include "app/translations.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Altivane"));
    QApplication::setApplicationVersion(QStringLiteral("2.2"));
    altivane::InstallJapaneseQtTexts(application);

    altivane::FreedesktopFileAssociation association(altivane::FreedesktopFileAssociation::DefaultDataHome());
    altivane::QtDesignFileDialog dialog(nullptr);
    altivane::Main window(association, dialog);
    dialog.SetParent(&window);
    window.show();

    // Opened from the file manager: the one argument is the design file, opened once the window shows.
    if (const auto path = altivane::DesignFileArgument(QCoreApplication::arguments()))
        QTimer::singleShot(0, &window, [&window, path = *path] { window.OpenDesignFile(path); });
    return application.exec();
}

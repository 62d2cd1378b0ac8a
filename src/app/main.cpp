#include "app/fileassociation.h"
#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Altivane"));
    QApplication::setApplicationVersion(QStringLiteral("2.2"));
    altivane::FreedesktopFileAssociation association(altivane::FreedesktopFileAssociation::DefaultDataHome());
    altivane::Main window(association);
    window.show();
    return application.exec();
}

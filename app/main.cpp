#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/os/Settings.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    qv::procedures::registerAll();
    QMessageBox::information(nullptr, QStringLiteral("Quorvanta"),
                             QStringLiteral("Quorvanta está en construcción."));
    return 0;
}

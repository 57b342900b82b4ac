#include "platform/db/LecturaPorFilas.h"
#include "platform/db/OpenTransactions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WriteGuard.h"

#include <gtest/gtest.h>

#include <QLocale>

// Tests run inside the program's own application object, so that an
// error escaping a handler reaches the default error box as in the program.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where the sources (and the shared SAT material beside them) and the build are.
    if (qEnvironmentVariableIsEmpty("QV_SOURCE_DIR")) qputenv("QV_SOURCE_DIR", QV_SOURCE_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("QV_BINARY_DIR")) qputenv("QV_BINARY_DIR", QV_BINARY_DIR_DEFAULT);
    // No developer's settings file or environment reaches the tests.
    qputenv("QUORVANTA_SETTINGS", "/nonexistent/quorvanta-test.conf");
    // Nor the developer's data folder (where the demo leaves its certificate).
    if (qEnvironmentVariableIsEmpty("QUORVANTA_DATA")) qputenv("QUORVANTA_DATA", "/nonexistent/quorvanta-test-data");
    for (const char *k : {"QUORVANTA_CENTRAL_SERVER", "QUORVANTA_CENTRAL_USER", "QUORVANTA_CENTRAL_PASSWORD"})
        qunsetenv(k);
    qv::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    QLocale::setDefault(QLocale::c());
    // A modal window that no test drives (a report's preview shown on the
    // way) is closed at once instead of waiting for a user who never comes;
    // a test's own driver takes precedence while it lives.
    qv::ui::ScopedModalDriver cierraVentanasModales{[](QDialog &) {}};
    // A box requested while any connection holds a write open fails the
    // test that asked for it, with the box's text: in the field it would
    // keep the firm's write lock while the user reads it.
    qv::ui::setWriteGuard({[] { return qv::db::openTransactions() > 0; },
                           [](const QString &texto) {
                               ADD_FAILURE() << "Mensaje pedido con una escritura abierta: " << texto.toStdString();
                           }});
    // A listing read on after another statement dropped its rows on
    // PostgreSQL fails the test; the program only warns.
    qv::db::lectura::ponEstricta(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

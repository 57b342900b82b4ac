#include "LineaDeComandos.h"
#include "app/Arranque.h"
#include "data/TdbmAdministrativo.h"
#include "database/procedures/Procedures.h"
#include "platform/db/OpenTransactions.h"
#include "platform/os/Memoria.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WriteGuard.h"
#include "shell/InstalacionDemo.h"
#include "shell/InstanciaUnica.h"
#include "shell/TfrmPassword.h"

int main(int argc, char **argv) {
    qv::os::ajustaMemoria();
    qv::app::preparaLineaDeComandos(argc, argv);
    qv::ui::Application app(argc, argv);

    // The application title (message boxes take it as their caption).
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    qv::procedures::registerAll();
    // No box opens while a write transaction is open (Dialogs says why and
    // what a debug or a release build does about it).
    qv::ui::setWriteGuard({[] { return qv::db::openTransactions() > 0; }, {}});
    const qv::database::Endpoint central = TdbmAdministrativo::LeeEndpointCentral();
    // The central login never reaches the screen or the output, not even inside
    // a database driver's error text: every error box and message hides it.
    qv::ui::addSecret(central.password);
    qv::ui::addSecret(central.user);

    // A run without windows (--version, --crear-demo) ends here, before the
    // running copy could take it over.
    if (const std::optional<int> rc = qv::app::atiendeLineaDeComandos(central)) return *rc;

    // One copy per session once a company-entry window exists: hand over to
    // it and end.
    if (qv::shell::avisaInstanciaActiva()) return 0;

    // The long-lived objects, in this order; each is reached through its
    // global reference and freed at the end in reverse order.
    try {
        // scripts/run on a new machine: the demo databases when there are none.
        qv::shell::preparaInstalacionDemo(central);
        qv::app::creaObjetos();
    } catch (...) {
        qv::ui::errorBox(qv::ui::hideSecrets(qv::ui::errorText(std::current_exception())));
        qv::app::liberaObjetos();
        return 1;
    }

    frmPassword->show();
    const int rc = app.exec();

    qv::app::liberaObjetos();
    return rc;
}

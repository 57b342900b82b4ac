#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/Procedures.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/InstalacionDemo.h"
#include "shell/InstanciaUnica.h"
#include "shell/TfrmPassword.h"

namespace {

// The central login never reaches the screen, not even inside a database
// driver's error text.
QString sinSecretos(QString texto, const qv::database::Endpoint &central) {
    for (const QString &secreto : {central.password, central.user})
        if (!secreto.isEmpty()) texto.replace(secreto, QStringLiteral("****"));
    return texto;
}

}  // namespace

int main(int argc, char **argv) {
    qv::ui::Application app(argc, argv);

    // One copy per session once a company-entry window exists: hand over to
    // it and end.
    if (qv::shell::avisaInstanciaActiva()) return 0;

    // The application title (message boxes take it as their caption).
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    qv::procedures::registerAll();

    // The long-lived objects, in this order; each is reached through its
    // global reference and freed at the end in reverse order.
    const qv::database::Endpoint central = TdbmAdministrativo::LeeEndpointCentral();
    try {
        // scripts/run on a new machine: the demo databases when there are none.
        qv::shell::preparaInstalacionDemo(central);
        dbmAdministrativo = new TdbmAdministrativo;
        // Both connections open to the central database as the module is
        // created; an unreachable server ends the start here.
        dbmAdministrativo->cnnAdministrativo.connect();
        dbmAdministrativo->cnnEmpresaLigada.connect();
        // TdbmAdminNominas, TdbmAdminEmpresa2, Tconta, Tfnc, TstpAgcia: here.
        func = new Tfunc;
        // Tqry, Tstp, Ttbl: here, in this order.
        frmPassword = new TfrmPassword;
        // TdbmIxmel, TAddendaReverse, TNotariosPublicos, TComplementoComExt,
        // TComplementoPagos, TDetallista, TCartaPorte, TCartaPorte20,
        // TPDFEngineV40, TfrmAltaClienteUbicacion, TImpuestoLocal_Obj2,
        // TCartaPorte30, TfrmAltaVtaActivoFijo, TCartaPorte31,
        // TComplementoPagos2: here, in this order.
    } catch (...) {
        qv::ui::errorBox(sinSecretos(qv::ui::errorText(std::current_exception()), central));
        delete frmPassword;
        frmPassword = nullptr;
        delete func;
        func = nullptr;
        delete dbmAdministrativo;
        dbmAdministrativo = nullptr;
        return 1;
    }

    frmPassword->show();
    const int rc = app.exec();

    delete frmPassword;
    frmPassword = nullptr;
    delete func;
    func = nullptr;
    delete dbmAdministrativo;
    dbmAdministrativo = nullptr;
    return rc;
}

#include "LineaDeComandos.h"
#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte30_Obj.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/CartaPorte_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "data/TstpAgcia.h"
#include "data/Ttbl.h"
#include "database/procedures/Procedures.h"
#include "platform/db/OpenTransactions.h"
#include "platform/os/Memoria.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WriteGuard.h"
#include "shell/InstalacionDemo.h"
#include "shell/InstanciaUnica.h"
#include "shell/TfrmPassword.h"

namespace {

// Frees the long-lived objects in the reverse order of their creation.
void liberaObjetos() {
    auto libera = [](auto *&p) {
        delete p;
        p = nullptr;
    };
    libera(CartaPorte31);
    libera(CartaPorte30);
    libera(CartaPorte20);
    libera(CartaPorte);
    libera(frmPassword);
    libera(tbl);
    libera(stp);
    libera(qry);
    libera(func);
    libera(stpAgcia);
    libera(dbmAdministrativo);
}

}  // namespace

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
        dbmAdministrativo = new TdbmAdministrativo;
        // Both connections open to the central database as the module is
        // created; an unreachable server ends the start here.
        dbmAdministrativo->cnnAdministrativo.connect();
        dbmAdministrativo->cnnEmpresaLigada.connect();
        // TdbmAdminNominas, TdbmAdminEmpresa2, Tconta, Tfnc: here.
        // The agency calls: receipt vouchers post through them too.
        stpAgcia = new TstpAgcia;
        func = new Tfunc;
        qry = new Tqry;
        stp = new Tstp;
        tbl = new Ttbl;
        frmPassword = new TfrmPassword;
        // TdbmIxmel: here.
        // The CFDI complement holders live to the end of the run.
        AddendaReverse_Obj::AddendaReverse();
        NotariosPublicos_Obj::NotariosPublicos();
        ComplementoComExt_Obj::ComplementoComExt();
        ComplementoPagos_Obj::ComplementoPagos();
        detallista_Obj::Detallista();
        CartaPorte = new CartaPorte_Obj::TCartaPorte;
        CartaPorte20 = new CartaPorte20_Obj::TCartaPorte20;
        // TPDFEngineV40, TfrmAltaClienteUbicacion: here.
        ImpuestoLocal_Obj::ImpuestoLocal();
        CartaPorte30 = new CartaPorte30_Obj::TCartaPorte30;
        // TfrmAltaVtaActivoFijo: here.
        CartaPorte31 = new CartaPorte31_Obj::TCartaPorte31;
        ComplementoPagos_Obj2::ComplementoPagos2();
    } catch (...) {
        qv::ui::errorBox(qv::ui::hideSecrets(qv::ui::errorText(std::current_exception())));
        liberaObjetos();
        return 1;
    }

    frmPassword->show();
    const int rc = app.exec();

    liberaObjetos();
    return rc;
}

#include "app/Arranque.h"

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
#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfnc.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "data/TstpAgcia.h"
#include "data/Ttbl.h"
#include "shell/TfrmPassword.h"
#include "shell/VentanasRegistro.h"

#include <QPointer>

namespace qv::app {

namespace {
// The asset-sale window the start-up keeps (its global reference is
// frmAltaVtaActivoFijo); created through the window registry, so a build
// without the fixed-asset windows simply has none.
QPointer<QWidget> ventanaVtaActivoFijo;
}  // namespace

void creaObjetos() {
    dbmAdministrativo = new TdbmAdministrativo;
    // Both connections open to the central database as the module is
    // created; an unreachable server ends the start here.
    dbmAdministrativo->cnnAdministrativo.connect();
    dbmAdministrativo->cnnEmpresaLigada.connect();
    // The payroll and second-firm modules are created when a window first
    // needs them (TdbmAdminNominas::instancia, TfrmAltaEmpresaSec).
    // The report and tax queries and the freight tariffs, on the business
    // connection wherever it is pointed later.
    conta = new Tconta;
    fnc = new Tfnc;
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
    // The asset-sale window, hidden until one of its openers shows it.
    if (const shell::ClaseVentana *vta = shell::VentanasRegistro::busca(QStringLiteral("TfrmAltaVtaActivoFijo"))) {
        ventanaVtaActivoFijo = vta->crea(nullptr);
        ventanaVtaActivoFijo->hide();
    }
    CartaPorte31 = new CartaPorte31_Obj::TCartaPorte31;
    ComplementoPagos_Obj2::ComplementoPagos2();
}

void liberaObjetos() {
    auto libera = [](auto *&p) {
        delete p;
        p = nullptr;
    };
    libera(CartaPorte31);
    delete ventanaVtaActivoFijo.data();
    libera(CartaPorte30);
    libera(CartaPorte20);
    libera(CartaPorte);
    libera(frmPassword);
    libera(tbl);
    libera(stp);
    libera(qry);
    libera(func);
    libera(stpAgcia);
    libera(fnc);
    libera(conta);
    libera(dbmAdministrativo);
}

}  // namespace qv::app

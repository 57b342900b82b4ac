/*
 * Runs the inherited key search over the carta porte goods catalogue. The constructor gives the
 * base class a description of the catalogue and a function that builds this window's own form. The
 * base works with its own form type, so the controls are built from one form and their pointers
 * copied by name into the other. Entrega passes the result to the parent window.
 */
#include "freight/TfrmBusquedaClaveProdServCP.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "pickers/ReceptorCartaPorte.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaClaveProdServ.h"
#include "ui_TfrmBusquedaClaveProdServCP.h"

TfrmBusquedaClaveProdServCP *frmBusquedaClaveProdServCP = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaClaveProdServCP, frmBusquedaClaveProdServCP, QV_MODO(Origen),
                    QV_MODO(ClaveSeleccionada))

const TfrmBusquedaClaveProdServ::CatalogoClaves &TfrmBusquedaClaveProdServCP::ClavesCartaPorte() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every window. The values match the members of CatalogoClaves by position, so their
    // order matters.
    static const CatalogoClaves c{QStringLiteral("vista_catcp_catprodserv_empresa"),
                                  QStringLiteral("conta_general.vista_catcp_catprodserv"),
                                  QStringLiteral("stpBuscarClaveProdServCP;1"),
                                  QStringLiteral("  -  ALTA DEL CATÁLOGO DE PRODUCTOS Y SERVICIOS DE LA CARTA PORTE"),
                                  &Tfunc::AltaCatCPCveProdServEmp,
                                  &Tfunc::EliminarCatCPCveProdServEmp};
    return c;
}

namespace {

// Every control of the key search's form; the goods-key form has each one
// under the same name.
// clang-format off
#define QV_CONTROLES_CLAVES_CP(X) \
    X(layPrincipal) X(pnlCombos) X(layCombos) X(lblTipo) X(cbxTipo) \
    X(lblDivision) X(cbxDivision) X(lblGrupo) X(cbxGrupo) X(lblClase) \
    X(cbxClase) X(btnEjecutar) X(edtClaveProdServ) X(btnBuscaClave) X(PageControl) \
    X(tbsCatalogo) X(layCatalogo) X(trvCatalogo) X(layBotonesCatalogo) X(btnEliminarSel) \
    X(btnFiltrar) X(btnActualizar) X(espBotonesCatalogo) X(tbsCatalogoFiltro) X(layCatalogoFiltro) \
    X(trvCatalogoFiltro) X(layBotonesFiltro) X(btnAgregar) X(espBotonesFiltro) X(layBotones) \
    X(espBotones) X(btnLimpiar) X(btnSalir)
// clang-format on

// The goods-key form built on the window, its controls handed to the key
// search under their names.  Both forms hold only control pointers: a
// control added to either form and not listed here stops the build.
std::unique_ptr<Ui::TfrmBusquedaClaveProdServ> montaFormularioClavesCP(QWidget *ventana) {
// Each listed name expands to +1, so the 33 names give 0 +1 +1 ... = 33.
#define QV_CUENTA_CONTROL(n) +1
    constexpr std::size_t controles = 0 QV_CONTROLES_CLAVES_CP(QV_CUENTA_CONTROL);
#undef QV_CUENTA_CONTROL
    // With 8-byte pointers, 33 controls make 264 bytes; one extra control in a form makes 272 and
    // the check fails.
    static_assert(sizeof(Ui::TfrmBusquedaClaveProdServ) == controles * sizeof(void *));
    static_assert(sizeof(Ui::TfrmBusquedaClaveProdServCP) == controles * sizeof(void *));
    // This local object holds just pointers. The controls belong to the window through Qt's parent
    // ownership, so they live on after it goes out of scope.
    Ui::TfrmBusquedaClaveProdServCP propio;
    propio.setupUi(ventana);
    auto u = std::make_unique<Ui::TfrmBusquedaClaveProdServ>();
#define QV_TOMA_CONTROL(n) u->n = propio.n;
    // Expands to one assignment per name, such as u->btnSalir = propio.btnSalir, so a name absent
    // from either form does not compile.
    QV_CONTROLES_CLAVES_CP(QV_TOMA_CONTROL)
#undef QV_TOMA_CONTROL
    return u;
}
#undef QV_CONTROLES_CLAVES_CP

}  // namespace

// The form builder is passed as a function because a virtual call made while the base is being
// constructed would not reach this class.
TfrmBusquedaClaveProdServCP::TfrmBusquedaClaveProdServCP(QWidget *parent)
    : TfrmBusquedaClaveProdServ(parent, ClavesCartaPorte(), montaFormularioClavesCP) {}

TfrmBusquedaClaveProdServCP::~TfrmBusquedaClaveProdServCP() {
    if (frmBusquedaClaveProdServCP == this) frmBusquedaClaveProdServCP = nullptr;
}

// A parent that is not a receiver gets no key but is still shown; without a parent both steps are
// skipped.
void TfrmBusquedaClaveProdServCP::Entrega(const QString &origen) {
    if (auto *r = dynamic_cast<ReceptorClaveProdServCP *>(parentWidget()))
        r->RecibeClaveProdServCP(origen, ClaveSeleccionada.trimmed());
    if (parentWidget()) parentWidget()->show();
}

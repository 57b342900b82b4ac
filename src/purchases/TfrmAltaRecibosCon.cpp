#include "purchases/TfrmAltaRecibosCon.h"

#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaRecibos.h"
#include "ui_TfrmAltaRecibosCon.h"

TfrmAltaRecibosCon *frmAltaRecibosCon = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRecibosCon, frmAltaRecibosCon, QV_MODO(TipoProducto))

namespace {

// Every control both receipt forms have, under the same name on each.  The
// plain form adds btnVistaPrevia; this one the controls of ControlesConceptos.
// clang-format off
#define QV_CONTROLES_RECIBO_COMUNES(X) \
    X(lyPrincipal) X(lyCabecera) X(label) X(edtNumRecibo) X(label1) X(dtpFecha) X(label2) X(edtEstadoRec) \
    X(label3) X(edtDiasCondPago) X(label4) X(label5) X(cbxCondPago) X(esp_lyCabecera) X(gbxInfoCliente) \
    X(lyCliente) X(label6) X(edtNumCliente) X(btnBuscarClientes) X(btnAltaClientes) X(label7) \
    X(edtRFCCliente) X(label8) X(edtLimCred) X(label9) X(edtCredDisp) X(label10) X(edtNomCliente) \
    X(label11) X(edtCalle) X(label12) X(edtNumExt) X(label13) X(edtNumInt) X(label14) X(edtColonia) \
    X(label15) X(edtCiudad) X(label16) X(edtCodigoPostal) X(label17) X(edtEstado) X(label18) X(edtPais) \
    X(gbxInfoVendedor) X(lyVendedor) X(label19) X(edtNumVendedor) X(btnBuscarVendedores) X(label20) \
    X(edtNomVendedor) X(gbxInfoRedaccion) X(lyRedaccion) X(label21) X(edtNumRedaccion) \
    X(btnBuscarRedaccion) X(label22) X(edtCantidadServ) X(label23) X(edtPrecioServ) X(label24) \
    X(edtValorRedac) X(btnAgregarRedaccion) X(label25) X(mmoRedaccion) X(lyQuitar) X(btnEliminar) \
    X(esp_lyQuitar) X(grdDetalleRecibo) X(pnlTotalRecibo) X(lyTotal) X(edtTotalLetra) X(label26) \
    X(edtTotalPagar) X(lyBotones) X(btnLimpiar) X(btnEliminarRec) X(btnCancelarRec) X(btnImprimir) \
    X(btnCargarBD) X(btnSalida) X(btnHelp)
// clang-format on

// This window's own form built on it: the common controls handed to the
// receipt under their names, the concept ones to its ControlesConceptos.
// Both forms hold only control pointers, so a control added to either form
// and not listed here stops the build.
std::unique_ptr<Ui::TfrmAltaRecibos> montaFormularioRecibosCon(QWidget *ventana, ControlesConceptos &propios) {
#define QV_CUENTA_CONTROL(n) +1
    constexpr std::size_t comunes = 0 QV_CONTROLES_RECIBO_COMUNES(QV_CUENTA_CONTROL);
#undef QV_CUENTA_CONTROL
    static_assert(sizeof(Ui::TfrmAltaRecibos) == (comunes + 1) * sizeof(void *));
    static_assert(sizeof(Ui::TfrmAltaRecibosCon) == (comunes + 4) * sizeof(void *));
    Ui::TfrmAltaRecibosCon propio;
    propio.setupUi(ventana);
    auto u = std::make_unique<Ui::TfrmAltaRecibos>();
#define QV_TOMA_CONTROL(n) u->n = propio.n;
    QV_CONTROLES_RECIBO_COMUNES(QV_TOMA_CONTROL)
#undef QV_TOMA_CONTROL
    u->btnVistaPrevia = nullptr;
    propios.lblCompra = propio.lblCompra;
    propios.edtCompra = propio.edtCompra;
    propios.btnSelCompra = propio.btnSelCompra;
    propios.btnAgregarConceptos = propio.btnAgregarConceptos;
    return u;
}
#undef QV_CONTROLES_RECIBO_COMUNES

}  // namespace

TfrmAltaRecibosCon::TfrmAltaRecibosCon(QWidget *parent) : TfrmAltaRecibos(parent, montaFormularioRecibosCon) {}

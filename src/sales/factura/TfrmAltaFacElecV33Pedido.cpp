// An order of the point-of-sale Access database turned into invoice lines
// (qv::pickers::lineasPedido reads them), with SAT keys looked up from the
// product and unit names.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "pickers/LineasPedido.h"
#include "pickers/TfrmSelPedidos.h"
#include "platform/ui/Dialogs.h"
#include "sales/RetencionesVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaFacElecV33.h"

using qv::Currency;
using namespace qv::documents;

// Appends the lines of one order to the invoice grid. The fields that hold for every line
// (product, sales account, IVA rate, IVA account, tax object) are set first; then the order is
// read whole, and each of its lines is priced, taxed, matched to SAT keys and written column by
// column. Totals are refreshed once, after the loop. This member is a reference to the order
// picker's function, not a copy, so assigning through either name changes both.
std::function<qv::access::AccessTable(const QString &)> &TfrmAltaFacElecV33::TablaPuntoVenta =
    TfrmSelPedidos::TablaPuntoVenta;

namespace {
// The business library chooses the invoice window for an order; the windows
// live here, so this library opens them for it, through the window registry
// and with the main menu as owner, as the menu opens them.  A window this
// program does not have is refused as the menu refuses it.
[[maybe_unused]] const bool abridorInstalado = [] {
    // Assigned while the constant is initialised, during static initialisation, so no window has
    // to install it. The constant exists only to run this code and its value is not read.
    Tfunc::AbreVentana() = [](const QString &clase, const QString &titulo, const QVariantMap &modos) {
        if (!qv::shell::VentanasRegistro::registrada(clase)) {
            qv::ui::message(QStringLiteral("Esta opción no está disponible en esta versión del sistema."),
                            qv::ui::Icon::Information);
            return;
        }
        // frmMenuPublico is read when a window is opened, not when the function is installed, so
        // the menu need not exist yet at installation.
        qv::shell::VentanasRegistro::abre(clase, frmMenuPublico, titulo, modos);
    };
    return true;
}();
}  // namespace

// Works through the same fields the line being captured uses (IDProducto, PorcIVA, the accounts),
// so their earlier values are replaced. Lines already in the grid are not cleared here.
void TfrmAltaFacElecV33::ImportarPedido(int numPedido) {
    auto *u = ui.get();
    // Settings every imported line shares: product 1 and its linked sales
    // subaccount with that subaccount's IVA rules.
    IDProducto = 1;
    IDSubCuentaVentasLinea = func->IDCuentaLigadaProducto(1);
    // Without a linked account (id 0) both flags stay false and the line takes the annual rate.
    EsExenta = IDSubCuentaVentasLinea > 0 && func->CuentaEsExenta(IDSubCuentaVentasLinea);
    EsTasaCero = IDSubCuentaVentasLinea > 0 && func->CuentaEsTasaCero(IDSubCuentaVentasLinea);
    PorcIVA = EsExenta || EsTasaCero ? Currency() : PorcIVAAnual;
    // The IVA subaccount is looked up by the text of the rate, so PorcIVA must be settled before
    // this call.
    IDSubCuentaIVAPorCobrar = func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, PorcIVA.toString(0));
    const int objeto = cbxCveObjetoImp.indexOf(QStringLiteral("02"));
    // The two lists run in parallel: the position of "02" among the keys gives its id in the
    // other. Id 0 stands for a key not found.
    IDObjImpLinea = objeto >= 0 ? cbxIDObjetoImp.item(objeto).toInt() : 0;

    std::vector<qv::pickers::LineaPedido> lineas;
    QString error;
    // The read fills the whole vector before the grid is touched, so a failed read adds no rows.
    // IDPedido is cleared on this path too.
    if (!qv::pickers::lineasPedido(numPedido, lineas, error)) {
        qv::ui::message(error);
        IDPedido = 0;
        return;
    }

    qv::ui::Grid *g = u->grdDetalleFactura;
    qv::documents::ModeloLineasVenta *modelo = qv::documents::ModeloLineasVenta::de(g);
    using C = qv::documents::ColumnaVenta;
    for (const qv::pickers::LineaPedido &p : lineas) {
        const int fila = modelo->nuevaLinea();
        // Added only when the row has none, so a row that already carries a check box does not get
        // a second.
        if (!g->hasCheckBox(0, fila)) g->addCheckBox(0, fila);
        const qint64 codigo = p.codigo;
        const QString concepto = p.nombre;
        QString unidad = p.unidad;
        const double cantidad = p.cantidad;
        const Currency unitario = p.unitario;

        // Only this product goes through the two-decimal rounding; the taxes below are computed
        // from it. With price 10.50, quantity 3 and IVA 16: importe 31.50, iva 5.04 and, without
        // withholdings, total 36.54.
        const Currency importe = func->Redondea2Decimales(Currency::fromDouble(unitario.toDouble() * cantidad));
        const Currency descuento;
        // The subtotal never goes below zero: a quantity of -2 at 10 gives importe -20 and
        // subtotal 0, which is then the base of the taxes.
        const Currency subtotal = std::max(Currency(), importe - descuento);
        const Currency iva = Currency::fromDouble(subtotal.toDouble() * PorcIVA.toDouble() / 100.0);
        // Must run before the next two amounts, which read TieneRetenciones and the two
        // withholding rates.
        AplicarReglasRetencion();
        const Currency retIVA = TieneRetenciones ? qv::sales::retencionIVALinea(PorcRetIVA, PorcIVA, subtotal) : Currency();
        const Currency retISR =
            TieneRetenciones ? Currency::fromDouble(subtotal.toDouble() * PorcRetISR / 100.0) : Currency();
        const Currency total = std::max(Currency(), subtotal + iva - retIVA - retISR);

        int idProdServ = 0, idUnidad = 0;
        QString claveProdServ, claveUnidad;
        func->ProdServPorDescProducto(concepto, idProdServ, claveProdServ);
        func->IDCatClaveUnidadPorNombre(unidad, idUnidad, claveUnidad);
        // The unit key is tried three ways, each only while the key is still empty: the order's
        // unit name, its synonym, then the tag search. The synonym replaces the unit text only
        // when it led to a key; the name the tag search returns is not used. If all three fail the
        // line is still added.
        if (claveUnidad.isEmpty()) {
            QString sinonimo;
            func->NomUnidadPorSinonimo(unidad, sinonimo);
            if (!sinonimo.trimmed().isEmpty()) {
                func->IDCatClaveUnidadPorNombre(sinonimo, idUnidad, claveUnidad);
                if (!claveUnidad.isEmpty()) unidad = sinonimo;
            }
        }
        if (claveUnidad.isEmpty()) {
            QString nombre;
            func->BuscaClaveUnidadPorTag(unidad, nombre, claveUnidad, idUnidad);
        }

        modelo->pon(fila, C::ClaveProdServ, claveProdServ);
        modelo->pon(fila, C::Redaccion, concepto);
        modelo->pon(fila, C::Cantidad, qv::documents::conSusDecimales(cantidad));
        modelo->pon(fila, C::Precio, qv::documents::conSusDecimales(unitario.toDouble()));
        modelo->pon(fila, C::Subtotal, conMascara(subtotal));
        modelo->pon(fila, C::IEPS, conMascara(Currency()));
        modelo->pon(fila, C::IVA, conMascara(iva));
        modelo->pon(fila, C::RetIVA, conMascara(retIVA));
        modelo->pon(fila, C::RetISR, conMascara(retISR));
        modelo->pon(fila, C::ImpLocal, conMascara(Currency()));
        modelo->pon(fila, C::Total, conMascara(total));
        modelo->pon(fila, C::IDProducto, QStringLiteral("1"));
        modelo->pon(fila, C::IDCuentaContable, QString::number(IDSubCuentaVentasLinea));
        modelo->pon(fila, C::IDCtaIVA, QString::number(IDSubCuentaIVAPorCobrar));
        modelo->pon(fila, C::TieneRetencion, booleano(TieneRetenciones));
        modelo->pon(fila, C::EsExenta, booleano(EsExenta));
        modelo->pon(fila, C::PorcIVA, conMascara(PorcIVA));
        modelo->pon(fila, C::PorcRetIVA, qv::sales::textoTasaRetencionIVALinea(PorcRetIVA, PorcIVA));
        modelo->pon(fila, C::PorcRetISR, conDecimales(PorcRetISR, 6, 6));
        modelo->pon(fila, C::ModificaSubtotal, QStringLiteral("0"));
        modelo->pon(fila, C::PorcIEPS, QStringLiteral("0"));
        modelo->pon(fila, C::IEPSPlano, QStringLiteral("0"));
        // Imported lines carry no IEPS, so the price and subtotals "sin IEPS" are the plain unit
        // price and subtotal.
        modelo->pon(fila, C::PrecioSinIEPS, plano(unitario));
        modelo->pon(fila, C::SubtotalSinIEPS, plano(subtotal));
        modelo->pon(fila, C::SubtotalSinIEPSReal, plano(subtotal));
        modelo->pon(fila, C::Descuento, plano(descuento));
        modelo->pon(fila, C::Importe, plano(importe));
        modelo->pon(fila, C::UnidadMedida, unidad);
        modelo->pon(fila, C::IDFacturaDetalle, QString());
        modelo->pon(fila, C::NumRecepcion, QString());
        modelo->pon(fila, C::ClaveUnidad, claveUnidad);
        // The product id is 1 on every imported line, so this code is what still tells the order's
        // products apart.
        modelo->pon(fila, C::Codigo, QString::number(codigo));
        modelo->pon(fila, C::IDCatProdServ, QString::number(idProdServ));
        modelo->pon(fila, C::IDCatClaveUnidad, QString::number(idUnidad));
        modelo->pon(fila, C::EsTasaCero, booleano(EsTasaCero));
        modelo->pon(fila, C::IDObjImpuesto, QString::number(IDObjImpLinea));
        modelo->pon(fila, C::CveObjImpuesto, QStringLiteral("02"));
    }
    // The order is done with, even when it had no lines.
    IDPedido = 0;
    MostrarTotalEnLetra();
}

// An order of the point-of-sale Access database turned into invoice lines
// (qv::pickers::lineasPedido reads them), with SAT keys looked up from the
// product and unit names.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "pickers/LineasPedido.h"
#include "pickers/TfrmSelPedidos.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaFacElecV33.h"

using qv::Currency;
using qv::sales::booleano;
using qv::sales::conDecimales;
using qv::sales::conMascara;
using qv::sales::plano;

std::function<qv::access::AccessTable(const QString &)> &TfrmAltaFacElecV33::TablaPuntoVenta =
    TfrmSelPedidos::TablaPuntoVenta;

namespace {
// The business library chooses the invoice window for an order; the windows
// live here, so this library opens them for it, through the window registry
// and with the main menu as owner, as the menu opens them.  A window this
// program does not have is refused as the menu refuses it.
[[maybe_unused]] const bool abridorInstalado = [] {
    Tfunc::AbreVentana() = [](const QString &clase, const QString &titulo, const QVariantMap &modos) {
        if (!qv::shell::VentanasRegistro::registrada(clase)) {
            qv::ui::message(QStringLiteral("Esta opción no está disponible en esta versión del sistema."),
                            qv::ui::Icon::Information);
            return;
        }
        qv::shell::VentanasRegistro::abre(clase, frmMenuPublico, titulo, modos);
    };
    return true;
}();
}  // namespace

void TfrmAltaFacElecV33::ImportarPedido(int numPedido) {
    auto *u = ui.get();
    // Settings every imported line shares: product 1 and its linked sales
    // subaccount with that subaccount's IVA rules.
    IDProducto = 1;
    IDSubCuentaVentasLinea = func->IDCuentaLigadaProducto(1);
    EsExenta = IDSubCuentaVentasLinea > 0 && func->CuentaEsExenta(IDSubCuentaVentasLinea);
    EsTasaCero = IDSubCuentaVentasLinea > 0 && func->CuentaEsTasaCero(IDSubCuentaVentasLinea);
    PorcIVA = EsExenta || EsTasaCero ? Currency() : PorcIVAAnual;
    IDSubCuentaIVAPorCobrar = func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, PorcIVA.toString(0));
    const int objeto = cbxCveObjetoImp.indexOf(QStringLiteral("02"));
    IDObjImpLinea = objeto >= 0 ? cbxIDObjetoImp.item(objeto).toInt() : 0;

    std::vector<qv::pickers::LineaPedido> lineas;
    QString error;
    if (!qv::pickers::lineasPedido(numPedido, lineas, error)) {
        qv::ui::message(error);
        IDPedido = 0;
        return;
    }

    qv::ui::Grid *g = u->grdDetalleFactura;
    for (const qv::pickers::LineaPedido &p : lineas) {
        int fila = g->rowCount() - 1;
        bool vacia = g->rowCount() == 2;
        for (int c = 1; vacia && c < g->colCount(); ++c)
            if (!g->cell(c, fila).trimmed().isEmpty()) vacia = false;
        if (!vacia) {
            g->setRowCount(g->rowCount() + 1);
            fila = g->rowCount() - 1;
            for (int c = 0; c < g->colCount(); ++c) g->setCell(c, fila, QString());
        }
        if (!g->hasCheckBox(0, fila)) g->addCheckBox(0, fila);
        const qint64 codigo = p.codigo;
        const QString concepto = p.nombre;
        QString unidad = p.unidad;
        const double cantidad = p.cantidad;
        const Currency unitario = p.unitario;

        const Currency importe = func->Redondea2Decimales(Currency::fromDouble(unitario.toDouble() * cantidad));
        const Currency descuento;
        const Currency subtotal = std::max(Currency(), importe - descuento);
        const Currency iva = Currency::fromDouble(subtotal.toDouble() * PorcIVA.toDouble() / 100.0);
        AplicarReglasRetencion();
        const Currency retIVA =
            TieneRetenciones ? Currency::fromDouble(subtotal.toDouble() * PorcRetIVA / 100.0) : Currency();
        const Currency retISR =
            TieneRetenciones ? Currency::fromDouble(subtotal.toDouble() * PorcRetISR / 100.0) : Currency();
        const Currency total = std::max(Currency(), subtotal + iva - retIVA - retISR);

        int idProdServ = 0, idUnidad = 0;
        QString claveProdServ, claveUnidad;
        func->ProdServPorDescProducto(concepto, idProdServ, claveProdServ);
        func->IDCatClaveUnidadPorNombre(unidad, idUnidad, claveUnidad);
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

        g->setCell(1, fila, claveProdServ);
        g->setCell(2, fila, concepto);
        g->setCell(3, fila, func->MascaraDecimalesValor(cantidad));
        g->setCell(4, fila, func->MascaraDecimalesValor(unitario.toDouble()));
        g->setCell(5, fila, conMascara(subtotal));
        g->setCell(6, fila, conMascara(Currency()));
        g->setCell(7, fila, conMascara(iva));
        g->setCell(8, fila, conMascara(retIVA));
        g->setCell(9, fila, conMascara(retISR));
        g->setCell(10, fila, conMascara(Currency()));
        g->setCell(11, fila, conMascara(total));
        g->setCell(12, fila, QStringLiteral("1"));
        g->setCell(13, fila, QString::number(IDSubCuentaVentasLinea));
        g->setCell(14, fila, QString::number(IDSubCuentaIVAPorCobrar));
        g->setCell(15, fila, booleano(TieneRetenciones));
        g->setCell(16, fila, booleano(EsExenta));
        g->setCell(17, fila, conMascara(PorcIVA));
        g->setCell(18, fila, conDecimales(PorcRetIVA, 6, 6));
        g->setCell(19, fila, conDecimales(PorcRetISR, 6, 6));
        g->setCell(20, fila, QStringLiteral("0"));
        g->setCell(23, fila, QStringLiteral("0"));
        g->setCell(24, fila, QStringLiteral("0"));
        g->setCell(25, fila, plano(unitario));
        g->setCell(26, fila, plano(subtotal));
        g->setCell(27, fila, plano(subtotal));
        g->setCell(28, fila, plano(descuento));
        g->setCell(29, fila, plano(importe));
        g->setCell(30, fila, unidad);
        g->setCell(31, fila, QString());
        g->setCell(32, fila, QString());
        g->setCell(33, fila, claveUnidad);
        g->setCell(34, fila, QString::number(codigo));
        g->setCell(35, fila, QString::number(idProdServ));
        g->setCell(36, fila, QString::number(idUnidad));
        g->setCell(37, fila, booleano(EsTasaCero));
        g->setCell(38, fila, QString::number(IDObjImpLinea));
        g->setCell(39, fila, QStringLiteral("02"));
    }
    IDPedido = 0;
    MostrarTotalEnLetra();
}

// Concept lines loaded in bulk from a workbook: "Enviar a Grid" reads the
// active worksheet into the hidden staging grid, "Agregar a Detalle" turns
// each of its rows into a detail line priced from the product catalogue.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Dialogs.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/RetencionesVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QLocale>
#include <cmath>

using qv::Currency;
using namespace qv::documents;

namespace {

// A workbook quantity: blank is 0; thousands separators and "$" aside; false
// when the rest is not a number.
bool cantidadDe(const QString &texto, Currency &cantidad) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    if (t.isEmpty()) {
        cantidad = Currency();
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e12) return false;
    cantidad = Currency::fromDouble(v);
    return true;
}

// The workbook's columns as the grid shows them (0 the check box): the key,
// the quantity and, past the third, the line's text.
enum ColumnaArchivo { ArchivoClave = 1, ArchivoCantidad = 2, ArchivoTexto = 4 };

}  // namespace

void TfrmAltaFacElecV33::btnGuardarenGridClick() {
    qv::ui::Grid *g = ui->grdDetExcel;
    g->clear();
    g->setRowCount(0);
    g->setColCount(0);
    g->setFixedRows(0);
    g->setFixedCols(0);
    qv::sheet::HojaLeida hoja;
    QString error;
    if (!qv::sheet::LectorLibro::leeHojaActiva(ui->edtArchivo->text().trimmed(), hoja, error)) {
        qv::ui::message(error, qv::ui::Icon::Error);
        return;
    }
    // The worksheet from column 1 on; column 0 carries the row's check box.
    const int columnas = hoja.colCount() + 1;
    g->setColCount(columnas);
    g->setRowCount(std::max(hoja.rowCount(), 2));
    for (int r = 0; r < hoja.rowCount(); ++r) g->setRow(r, hoja.filas[r], 1);
    if (hoja.rowCount() < 2)
        for (int c = 0; c < columnas; ++c) g->setCell(c, 1, QString());
    g->setFixedRows(1);
    g->setFixedCols(columnas > 2 ? 1 : 0);
    g->setRowHeight(0, 25);
    g->resizeColumnsToContents();
    g->setColWidth(0, 28);
    for (int r = 1; r < g->rowCount(); ++r) g->addCheckBox(0, r, false);
}

void TfrmAltaFacElecV33::btnAgregarADetClick() {
    if (FacturaMostrada || ModoConsulta) return;
    const qv::ui::Grid *s = ui->grdDetExcel;
    for (int r = 1; r < s->rowCount(); ++r) {
        const QString clave = s->cell(ArchivoClave, r).trimmed();
        Currency cantidad;
        if (!cantidadDe(s->cell(ArchivoCantidad, r), cantidad)) {
            // The rest of the file waits until the quantity is mended.
            qv::ui::message(QStringLiteral("La cantidad \"") + s->cell(ArchivoCantidad, r).trimmed() +
                                QStringLiteral("\" del renglón ") + QString::number(r) +
                                QStringLiteral(" del archivo no es un número válido"),
                            qv::ui::Icon::Error);
            break;
        }
        AgregarLineaArchivo(clave, cantidad, s->cell(ArchivoTexto, r).trimmed());
    }
    MostrarTotalEnLetra();
}

// One file line, computed as a hand-captured line is, with the catalogue
// price; the window's current IEPS rate, exempt and zero-rate flags apply
// as they stand.
bool TfrmAltaFacElecV33::AgregarLineaArchivo(const QString &clave, Currency cantidad, const QString &texto) {
    auto *u = ui.get();
    int idCuenta = 0, idProdServ = 0, idUnidad = 0;
    Currency precioBase;
    QString nomCuenta, claveProdServ, descProdServ, claveUnidad, nomUnidad;
    IDProducto = func->BuscaProductoPorClave(clave, idCuenta, nomCuenta, precioBase, idProdServ, claveProdServ,
                                             descProdServ, idUnidad, claveUnidad, nomUnidad);
    double precio = precioBase.toDouble();
    IDSubCuentaVentasLinea = idCuenta;
    const QString cveObjeto = QStringLiteral("02");
    QString nomObjeto;
    const int idObjeto = func->IDCatObjetoImp(cveObjeto, nomObjeto);

    const double q = cantidad.toDouble();
    Importe = func->Redondea2Decimales(redondea(precio * q));
    Subtotal = Importe;
    Currency cero;
    const QString textoIVA = u->cbxPorcIVAS->currentIndex() >= 0 ? u->cbxPorcIVAS->currentText().trimmed() : QString();
    const double tasa = textoIVA.isEmpty() ? 0 : qv::documents::importeDe(textoIVA).toDouble();
    PorcIVA = Currency::fromDouble(tasa);
    IEPS = cero;
    double subtotalBaseReal = 0;
    if (PorcIEPSLinea > 0 && dbmAdministrativo->PrecioConImpuesto) {
        const Currency conIEPS = func->Redondea2Decimales(redondea(precio * q));
        precio = precio / (1 + PorcIEPSLinea);
        subtotalBaseReal = precio * q;
        Subtotal = redondea(subtotalBaseReal);
        Subtotal = func->Redondea2Decimales(Subtotal);
        IEPS = conIEPS - Subtotal;
    } else if (PorcIEPSLinea > 0) {
        IEPS = redondea(Subtotal.toDouble() * PorcIEPSLinea);
    }
    // The IVA, charged and withheld, is on the subtotal with the IEPS charged.
    const Currency baseIVA = qv::documents::TotalesFactura::baseIVA(Subtotal, IEPS);
    IVA = redondea(tasa / 100.0 * baseIVA.toDouble());
    if (PorcIEPSLinea > 0 && dbmAdministrativo->PrecioConImpuesto) IVA = func->Redondea2Decimales(IVA);
    AplicarReglasRetencion();
    if (TieneRetenciones && Subtotal >= cero) {
        RetIVA = qv::sales::retencionIVALinea(PorcRetIVA, PorcIVA, baseIVA);
        RetISR = redondea(PorcRetISR / 100.0 * Subtotal.toDouble());
    } else {
        RetIVA = cero;
        RetISR = cero;
    }
    Total = std::max(cero, Subtotal + IVA + IEPS - RetIVA - RetISR);
    IDSubCuentaIVAPorCobrar =
        func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, QString::number(static_cast<long long>(std::trunc(tasa))));

    const struct {
        bool falla;
        const char *mensaje;
    } reglas[] = {
        {IDProducto <= 0, "No está seleccionado correctamente el número de redacción"},
        {IDSubCuentaVentasLinea <= 0, "No está seleccionado correctamente el código de venta"},
        {claveProdServ.trimmed().isEmpty(), "Debe capturar la clave de producto o servicio"},
        {claveUnidad.trimmed().isEmpty(), "Debe seleccionar una unidad de medida válida"},
        {cantidad <= cero, "Debe capturar la cantidad del producto o servicio"},
        {precio <= 0, "Debe capturar el precio del producto o servicio"},
    };
    for (const auto &r : reglas)
        if (r.falla) {
            qv::ui::message(QString::fromUtf8(r.mensaje));
            return false;
        }

    qv::ui::Grid *g = u->grdDetalleFactura;
    const int fila = qv::documents::ModeloLineasVenta::de(g)->nuevaLinea();
    // The line by its fields; the original invoice and remission it names
    // and the local tax stay as the row had them (empty for a new row).
    using C = qv::documents::ColumnaVenta;
    const std::pair<C, QString> campos[] = {
        {C::ClaveProdServ, claveProdServ},
        {C::Redaccion, texto},
        {C::Cantidad, conSusDecimales(q)},
        {C::Precio, conSusDecimales(precio)},
        {C::Subtotal, conMascara(Subtotal)},
        {C::IEPS, conMascara(IEPS)},
        {C::IVA, conMascara(IVA)},
        {C::RetIVA, conMascara(RetIVA)},
        {C::RetISR, conMascara(RetISR)},
        {C::ImpLocal, QStringLiteral("0.00")},
        {C::Total, conMascara(Total)},
        {C::IDProducto, QString::number(IDProducto)},
        {C::IDCuentaContable, QString::number(IDSubCuentaVentasLinea)},
        {C::IDCtaIVA, QString::number(IDSubCuentaIVAPorCobrar)},
        {C::TieneRetencion, booleano(TieneRetenciones)},
        {C::EsExenta, booleano(EsExenta)},
        {C::PorcIVA, conMascara(PorcIVA)},
        {C::PorcRetIVA, qv::sales::textoTasaRetencionIVALinea(PorcRetIVA, PorcIVA)},
        {C::PorcRetISR, conDecimales(PorcRetISR, 6, 6)},
        {C::ModificaSubtotal, QStringLiteral("0")},
        {C::PorcIEPS, plano(PorcIEPSLinea)},
        {C::IEPSPlano, plano(IEPS)},
        {C::PrecioSinIEPS, plano(precio)},
        {C::SubtotalSinIEPS, plano(Subtotal)},
        {C::SubtotalSinIEPSReal, plano(subtotalBaseReal)},
        {C::Descuento, QStringLiteral("0")},
        {C::Importe, plano(Importe)},
        {C::UnidadMedida, nomUnidad},
        {C::IDFacturaDetalle, QString()},
        {C::NumRecepcion, QString()},
        {C::ClaveUnidad, claveUnidad},
        {C::Codigo, clave},
        {C::IDCatProdServ, QString::number(idProdServ)},
        {C::IDCatClaveUnidad, QString::number(idUnidad)},
        {C::EsTasaCero, booleano(EsTasaCero)},
        {C::IDObjImpuesto, QString::number(idObjeto)},
        {C::CveObjImpuesto, cveObjeto},
    };
    const QSignalBlocker b(g);
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    for (const auto &[campo, valor] : campos) lineas->pon(fila, campo, valor);
    if (!g->hasCheckBox(0, fila)) g->addCheckBox(0, fila, false);
    g->resizeRowToContents(fila);
    return true;
}

/*
 * Gives the shared express purchase window its legal-person form, with discount, retentions and a
 * separate one-row grid of totals. The constructor connects the controls to the base class and
 * shapes the totals grid; the overrides supply the choices, columns and row text for the entries
 * the base keeps in Filas. Row text starts at column 1, so cell n belongs under column n + 1. The
 * seven amounts follow the same order, subtotal to total, in the columns, the row text, the totals
 * and the Libro values, and must be changed in all of them together.
 */
#include "purchases/TfrmAltaFacProvExpressM.h"

#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacProvExpressM.h"

#include <QHeaderView>

TfrmAltaFacProvExpressM *frmAltaFacProvExpressM = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFacProvExpressM, frmAltaFacProvExpressM, QV_MODO(TipoMoneda))

using qv::Currency;

namespace {
// Zero and negative amounts show as an empty cell, which keeps the retention and IEPS columns
// blank on invoices without them.
QString importeOVacio(Currency v) {
    return v > Currency() ? qv::conMascara(v) : QString();
}
}  // namespace

TfrmAltaFacProvExpressM::TfrmAltaFacProvExpressM(QWidget *parent)
    : VentanaCompraExpress(parent, true), ui(std::make_unique<Ui::TfrmAltaFacProvExpressM>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Conecta(ControlesDe(u, u->cbxTipoProveedor, u->btnCargarBD, u->grdLista));
    const int anchos[] = {25, 45, 80, 150, 75, 130, 120, 80, 70, 60, 60, 60, 60, 80};
    for (int c = 0; c < 14; ++c) u->grdLista->setColumnWidth(c, anchos[c]);
    // One column for the "Totales" label and seven for the sums that MuestraTotales writes.
    u->grdTotales->setColumnCount(8);
    u->grdTotales->setRowCount(1);
    u->grdTotales->horizontalHeader()->hide();
    u->grdTotales->verticalHeader()->hide();
    u->grdTotales->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TfrmAltaFacProvExpressM::~TfrmAltaFacProvExpressM() {
    // Another window may have taken the global by now, so it is cleared just when it still points
    // here.
    if (frmAltaFacProvExpressM == this) frmAltaFacProvExpressM = nullptr;
}

QStringList TfrmAltaFacProvExpressM::Operaciones() const {
    return {QStringLiteral("[Seleccione]"), QStringLiteral("Bienes"), QStringLiteral("Servicios")};
}

QStringList TfrmAltaFacProvExpressM::Monedas() const {
    return {QStringLiteral("M.N."), QStringLiteral("Dlls"), QStringLiteral("Convertir a Pesos")};
}

// The operation is compared in capitals, unlike the mixed-case texts of Operaciones. Any other
// text, "[Seleccione]" included, leaves the supplier type empty and the account filter on
// services.
void TfrmAltaFacProvExpressM::TipoDeOperacion(const QString &operacion) {
    TipoProveedor = operacion == QStringLiteral("BIENES")      ? QStringLiteral("Bienes")
                    : operacion == QStringLiteral("SERVICIOS") ? QStringLiteral("Servicios")
                                                               : QString();
    FiltroCuentas = TipoProveedor.toUpper() == QStringLiteral("BIENES") ? QStringLiteral("filtroprovbienes")
                                                                        : QStringLiteral("filtroprovservicios");
    // No type chosen is told by the period's listing that follows.
}

QStringList TfrmAltaFacProvExpressM::Columnas() const {
    return {QString(),
            QStringLiteral("Serie"),
            QStringLiteral("Factura No."),
            QStringLiteral("Folio UUID"),
            QStringLiteral("Fecha"),
            QStringLiteral("Proveedor"),
            QStringLiteral("Tipo de Gasto"),
            QStringLiteral("Subtotal"),
            QStringLiteral("Descto"),
            QStringLiteral("IVA"),
            QStringLiteral("Ret.IVA"),
            QStringLiteral("Ret.ISR"),
            QStringLiteral("IEPS"),
            QStringLiteral("Total")};
}

QStringList TfrmAltaFacProvExpressM::CeldasDeFila(const FilaCompraExpress &f) const {
    return {f.serie.trimmed(),
            f.numFacturaTexto,
            f.uuid,
            f.fecha.toString(QStringLiteral("dd/MM/yyyy")),
            f.nomProveedor,
            f.nomGasto,
            qv::conMascara(f.subtotal),
            qv::conMascara(f.descuento),
            qv::conMascara(f.iva),
            importeOVacio(f.retIVA),
            importeOVacio(f.retISR),
            importeOVacio(f.ieps),
            qv::conMascara(f.total)};
}

// Each row's amounts are added into sumas by position, and sum c lands in column c + 1, after the
// label. It can run again at will: setItem takes ownership of the new item and deletes the one it
// replaces.
void TfrmAltaFacProvExpressM::MuestraTotales() {
    Currency sumas[7];
    for (const FilaCompraExpress &f : Filas) {
        int k = 0;
        for (Currency v : {f.subtotal, f.descuento, f.iva, f.retIVA, f.retISR, f.ieps, f.total}) sumas[k++] += v;
    }
    auto *t = new QTableWidgetItem(QStringLiteral("Totales"));
    t->setTextAlignment(Qt::AlignCenter);
    ui->grdTotales->setItem(0, 0, t);
    for (int c = 0; c < 7; ++c) {
        auto *i = new QTableWidgetItem(qv::conMascara(sumas[c]));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->grdTotales->setItem(0, c + 1, i);
    }
}

QStringList TfrmAltaFacProvExpressM::ColumnasLibro() const {
    return Columnas().mid(1);
}

// The six text cells are followed by the seven amounts as numbers, thirteen values for the
// thirteen headers of ColumnasLibro.
QVariantList TfrmAltaFacProvExpressM::CeldasLibro(const FilaCompraExpress &f) const {
    QVariantList v;
    const QStringList t = CeldasDeFila(f);
    for (int c = 0; c < 6; ++c) v << t[c];
    for (Currency x : {f.subtotal, f.descuento, f.iva, f.retIVA, f.retISR, f.ieps, f.total}) v << x.toDouble();
    return v;
}

/*
 * Gives the shared express purchase window its natural-person form: the operations and currencies
 * offered, the grid's columns and the text of each row. The constructor builds the form and hands
 * its controls to the base class through Conecta; the overrides then describe the data, reading
 * the rows the base keeps in Filas. Columnas and CeldasDeFila are tied by position, cell n
 * belonging under column n + 1, because the row text leaves out the first column. The Libro pair
 * takes slices of both, so adding or moving a column means changing the widths, the slices and
 * PrimeraColumnaImporte together.
 */
#include "purchases/TfrmAltaFacProvExpressCFDI.h"

#include "platform/money/AmountText.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacProvExpressCFDI.h"

TfrmAltaFacProvExpressCFDI *frmAltaFacProvExpressCFDI = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFacProvExpressCFDI, frmAltaFacProvExpressCFDI, QV_MODO(TipoMoneda))

using qv::Currency;

TfrmAltaFacProvExpressCFDI::TfrmAltaFacProvExpressCFDI(QWidget *parent)
    : VentanaCompraExpress(parent, false), ui(std::make_unique<Ui::TfrmAltaFacProvExpressCFDI>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Conecta(ControlesDe(u, u->cbxTipoOperacion, u->btnGuardar, u->grdFacturas));
    // The discount is shown, not typed.
    u->edtDescto->setReadOnly(true);
    // Columns 1 and 2 stay in the grid but out of sight, so the positions of the others do not
    // shift; the widths below start at column 3 for that reason.
    for (int c : {1, 2}) u->grdFacturas->setColumnHidden(c, true);
    const int anchos[] = {25, 0, 0, 190, 70, 80, 35, 160, 100, 60, 40, 90, 70, 60, 90};
    for (int c = 3; c < 15; ++c) u->grdFacturas->setColumnWidth(c, anchos[c]);
}

TfrmAltaFacProvExpressCFDI::~TfrmAltaFacProvExpressCFDI() {
    // The global is cleared just when it still points here, so destroying one window does not drop
    // the pointer to another.
    if (frmAltaFacProvExpressCFDI == this) frmAltaFacProvExpressCFDI = nullptr;
}

QStringList TfrmAltaFacProvExpressCFDI::Operaciones() const {
    return {QStringLiteral("PROVEEDORES NACIONALES"), QStringLiteral("PROVEEDORES EXTRANJEROS"),
            QStringLiteral("PROVEEDORES DE SERVICIOS")};
}

QStringList TfrmAltaFacProvExpressCFDI::Monedas() const {
    return {QStringLiteral("Moneda Nacional"), QStringLiteral("Convertir de Dlls a Pesos")};
}

// The texts compared must stay equal to those of Operaciones, since whatever matches neither of
// the first two is handled as services. Foreign suppliers have no supplier type, just their own
// account filter.
void TfrmAltaFacProvExpressCFDI::TipoDeOperacion(const QString &operacion) {
    if (operacion == QStringLiteral("PROVEEDORES NACIONALES")) {
        TipoProveedor = QStringLiteral("Bienes");
        FiltroCuentas = QStringLiteral("filtroprovbienes");
    } else if (operacion == QStringLiteral("PROVEEDORES EXTRANJEROS")) {
        TipoProveedor.clear();
        FiltroCuentas = QStringLiteral("filtroprovextranjeros");
    } else {
        TipoProveedor = QStringLiteral("Servicios");
        FiltroCuentas = QStringLiteral("filtroprovservicios");
    }
}

QStringList TfrmAltaFacProvExpressCFDI::Columnas() const {
    return {QString(),
            QStringLiteral("CFDI..."),
            QStringLiteral("XML"),
            QStringLiteral("UUID"),
            QStringLiteral("No. Factura"),
            QStringLiteral("Fecha"),
            QStringLiteral("Cód"),
            QStringLiteral("Proveedor"),
            QStringLiteral("Tipo de Gasto"),
            QStringLiteral("¿Tiene IVA?"),
            QStringLiteral("%"),
            QStringLiteral("Importe"),
            QStringLiteral("IVA"),
            QStringLiteral("IEPS"),
            QStringLiteral("Total")};
}

QStringList TfrmAltaFacProvExpressCFDI::CeldasDeFila(const FilaCompraExpress &f) const {
    return {QString(),
            f.xmlFallido ? QStringLiteral("NO") : QString(),
            f.uuid,
            f.numFacturaTexto,
            f.fecha.toString(QStringLiteral("dd/MM/yyyy")),
            f.numProveedor > 0 ? QString::number(f.numProveedor) : QString(),
            f.nomProveedor,
            f.nomGasto,
            f.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No"),
            f.porcIVA.toString(2),
            qv::conMascara(f.subtotal),
            qv::conMascara(f.iva),
            qv::conMascara(f.ieps),
            qv::conMascara(f.total)};
}

// The total is added up from Filas and not from the grid's formatted text.
void TfrmAltaFacProvExpressCFDI::MuestraTotales() {
    Currency total;
    for (const FilaCompraExpress &f : Filas) total += f.total;
    ui->edtTotalCompras->setText(qv::conMascara(total));
}

QStringList TfrmAltaFacProvExpressCFDI::ColumnasLibro() const {
    return Columnas().mid(3);
}

// Cells 2 to 9 (UUID to percentage) go as text and the four amounts as numbers, twelve values
// under the twelve headers that ColumnasLibro leaves after dropping the first three.
QVariantList TfrmAltaFacProvExpressCFDI::CeldasLibro(const FilaCompraExpress &f) const {
    QVariantList v;
    const QStringList t = CeldasDeFila(f);
    for (int c = 2; c < 10; ++c) v << t[c];
    for (Currency x : {f.subtotal, f.iva, f.ieps, f.total}) v << x.toDouble();
    return v;
}

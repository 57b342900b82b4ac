// The supplier invoice window's CFDI import: the header and one proposed
// line from the document's own amounts and taxes (its concepts are not read).
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/LectorGastoCFDI.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "purchases/TfrmAltaFacProvCFDI.h"
#include "ui_TfrmAltaFacProvCFDI.h"

using namespace qv::documents;

using qv::Currency;

// The series and number are blanked before a file is chosen, so cancelling the dialog leaves those
// two fields empty and the rest of the capture as it was.
void TfrmAltaFacProvCFDI::btnSelCFDIClick() {
    ui->edtSerie->clear();
    ui->edtNumFactura->clear();
    const QString archivo =
        ElegirXML ? ElegirXML() : qv::ui::openFileName(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    if (!archivo.isEmpty()) ImportaCFDI(archivo);
}

// The capture is cleared first, so a refused document leaves an empty form. The refusals run in a
// fixed order: unreadable file, receiver that is not this company, UUID already registered, issuer
// that is this company. After them come the supplier, the header fields, the currency and at last
// the proposed line.
bool TfrmAltaFacProvCFDI::ImportaCFDI(const QString &archivo) {
    LimpiarCaptura();
    GastoCFDI g;
    // The issuer is checked below, after the receiver, as the clerk is told.
    QString ilegible;
    if (LectorGastoCFDI::Leer(archivo, QString(), g, &ilegible, LectorGastoCFDI::Vigentes) != LectorGastoCFDI::Leido) {
        qv::ui::message(ilegible);
        return false;
    }
    const QString rfcEmpresa = dbmAdministrativo->RFCEmpresa.trimmed();
    auto rechaza = [this](const QString &m) {
        qv::ui::message(m);
        ui->edtSerie->clear();
        ui->edtNumFactura->clear();
        return false;
    };
    if (g.RFCReceptor != rfcEmpresa)
        return rechaza(QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomReceptor +
                       QStringLiteral(". Seleccione otro documento. "));
    // The lookup gets the UUID trimmed and in capitals, while edtUUID later shows it as the
    // document writes it.
    if (func->IDFacturaPorUUID(QStringLiteral("Proveedor"), g.UUID.trimmed().toUpper()) > 0)
        return rechaza(QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
    if (g.RFCEmisor == rfcEmpresa)
        return rechaza(QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + rfcEmpresa +
                       QStringLiteral(". Seleccione otro documento. "));
    // The folio's digits (at most ten); without a folio, the next number of
    // the supplier invoices proposed, taken by the save.
    qint64 numero = 0;
    numeroPropuesto_ = 0;
    if (!g.Folio.isEmpty()) {
        QString digitos;
        for (QChar c : g.Folio)
            if (c.isDigit() && c.unicode() < 128) digitos += c;
        bool ok = false;
        // Folio "A-00123" gives 123. Ten digits can exceed an int: "9999999999" fails to convert
        // and gives 0, as does a folio without digits.
        numero = digitos.left(10).toInt(&ok);
        if (!ok) numero = 0;
    } else {
        numero = numeroPropuesto_ = GuardaFacturaProveedor::NumeroMostrado();
    }
    const QDate fecha = QDate::fromString(g.Fecha.left(10), QStringLiteral("yyyy-MM-dd"));
    // A date that cannot be read gives an invalid QDate, whose year and month are 0, the same
    // values a typed invoice has.
    AnioCFDI = fecha.year();
    MesCFDI = fecha.month();

    int idProveedor = 0, numProveedor = 0, idCuenta = 0, idRFC = 0;
    QString nombre;
    func->BuscaProveedorPorRFC(g.RFCEmisor, TipoProveedor, idProveedor, numProveedor, idCuenta, idRFC, nombre);
    // Legal persons are stored with a blank before their RFC.
    int i = ui->cbxRFCProveedor->findText(g.RFCEmisor);
    if (i < 0) i = ui->cbxRFCProveedor->findText(QLatin1Char(' ') + g.RFCEmisor);
    // A supplier found by its id wins over the match by RFC text, and its position serves for
    // cbxNomProveedor because the lists run index for index. Position 0 is not taken as a
    // supplier, here or below.
    if (idProveedor > 0 && cbxIDProveedor.indexOf(QString::number(idProveedor)) > 0)
        i = cbxIDProveedor.indexOf(QString::number(idProveedor));
    if (i > 0) {
        ui->cbxNomProveedor->setCurrentIndex(i);
        cbxNomProveedorChange();
    }
    ui->edtSerie->setText(g.Serie);
    ui->edtNumFactura->setText(QString::number(numero));
    ui->edtFechaFac->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtUUID->setText(g.UUID);
    ui->edtTipoCambio->clear();
    if (g.Moneda == QStringLiteral("Pesos")) {
        ui->cbxTipoMoneda->setCurrentIndex(0);
    } else if (g.Moneda == QStringLiteral("Dólares")) {
        ui->cbxTipoMoneda->setCurrentIndex(1);
        ui->edtTipoCambio->setText(g.TipoCambio.toString(4));
    }
    cbxTipoMonedaChange();

    // The 16 % IVA drives the proposed line; what of the subtotal bears no
    // 16 % IVA goes with the IEPS.
    Lineas.clear();
    MuestraLineas();
    // The base is worked back from the tax: an IVA of 160.00 gives 160 * 100 / 16 = 1000.00, and a
    // subtotal of 1200.00 then leaves 200.00 for ieps. Without 16 % IVA the base is zero and no
    // line is proposed.
    const Currency base =
        g.IVA16 > Currency() ? func->Redondea2Decimales(g.IVA16 * Currency(100) / Currency(16)) : Currency();
    const Currency ieps = g.Subtotal - base;
    if (base > Currency()) CalcularDesdeBase(Currency(16), base, ieps, g.PorcRetIVA, g.PorcRetISR);
    CalcularTotales();
    return true;
}

// Each tax is rounded to cents before it enters the total, so the total agrees with the figures
// shown. With base 1000, rate 16, ieps 200 and retentions of 10.6667 % IVA and 10 % ISR: 1000 +
// 160 + 200 - 106.67 - 100 = 1153.33.
void TfrmAltaFacProvCFDI::CalcularDesdeBase(Currency tasa, Currency base, Currency ieps, double porcRetIVA,
                                            Currency porcRetISR) {
    const Currency iva = func->Redondea2Decimales(tasa * base / Currency(100));
    const Currency retIVA = func->Redondea2Decimales(base * Currency::fromDouble(porcRetIVA) / Currency(100));
    const Currency retISR = func->Redondea2Decimales(base * porcRetISR / Currency(100));
    const Currency total = base + iva + ieps - retIVA - retISR;
    int k = 0;
    // The values are paired with the edits of the loop below by position alone, so both lists must
    // keep the same order.
    const Currency v[] = {base, iva, retIVA, retISR, ieps, total};
    for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
        e->setText(qv::conMascara(v[k++]));
    // The rate is looked up as a whole number ("16"); one that the combo lacks leaves its
    // selection unchanged.
    const int t = ui->cbxPorcIVA->findText(tasa.toString(0));
    if (t >= 0) ui->cbxPorcIVA->setCurrentIndex(t);
}

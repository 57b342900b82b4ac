// The receipt's CFDI: the payments complement (1.0 and 2.0), the comprobante
// of type "P", its seal and its stamp.  The complement is built by the
// payments-complement builder (documents/ComplementoPagosRecibo) from the
// payments the save stored; a receipt not saved yet fills them from the
// paid-documents grid (one payment) or from the payments and detail grids
// (several payments) for its preview.  The comprobante goes the stamping road
// shared with the invoice (TimbradoCFDI): seal, complement sealed again, the
// unstamped file, the provider's stamp, the stamped document stored with its
// UUID in one unit of work before anything else is done with it.  The road's
// options and stores, and a saved receipt stamped later, are in
// TfrmAltaFacPagosV33Timbrado.cpp.
#include "cfdi/TCFD.h"
#include "cfdi/UtileriasCFD.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/cfdv3340.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/CFDIVenta.h"
#include "sales/pagos/ComplementoPagosRecibo.h"
#include "sales/pagos/ComprobantePago.h"
#include "documents/FormatosFactura.h"
#include "documents/PagosRecibo.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Grid.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "sales/pagos/ValidacionPagos.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <optional>

using qv::Currency;
using qv::Rate;
using namespace qv::documents;

// Replaceable hook, empty unless something assigns it. When it is set, GeneraComprobante hands it
// the whole form and returns its answer, so neither the key loading nor any step of
// GeneraComprobanteVersion runs.
std::function<bool(TfrmAltaFacPagosV33 &)> TfrmAltaFacPagosV33::GenerarDocumento;

namespace {

// A rate cell ("19.50", "0.0512820513"); 0 when blank or "-"; text that is
// not a number throws (qv::tasaDeTexto).
Rate tasaDe(const QString &texto) {
    // The dash has to be caught before the conversion, which would throw on it as text that is not
    // a number.
    if (texto.trimmed() == QLatin1String("-")) return Rate();
    return qv::tasaDeTexto(texto);
}
// An integer cell: blank, "-" or text that is not a number reads 0.
int enteroDe(const QString &texto) {
    bool ok = false;
    // toInt accepts whole numbers only, so "3" gives 3 while "3.0" or a value too large for an int
    // fails and reads 0.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
bool verdaderoPagosCFDI(const QString &t) {
    // Blank, "0" and "false" in any letter case are false; any other text is true. So "False"
    // reads false and "1" reads true.
    const QString s = t.trimmed();
    return !s.isEmpty() && s != QLatin1String("0") && s.toLower() != QLatin1String("false");
}

}  // namespace

// ------------------------------------------------------------ the capture

qv::documents::PagoRecibo TfrmAltaFacPagosV33::PagoDeCaptura() const {
    // One payment from the form's own fields, with its documents from grdPagoDR. The amount is
    // MontoPago as captured, not the sum of the rows, and the payment's own impuestos are left
    // unset, unlike in PagosDeCapturaMultiples.
    qv::documents::PagoRecibo p;
    p.fecha = FechaPago;
    p.formaPago = CveFormaPago.trimmed();
    p.bancarizado = Bancarizado;
    p.tipoMoneda = TipoMoneda;
    p.claveMoneda = CveMoneda.trimmed();
    p.tipoCambio = TipoCambio;
    p.tipoCambioDia = TipoCambio;
    p.monto = MontoPago;
    p.numOperacion = ui->edtNumOperacion->text().trimmed();
    p.rfcCtaOrdenante = RFCCtaOrd;
    p.ctaOrdenante = CtaOrdenante;
    p.rfcCtaBeneficiario = RFCCtaBen;
    p.ctaBeneficiario = CtaBeneficiario;
    p.clabeBeneficiario = ClabeBen;
    qv::ui::Grid *g = ui->grdPagoDR;
    // Row 0 is the heading, so the data starts at row 1.
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency pagado = importeDe(g->cell(10, r));
        // A listed document that receives nothing in this payment is left out: only rows with a
        // paid amount above zero become related documents.
        if (pagado <= Currency()) continue;
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        qv::documents::DocumentoPagado d;
        d.idFactura = enteroDe(c(14));
        d.idDocumento = c(1);
        d.serie = c(2);
        d.folio = c(3);
        d.monedaDR = c(4);
        d.tipoCambioDR = c(5).isEmpty() ? Rate() : tasaDe(c(5));
        d.metodoPagoDR = c(6);
        d.numParcialidad = enteroDe(c(7));
        d.saldoAnterior = importeDe(c(9));
        d.pagado = pagado;
        d.saldoInsoluto = importeDe(c(11));
        d.rfcReceptor = c(29);
        d.total = importeDe(c(8));
        d.iva = importeDe(c(16));
        d.retIVA = importeDe(c(33));
        d.retISR = importeDe(c(35));
        d.ieps = importeDe(c(31));
        p.documentos.push_back(d);
    }
    return p;
}

// Joins two grids: each row of grdPagos is a payment, and the rows of grdPagoDet that carry its
// number are the documents it pays. The order of the payments is that of grdPagos.
std::vector<qv::documents::PagoRecibo> TfrmAltaFacPagosV33::PagosDeCapturaMultiples() const {
    std::vector<qv::documents::PagoRecibo> pagos;
    qv::ui::Grid *pg = ui->grdPagos;
    qv::ui::Grid *det = ui->grdPagoDet;
    for (int r = 1; r < pg->rowCount(); ++r) {
        const auto c = [pg, r](int col) { return pg->cell(col, r).trimmed(); };
        const int numPago = enteroDe(c(1));
        // The payment number is the key that ties the detail rows to this payment. A blank or
        // non-numeric cell reads 0, so such a row is passed over instead of collecting detail rows
        // that have no number either.
        if (numPago < 1) continue;
        qv::documents::PagoRecibo p;
        // The day comes first: "05/03/2024" is 5 March. Text that does not fit the pattern becomes
        // 1 January 1900, so the payment always carries a valid date. The time is midnight, as
        // only a date is read from the cell.
        QDate fecha = QDate::fromString(c(2), QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid()) fecha = QDate(1900, 1, 1);
        p.fecha = QDateTime(fecha, QTime(0, 0));
        p.formaPago = c(20);
        p.bancarizado = verdaderoPagosCFDI(c(21));
        p.claveMoneda = c(5);
        // Any currency but pesos and dollars goes by its key.
        p.tipoMoneda = p.claveMoneda == QLatin1String("MXN")   ? QStringLiteral("Pesos")
                       : p.claveMoneda == QLatin1String("USD") ? QStringLiteral("Dólares")
                                                               : QString();
        p.tipoCambio = tasaDe(c(6));
        p.tipoCambioDia = p.tipoCambio;
        p.monto = importeDe(c(4));
        p.numOperacion = c(8);
        p.rfcCtaOrdenante = c(14);
        p.ctaOrdenante = c(13);
        p.rfcCtaBeneficiario = c(11);
        p.ctaBeneficiario = c(10);
        p.clabeBeneficiario = ClabeBen;
        const auto v = [&c](int col) { return importeDe(c(col)); };
        // The values go in by position, columns 23 to 32 in that order. Moving a column of the
        // grid or a member of the impuestos structure without the other would put amounts under
        // the wrong tax with no error.
        p.impuestos = {v(23), v(24), v(25), v(26), v(27), v(28), v(29), v(30), v(31), v(32)};
        for (int d = 1; d < det->rowCount(); ++d) {
            const auto k = [det, d](int col) { return det->cell(col, d).trimmed(); };
            const Currency pagado = importeDe(k(10));
            // For payment 2, only rows whose first column reads 2 and whose paid amount is above
            // zero are taken. The whole detail grid is scanned for each payment, so its rows need
            // not be sorted or grouped.
            if (enteroDe(k(1)) != numPago || pagado <= Currency()) continue;
            qv::documents::DocumentoPagado x;
            x.idFactura = enteroDe(k(14));
            x.idDocumento = k(2);
            // The detail grid has its own column layout: here the series and folio are in columns
            // 30 and 31 and the IEPS in 44, while grdPagoDR has them in 2, 3 and 31. Column
            // numbers cannot be copied from one reader to the other.
            x.serie = k(30);
            x.folio = k(31);
            x.monedaDR = k(4);
            x.tipoCambioDR = tasaDe(k(5));
            x.metodoPagoDR = k(6);
            x.numParcialidad = enteroDe(k(7));
            x.saldoAnterior = importeDe(k(9));
            x.pagado = pagado;
            x.saldoInsoluto = importeDe(k(11));
            x.rfcReceptor = RFCCliente.trimmed();
            x.total = importeDe(k(8));
            x.iva = importeDe(k(16));
            x.retIVA = importeDe(k(33));
            x.retISR = importeDe(k(35));
            x.ieps = importeDe(k(44));
            p.documentos.push_back(x);
        }
        // A payment is added even when no detail row matched it; its list of documents is then
        // empty.
        pagos.push_back(p);
    }
    return pagos;
}

// Stored payments win over what the screen shows, and then varios has no effect. The grids are
// read when the receipt has no ID yet, or when it has one but no payments were found for it.
std::vector<qv::documents::PagoRecibo> TfrmAltaFacPagosV33::PagosDelRecibo(bool varios) const {
    if (IDFactura > 0) {
        std::vector<qv::documents::PagoRecibo> guardados = qv::documents::leePagosGuardados(func->Conexion(), IDFactura);
        if (!guardados.empty()) return guardados;
    }
    std::vector<qv::documents::PagoRecibo> pagos =
        varios ? PagosDeCapturaMultiples() : std::vector<qv::documents::PagoRecibo>{PagoDeCaptura()};
    // The captured payments still lack the taxes of their documents, which are read from the
    // database here, for the current company.
    qv::documents::leeImpuestosDocumentos(func->Conexion(), dbmAdministrativo->IDEmpresa, pagos);
    return pagos;
}

// ------------------------------------------------------------ the complement

void TfrmAltaFacPagosV33::GeneraPagos10() {
    qv::sales::complementoPagos10(PagosDelRecibo(false));
}

void TfrmAltaFacPagosV33::GeneraPagos10Multiples() {
    qv::sales::complementoPagos10(PagosDelRecibo(true));
}

void TfrmAltaFacPagosV33::TomaResultadoPagos(const qv::sales::ResultadoPagos &r) {
    // No error leaves both members as they were, so a good result does not clear an earlier
    // failure. An error replaces the message instead of adding to it.
    if (r.error.isEmpty()) return;
    MensajeValidacion = r.error;
    HuboError = true;
}

void TfrmAltaFacPagosV33::GeneraPagos20() {
    const std::vector<qv::documents::PagoRecibo> pagos = PagosDelRecibo(false);
    qv::sales::OpcionesPagos20 o;
    o.dosDecimales = ui->rb2Decimales->isChecked();
    o.redondear = ui->rbRedondear->isChecked();
    // front() relies on PagosDelRecibo never handing back an empty list for one payment: it
    // returns either a non-empty stored list or the single captured payment.
    const qv::sales::ResultadoPagos r = qv::sales::complementoPagos20(pagos.front(), o);
    // Kept for GeneraComprobanteVersion, which compares it with the captured amount. The version
    // for several payments does not set it, which is why that comparison is made for a single
    // payment only.
    MontoTotalCalculado = r.montoTotalCalculado;
    TomaResultadoPagos(r);
}

void TfrmAltaFacPagosV33::GeneraPagos20Multiples() {
    TomaResultadoPagos(qv::sales::complementoPagos20Varios(PagosDelRecibo(true)));
}

// ------------------------------------------------------------ the comprobante

namespace {
// The complement element repeats the declaration of its prefix, which the
// comprobante root already carries: the provider wants it on the root only.
void quitaDeclaracionComplemento(const QString &ruta, bool v40) {
    // Works on the written file, not on the document in memory. A file that cannot be opened is
    // left as it is, with no message.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    QString texto = QString::fromUtf8(f.readAll());
    f.close();
    const QString prefijo = v40 ? QStringLiteral("pago20") : QStringLiteral("pago10");
    const QString espacio =
        QString::fromLatin1(v40 ? ComplementoPagos_Intf2::kNamespacePagos20 : ComplementoPagos_Intf::kNamespacePagos10);
    const QString elemento = prefijo + QStringLiteral(":Pagos ");
    const qsizetype antes = texto.size();
    // The match is exact: the declaration must come right after the element name, with a space
    // after it, in double or single quotes. The element name and the attributes that follow stay,
    // and the root's declaration does not match because the search text starts with pago20:Pagos
    // or pago10:Pagos.
    for (const QChar comilla : {QLatin1Char('"'), QLatin1Char('\'')})
        texto.replace(elemento + QStringLiteral("xmlns:") + prefijo + QLatin1Char('=') + comilla + espacio + comilla +
                          QLatin1Char(' '),
                      elemento);
    // A replacement only ever shortens the text, so an equal length means nothing was found and
    // the file need not be rewritten.
    if (texto.size() == antes) return;
    // QSaveFile writes to a temporary file and swaps it in on commit, so a failed write leaves the
    // previous file whole.
    QSaveFile s(ruta);
    if (s.open(QIODevice::WriteOnly) && s.write(texto.toUtf8()) >= 0) s.commit();
}
}  // namespace

void TfrmAltaFacPagosV33::AgregaBOMUTF8(const QString &ruta) {
    AgregarBOMUTF8(ruta);
}

// Waits without freezing the window. Pending events are handled during the wait, so a click or a
// timer can run other code of the form before this returns; callers must not assume its state is
// unchanged. The short sleep keeps the loop from taking a whole processor core.
void TfrmAltaFacPagosV33::Espera(int milisegundos) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milisegundos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

bool TfrmAltaFacPagosV33::GeneraComprobante() {
    if (GenerarDocumento) return GenerarDocumento(*this);
    // The key is loaded before any document is built, and a failure shows through HuboError, which
    // stops the run here.
    CargarLlave();
    if (HuboError) return false;
    const QString v = VersionCFDI.trimmed();
    if (v == QLatin1String("3.3")) return GeneraComprobante33(1);
    if (v == QLatin1String("4.0")) return GeneraComprobante40(1);
    return true;
}

bool TfrmAltaFacPagosV33::GeneraComprobante33(int timbrar) {
    return GeneraComprobanteVersion(false, timbrar != 0);
}

bool TfrmAltaFacPagosV33::GeneraComprobante40(int timbrar) {
    return GeneraComprobanteVersion(true, timbrar != 0);
}

qv::documents::DocumentoVenta TfrmAltaFacPagosV33::DocumentoDeRecibo(bool v40) const {
    const qv::sales::ClavesPago claves{ClaveProdServPago, ClaveUnidadPago, CveMonedaComprobante};
    auto *u = ui.get();
    // The combo and its list run in parallel: the key is the list item at the index of the chosen
    // entry. With nothing chosen the index is -1 and the key is empty.
    const auto en = [](QComboBox *combo, const qv::ui::Lista &lista) {
        const int i = combo->currentIndex();
        return i >= 0 ? lista.item(i) : QString();
    };
    qv::documents::DocumentoVenta d;
    d.version = v40 ? QStringLiteral("4.0") : QStringLiteral("3.3");
    d.serie = Serie;
    d.folio = NumFactura;
    d.fecha = u->dtpFecha->dateTime();
    // The key held by the form comes first; the combo is consulted only when that key is blank.
    // The regimen below follows the same rule.
    d.usoCFDI = CveUsoCFDI.trimmed().isEmpty() ? en(u->cbxUsoCFDI, cbxCveUsoCFDI) : CveUsoCFDI;
    d.lugarExpedicion = u->edtLugarExp->text().trimmed();
    const QString regimen =
        CveRegimenEmpresa.trimmed().isEmpty() ? en(u->cbxRegimen, cbxCveRegimen) : CveRegimenEmpresa;
    d.emisor = {u->edtRFCEmpresa->text().trimmed(), u->edtNomEmpresa->text(), regimen.trimmed(), {}};
    d.receptor = {RFCCliente, NomCliente, CveRegimenCliente.trimmed(), CPCliente.trimmed()};
    d.tieneRelacionados = EsSustitucion;
    d.tipoRelacion = CveTipoRelacion;
    if (EsSustitucion) d.relacionados = {{QString(), UUIDSustituido.trimmed()}};
    qv::sales::comprobantePago(d, claves);
    return d;
}

// An unsaved receipt is described from the screen, a saved one from what was stored. Only the
// first path uses v40 and cannot fail; the second adds its error to MensajeValidacion and returns
// false with d untouched.
bool TfrmAltaFacPagosV33::DocumentoDeComprobante(bool v40, qv::documents::DocumentoVenta &d) {
    if (IDFactura <= 0) {
        d = DocumentoDeRecibo(v40);
        return true;
    }
    QString error;
    std::optional<qv::documents::DocumentoVenta> guardado = qv::sales::leeReciboGuardado(
        func->Conexion(), IDFactura, {ClaveProdServPago, ClaveUnidadPago, CveMonedaComprobante}, &error);
    if (!guardado) {
        MensajeValidacion += error + QLatin1Char(' ');
        return false;
    }
    d = std::move(*guardado);
    return true;
}

bool TfrmAltaFacPagosV33::GeneraComprobanteVersion(bool v40, bool timbrar) {
    auto *u = ui.get();
    FallaTimbrado = false;
    // An error left by an earlier step stops everything here. This method never clears the flag,
    // so whoever tries again must reset it first.
    if (HuboError) return false;
    // A receipt the provider stamped already is never sent again: a second
    // stamp would give the same payment two folios fiscales.
    if (timbrar && !ModoRecreacion && YaTimbrado()) return true;
    // The comprobante by the builder every sales document uses, from what
    // the save stored.
    qv::documents::DocumentoVenta recibo;
    if (!DocumentoDeComprobante(v40, recibo)) {
        HuboError = true;
        return false;
    }
    qv::documents::CFDIVenta documento = qv::documents::cfdiVenta(recibo, v40);
    // Taken before the error check, so the form has the series and folio even when the document is
    // refused.
    SerieFolio = documento.serieFolio;
    if (!documento) {
        MensajeValidacion += documento.error;
        HuboError = true;
        return false;
    }
    // The pointer belongs to documento, which must stay alive until the last use of cfd below.
    TCFD *cfd = documento.cfd.get();

    TimbradoCFDI::Opciones o = OpcionesTimbrado(v40);
    // A preview is written under its own suffix, apart from the unstamped file of a real stamping.
    if (!timbrar) o.sufijoSinTimbrar = TimbradoCFDI::kSufijoVistaPrevia;
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    // Common way out once the road exists: it copies the road's results to the form whether it
    // went well or not. Empty file names do not overwrite those the form already has. The road's
    // message is added only on failure.
    const auto termina = [&](bool ok) {
        CadenaOriginal = road.CadenaOriginal();
        if (!road.NomArchivo.isEmpty()) NomArchivoXML = road.NomArchivo;
        if (!road.ArchivoXMLSinTimbrar.isEmpty()) ArchivoXML = road.ArchivoXMLSinTimbrar;
        if (!ok) {
            MensajeValidacion += road.MensajeError;
            HuboError = true;
        }
        return ok;
    };

    // The complement is built and checked before anything is sealed: an
    // impossible receipt is refused with nothing sealed, written or sent.
    const bool esPago = TipoComprobante.trimmed().toUpper() == QLatin1String("PAGO");
    if (esPago) {
        const bool varios = UsaPagosMultiples();
        if (v40) {
            varios ? GeneraPagos20Multiples() : GeneraPagos20();
            QString monedaP, tipoCambioP;
            qv::sales::monedaPago(TipoMoneda, CveMoneda, TipoCambio, true, monedaP, tipoCambioP);
            if (!varios) {
                // A payment in another currency is turned into pesos first: 100.00 at 19.50 is
                // 1950.00. Against a calculated 1949.20 the difference is 0.80 and passes; against
                // 1948.50 it is 1.50 and is refused. A difference of exactly 1 passes.
                const Currency diferencia =
                    (monedaP != QLatin1String("MXN") ? MontoPago * TipoCambio : MontoPago) - MontoTotalCalculado;
                if (diferencia.abs() > Currency(1)) {
                    MensajeValidacion += QStringLiteral(
                        "Hay diferencias en el Monto del Pago y el Monto "
                        "Calculado, verifique las Equivalencias. ");
                    HuboError = true;
                }
            }
            ValidacionPagos validacion;
            // The complement is read from the shared object that GeneraPagos20 or
            // GeneraPagos20Multiples has just filled, the same one attached to the comprobante
            // below. It must not be filled again in between.
            if (!validacion.Valida(ComplementoPagos_Obj2::ComplementoPagos2().XMLDoc.XML())) {
                MensajeValidacion += validacion.Mensaje() + QLatin1Char(' ');
                HuboError = true;
            }
        } else {
            varios ? GeneraPagos10Multiples() : GeneraPagos10();
        }
        // Checked once after all the tests, so a difference in the amounts and the validator's
        // findings can be told together.
        if (HuboError) return false;
    }
    // The first seal covers the comprobante alone.
    if (!road.SellarPrimero(*cfd)) return termina(false);
    if (esPago)
        road.AgregarComplemento(*cfd, [&](TCFD &e) {
            if (v40)
                ComplementoPagos_Obj2::ComplementoPagos2().AgregarAComprobante(e);
            else
                ComplementoPagos_Obj::ComplementoPagos().AgregarAComprobante(e);
        });
    if (!road.EscribirSinTimbrar(*cfd)) return termina(false);
    // Must come after the file is written and before the stamping step, so the provider's rule on
    // the prefix is met by then.
    quitaDeclaracionComplemento(road.ArchivoXMLSinTimbrar, v40);
    // The form may still hold the stamp of an earlier run; cleared here, a preview or a failed
    // stamping cannot show it as its own.
    UUID.clear();
    FechaTimbradoCFDI.clear();
    if (!timbrar) return termina(true);
    if (ModoRecreacion) {
        // A stored receipt written again: kept, never sent to a provider.
        if (!road.AlmacenarXML(road.NomArchivo, cfd->Comprobante->XML())) {
            MensajeValidacion += QStringLiteral("Error al almacenar el XML en la Base de datos. ");
            HuboError = true;
        }
        return termina(true);
    }
    if (!road.Timbrar(*cfd)) {
        // The receipt stays saved without a stamp; the request and the answer
        // can be kept as files.
        FallaTimbrado = true;
        if (!road.ResumenFalla.isEmpty()) u->btnGuardarError->setVisible(true);
        return termina(false);
    }
    // The stamp is taken before looking at whether it was recorded, so the form has it even when
    // the method leaves through the pending case below.
    TomarTimbre(road);
    // Stamped but not recorded: kept for the next Guardar, never sent again.
    if (road.SinRegistrar.hay()) {
        TimbrePendiente = road.SinRegistrar;
        return termina(false);
    }
    road.LeerTimbre(*cfd);
    // Taken again because LeerTimbre has just read the stamp into the road.
    TomarTimbre(road);
    // Stamped: what could not be written is told, the stamp stands.
    const bool ok = termina(true);
    // termina adds the road's message only when it is given false, so on this path it is added
    // here, once.
    if (!road.MensajeError.isEmpty()) MensajeValidacion += road.MensajeError;
    return ok;
}

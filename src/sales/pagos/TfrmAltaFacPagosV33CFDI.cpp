// The receipt's CFDI: the payments complement (1.0 and 2.0), the comprobante
// of type "P", its seal and its stamp.  The complement is filled from the
// paid-documents grid (one payment) or from the payments and detail grids
// (several payments); the comprobante goes the stamping road shared with the
// invoice (TimbradoCFDI): seal, complement sealed again, the unstamped file,
// the provider's stamp, the stamped document stored with its UUID in one unit
// of work before anything else is done with it.  The road's options and
// stores, and a saved receipt stamped later, are in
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
#include "data/Tqry.h"
#include "documents/CFDIVenta.h"
#include "documents/ComprobantePago.h"
#include "documents/FormatosFactura.h"
#include "documents/PagosRecibo.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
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
#include <QXmlStreamReader>
#include <exception>
#include <map>
#include <memory>
#include <optional>

using namespace cfdv3340;
using qv::Currency;
using qv::Rate;
using qv::sales::importeDe;

std::function<bool(TfrmAltaFacPagosV33 &)> TfrmAltaFacPagosV33::GenerarDocumento;

namespace {

// "########0.00".
QString dos(Currency v) {
    return v.rounded(2).toString(2);
}
// "###,###,##0.000000": exchange rates and tax rates.
QString seis(double v) {
    const QString t = QString::number(v, 'f', 6);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString entero = t.left(punto);
    const int inicio = entero.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = entero.size() - 3; i > inicio; i -= 3) entero.insert(i, QLatin1Char(','));
    return entero + t.mid(punto);
}
QString seis(Rate v) {
    return seis(v.toDouble());
}
// The shortest plain decimal text of an amount ("80", "53.3328", "0").
QString general(Currency v) {
    QString t = v.toString(4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
QString fechaHora(const QDateTime &d) {
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
// A rate cell ("19.50", "0.0512820513"); 0 when blank or "-"; text that is
// not a number throws (qv::tasaDeTexto).
Rate tasaDe(const QString &texto) {
    if (texto.trimmed() == QLatin1String("-")) return Rate();
    return qv::tasaDeTexto(texto);
}
// An integer cell: blank, "-" or text that is not a number reads 0.
int enteroDe(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
bool verdaderoPagosCFDI(const QString &t) {
    const QString s = t.trimmed();
    return !s.isEmpty() && s != QLatin1String("0") && s.toLower() != QLatin1String("false");
}
// A percentage stored as an amount (16 → 0.16).
Rate fraccion(Currency porcentaje) {
    return Rate::fromRaw(porcentaje.raw() * (Rate::Scale / Currency::Scale) / 100);
}
// amount × rate, rounded to cents.
Currency por(Currency v, Rate r) {
    return (v * r).rounded(2);
}

// One tax group of an invoice.
struct GrupoImpuesto {
    Currency porcentaje, importe, base;
    bool tasaCero = false;
};

// An IVA group of exempt lines: rate 0 without being zero-rated.
bool exento(const GrupoImpuesto &g) {
    return g.porcentaje.isZero() && !g.tasaCero;
}

std::vector<GrupoImpuesto> grupos(const QString &sql, int idFactura, const char *porcentaje, const char *importe,
                                  const char *base, bool conTasaCero) {
    std::vector<GrupoImpuesto> r;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("pIDFactura"), idFactura);
    for (q.open(); !q.eof(); q.next()) {
        GrupoImpuesto g;
        g.porcentaje = q.field(QString::fromLatin1(porcentaje)).asCurrency();
        g.importe = q.field(QString::fromLatin1(importe)).asCurrency();
        g.base = q.field(QString::fromLatin1(base)).asCurrency();
        if (conTasaCero) g.tasaCero = q.field(QStringLiteral("estasacero")).asInt64() != 0;
        r.push_back(g);
    }
    q.close();
    return r;
}
// Retained IVA and ISR per rate of an invoice's lines, with the base they
// were retained on; IVA per rate (rate 0 only for zero-rated or exempt lines);
// IEPS per rate.
std::vector<GrupoImpuesto> retencionesIVA(int id) {
    return grupos(QStringLiteral(R"(SELECT porcentajeretiva, CAST(SUM(retiva) AS BIGINT) AS retiva,
       CAST(SUM(subtotal) AS BIGINT) AS baseretiva
FROM "facturas detalles" WHERE idfactura = :pIDFactura AND porcentajeretiva > 0
GROUP BY porcentajeretiva ORDER BY porcentajeretiva)"),
                  id, "porcentajeretiva", "retiva", "baseretiva", false);
}
std::vector<GrupoImpuesto> retencionesISR(int id) {
    return grupos(QStringLiteral(R"(SELECT porcentajeretisr, CAST(SUM(retisr) AS BIGINT) AS retisr,
       CAST(SUM(subtotal) AS BIGINT) AS baseretisr
FROM "facturas detalles" WHERE idfactura = :pIDFactura AND porcentajeretisr > 0
GROUP BY porcentajeretisr ORDER BY porcentajeretisr)"),
                  id, "porcentajeretisr", "retisr", "baseretisr", false);
}
std::vector<GrupoImpuesto> trasladosIVA(int id) {
    return grupos(qry->TasasIVAFac.sql(), id, "porcentajeiva", "iva", "subtotal", true);
}
std::vector<GrupoImpuesto> trasladosIEPS(int id) {
    return grupos(qry->TasasIEPSFac.sql(), id, "porcentajeieps", "ieps", "subtotal", false);
}

// The payment's currency by its type name.
void monedaPago(const QString &tipoMoneda, const QString &cveMoneda, Rate tc, bool v20, QString &monedaP,
                QString &tipoCambioP) {
    const QString tipo = tipoMoneda.trimmed().toUpper();
    if (tipo == QLatin1String("PESOS")) {
        monedaP = QStringLiteral("MXN");
        tipoCambioP = v20 ? QStringLiteral("1") : QString();
    } else if (tipo == QStringLiteral("DÓLARES") || tipo == QLatin1String("DOLARES")) {
        monedaP = QStringLiteral("USD");
        tipoCambioP = v20 && tc.raw() <= 0 ? QStringLiteral("1") : seis(tc);
    } else {
        // Any other currency goes by its SAT key and the rate typed: without
        // them the receipt could never be valid.
        monedaP = cveMoneda.trimmed();
        tipoCambioP = monedaP.isEmpty() ? QString() : (tc.raw() > 0 ? seis(tc) : QStringLiteral("1"));
    }
}

// The bank attributes of a payment (both versions' "Pago" have them).
template <class P>
void cuentas(P *p, bool bancarizado, const QString &cveFormaPago, const QString &rfcOrd, const QString &ctaOrd,
             const QString &rfcBen, const QString &ctaBen, const QString &clabe) {
    if (!bancarizado) return;
    p->Set_RfcEmisorCtaOrd(rfcOrd);
    p->Set_NomBancoOrdExt(QString());
    p->Set_CtaOrdenante(ctaOrd);
    p->Set_RfcEmisorCtaBen(rfcBen);
    QString cuenta = ctaBen;
    if (cveFormaPago.trimmed() == QLatin1String("03") && cuenta.trimmed().size() != 10 && clabe.trimmed().size() == 18)
        cuenta = clabe.trimmed();
    p->Set_CtaBeneficiario(cuenta);
}

}  // namespace

// ------------------------------------------------------------ payments 1.0

qv::sales::PagoRecibo TfrmAltaFacPagosV33::PagoDeCaptura() const {
    qv::sales::PagoRecibo p;
    p.fecha = FechaPago;
    p.formaPago = CveFormaPago.trimmed();
    p.bancarizado = Bancarizado;
    p.tipoMoneda = TipoMoneda;
    p.claveMoneda = CveMoneda.trimmed();
    p.tipoCambio = TipoCambio;
    p.monto = MontoPago;
    p.numOperacion = ui->edtNumOperacion->text().trimmed();
    p.rfcCtaOrdenante = RFCCtaOrd;
    p.ctaOrdenante = CtaOrdenante;
    p.rfcCtaBeneficiario = RFCCtaBen;
    p.ctaBeneficiario = CtaBeneficiario;
    p.clabeBeneficiario = ClabeBen;
    qv::ui::Grid *g = ui->grdPagoDR;
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency pagado = importeDe(g->cell(10, r));
        if (pagado <= Currency()) continue;
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        qv::sales::DocumentoPagado d;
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
        p.documentos.push_back(d);
    }
    return p;
}

std::vector<qv::sales::PagoRecibo> TfrmAltaFacPagosV33::PagosDeCapturaMultiples() const {
    std::vector<qv::sales::PagoRecibo> pagos;
    qv::ui::Grid *pg = ui->grdPagos;
    qv::ui::Grid *det = ui->grdPagoDet;
    for (int r = 1; r < pg->rowCount(); ++r) {
        const auto c = [pg, r](int col) { return pg->cell(col, r).trimmed(); };
        const int numPago = enteroDe(c(1));
        if (numPago < 1) continue;
        qv::sales::PagoRecibo p;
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
        p.monto = importeDe(c(4));
        p.numOperacion = c(8);
        p.rfcCtaOrdenante = c(14);
        p.ctaOrdenante = c(13);
        p.rfcCtaBeneficiario = c(11);
        p.ctaBeneficiario = c(10);
        p.clabeBeneficiario = ClabeBen;
        for (int d = 1; d < det->rowCount(); ++d) {
            const auto k = [det, d](int col) { return det->cell(col, d).trimmed(); };
            const Currency pagado = importeDe(k(10));
            if (enteroDe(k(1)) != numPago || pagado <= Currency()) continue;
            qv::sales::DocumentoPagado x;
            x.idFactura = enteroDe(k(14));
            x.idDocumento = k(2);
            x.serie = k(30);
            x.folio = k(31);
            x.monedaDR = k(4);
            x.tipoCambioDR = tasaDe(k(5));
            x.metodoPagoDR = k(6);
            x.numParcialidad = enteroDe(k(7));
            x.saldoAnterior = importeDe(k(9));
            x.pagado = pagado;
            x.saldoInsoluto = importeDe(k(11));
            p.documentos.push_back(x);
        }
        pagos.push_back(p);
    }
    return pagos;
}

namespace {

// The payments complement 1.0: one "Pago" per payment with the invoices it
// pays.
void complementoPagos10(const std::vector<qv::sales::PagoRecibo> &pagos) {
    using namespace ComplementoPagos_Intf;
    auto &holder = ComplementoPagos_Obj::ComplementoPagos();
    holder.Nuevo();
    for (const qv::sales::PagoRecibo &pago : pagos) {
        TXMLPago *p = holder.Complemento->Add();
        QString monedaP, tipoCambioP;
        monedaPago(pago.tipoMoneda, pago.claveMoneda, pago.tipoCambio, false, monedaP, tipoCambioP);
        p->Set_FechaPago(fechaHora(pago.fecha));
        p->Set_FormaDePagoP(func->LimpiaTextoCFDI(pago.formaPago));
        p->Set_MonedaP(monedaP);
        p->Set_TipoCambioP(tipoCambioP);
        p->Set_Monto(dos(pago.monto));
        p->Set_NumOperacion(pago.numOperacion);
        cuentas(p, pago.bancarizado, pago.formaPago, pago.rfcCtaOrdenante.trimmed(), pago.ctaOrdenante.trimmed(),
                pago.rfcCtaBeneficiario.trimmed(), pago.ctaBeneficiario, pago.clabeBeneficiario);
        for (const qv::sales::DocumentoPagado &dr : pago.documentos) {
            if (dr.pagado <= Currency()) continue;
            TXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Add();
            d->Set_IdDocumento(dr.idDocumento);
            d->Set_Serie(dr.serie);
            d->Set_Folio(dr.folio);
            d->Set_MonedaDR(dr.monedaDR);
            // Payments 1.0 take the document's rate to six decimals at most.
            d->Set_TipoCambioDR(monedaP == dr.monedaDR || dr.tipoCambioDR.raw() == 0 ? QString()
                                                                                     : dr.tipoCambioDR.toString(6));
            d->Set_MetodoDePagoDR(dr.metodoPagoDR);
            d->Set_NumParcialidad(dr.numParcialidad);
            d->Set_ImpSaldoAnt(dos(dr.saldoAnterior));
            d->Set_ImpPagado(dos(dr.pagado));
            d->Set_ImpSaldoInsoluto(dos(dr.saldoInsoluto));
        }
    }
}

}  // namespace

std::vector<qv::sales::PagoRecibo> TfrmAltaFacPagosV33::PagosDelRecibo(bool varios) const {
    if (IDFactura > 0) {
        std::vector<qv::sales::PagoRecibo> guardados = qv::sales::leePagosGuardados(func->Conexion(), IDFactura);
        if (!guardados.empty()) return guardados;
    }
    return varios ? PagosDeCapturaMultiples() : std::vector<qv::sales::PagoRecibo>{PagoDeCaptura()};
}

void TfrmAltaFacPagosV33::GeneraPagos10() {
    complementoPagos10(PagosDelRecibo(false));
}

void TfrmAltaFacPagosV33::GeneraPagos10Multiples() {
    complementoPagos10(PagosDelRecibo(true));
}

// ------------------------------------------------------------ payments 2.0

namespace {

// Sums of the payment's taxes, in the payment's terms.
struct SumasPago {
    Currency retIVA, retISR, base16, iva16, base8, iva8, base0, iva0, baseExenta;
    // IEPS by rate: base and amount.
    std::map<qint64, std::pair<Currency, Currency>> ieps;
};

// Messages when an invoice carries a tax whose groups are missing.
const char *const kErrRetIVA = " Hay errores en la retención de iva de la factura. ";
const char *const kErrRetISR = " Hay errores en retención de isr de la factura. ";
const char *const kErrIVA = " Hay errores en el iva de la factura. ";
const char *const kErrIEPS = " Hay errores en el ieps de la factura. ";

}  // namespace

void TfrmAltaFacPagosV33::GeneraPagos20() {
    using namespace ComplementoPagos_Intf2;
    auto &holder = ComplementoPagos_Obj2::ComplementoPagos2();
    holder.Nuevo();
    TXMLPagos *raiz = holder.Complemento;
    TXMLTotales *totales = raiz->Get_Totales();  // the first child of the root
    const bool dosDecimales = ui->rb2Decimales->isChecked();
    const Rate tc = TipoCambio;
    QString monedaP, tipoCambioP;
    monedaPago(TipoMoneda, CveMoneda, tc, true, monedaP, tipoCambioP);
    const bool pagoExtranjero = monedaP.trimmed().toUpper() != QLatin1String("MXN");
    const auto error = [this](const char *m) {
        MensajeValidacion = QString::fromUtf8(m);
        HuboError = true;
    };

    qv::ui::Grid *g = ui->grdPagoDR;
    // The receiver is the paid documents' customer.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (importeDe(g->cell(10, r)) <= Currency()) continue;
        RFCCliente = g->cell(29, r);
        EsClienteExtranjero = RFCCliente.trimmed() == QLatin1String("XEXX010101000");
    }

    TXMLPago *p = raiz->Get_Pago()->Add();
    p->Set_FechaPago(fechaHora(FechaPago));
    p->Set_FormaDePagoP(func->LimpiaTextoCFDI(CveFormaPago.trimmed()));
    p->Set_MonedaP(monedaP);
    p->Set_TipoCambioP(tipoCambioP);
    p->Set_Monto(dos(MontoPago));
    p->Set_NumOperacion(ui->edtNumOperacion->text().trimmed());
    cuentas(p, Bancarizado, CveFormaPago, RFCCtaOrd.trimmed(), CtaOrdenante.trimmed(), RFCCtaBen.trimmed(),
            CtaBeneficiario, ClabeBen);

    SumasPago s;
    Currency calculado;
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency pagado = importeDe(g->cell(10, r));
        if (pagado <= Currency()) continue;
        const auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        const int idFac = enteroDe(c(14));
        const Currency total = importeDe(c(8));
        // value × paid ÷ total, exactly, rounded once.
        const auto parte = [&](Currency v) { return total.isZero() ? Currency() : v.share(pagado, total); };
        const Currency ivaP = parte(importeDe(c(16))).rounded(2), retIVAP = parte(importeDe(c(33))).rounded(2),
                       retISRP = parte(importeDe(c(35))).rounded(2);

        TXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Add();
        const QString monedaDR = c(4);
        d->Set_IdDocumento(c(1));
        d->Set_Serie(c(2));
        d->Set_Folio(c(3));
        d->Set_MonedaDR(monedaDR);
        Rate e = tasaDe(c(5));
        if (monedaP == monedaDR) {
            e = Rate(1);
            d->Set_EquivalenciaDR(QStringLiteral("1"));
        } else {
            d->Set_EquivalenciaDR(c(5));
        }
        const bool docExtranjero = monedaDR.toUpper() != QLatin1String("MXN");
        // The document's amount in the payment's currency.
        Currency enPago = pagado;
        if (monedaDR != QLatin1String("MXN") && monedaP != QLatin1String("MXN"))
            enPago = pagado * tc;
        else if (monedaDR != QLatin1String("MXN") && e.raw() > 0)
            enPago = pagado / e;
        calculado += dosDecimales ? enPago.rounded(2) : enPago;

        d->Set_NumParcialidad(enteroDe(c(7)));
        g->setCell(7, r, QString::number(d->Get_NumParcialidad()));
        d->Set_ImpSaldoAnt(dos(importeDe(c(9))));
        d->Set_ImpPagado(dos(pagado));
        d->Set_ImpSaldoInsoluto(dos(importeDe(c(11))));
        d->Set_ObjetoImpDR(EsClienteExtranjero ? QStringLiteral("01") : QStringLiteral("02"));
        if (EsClienteExtranjero) continue;

        TXMLImpuestosDR *imp = d->Get_ImpuestosDR();
        // A foreign document paid in pesos: its bases go to pesos and back by
        // the document's equivalence.
        const bool convierte = docExtranjero && !pagoExtranjero;
        // The document's amounts to the payment's currency, for its sums.
        const bool aPago = monedaP.trimmed().toUpper() != monedaDR.toUpper() && e.raw() > 0;
        const auto alPago = [&](Currency v) { return aPago ? v / e : v; };

        const auto retencion = [&](const std::vector<GrupoImpuesto> &gs, Currency proporcional, const char *impuesto,
                                   const char *mensaje, Currency &suma) {
            if (proporcional > Currency() && gs.empty()) error(mensaje);
            for (const GrupoImpuesto &x : gs) {
                Currency base = parte(x.base).rounded(2);
                if (convierte) base = ((base * tc) * e).rounded(2);
                const Currency importe = (base * fraccion(x.porcentaje)).rounded(2);
                TXMLRetencionDR *rt = imp->Get_RetencionesDR()->Add();
                rt->Set_BaseDR(dos(base));
                rt->Set_ImpuestoDR(QString::fromLatin1(impuesto));
                rt->Set_TipoFactorDR(QStringLiteral("Tasa"));
                rt->Set_TasaOCuotaDR(seis(fraccion(x.porcentaje)));
                rt->Set_ImporteDR(general(importe));
                suma += alPago(importe);
            }
        };
        if (idFac >= 1) {
            retencion(retencionesIVA(idFac), retIVAP, "002", kErrRetIVA, s.retIVA);
            retencion(retencionesISR(idFac), retISRP, "001", kErrRetISR, s.retISR);
            const std::vector<GrupoImpuesto> ivas = trasladosIVA(idFac);
            if (ivaP > Currency() && ivas.empty()) error(kErrIVA);
            for (const GrupoImpuesto &x : ivas) {
                Currency base = parte(x.base).rounded(2);
                if (convierte) base = (por(base, tc) * e).rounded(2);
                const Currency importe = base * fraccion(x.porcentaje);
                TXMLTrasladoDR *t = imp->Get_TrasladosDR()->Add();
                t->Set_BaseDR(dos(base));
                t->Set_ImpuestoDR(QStringLiteral("002"));
                // Exempt is the invoice's exempt group (rate 0, not zero-rated);
                // an amount that rounds to nothing keeps its rate.
                if (!exento(x)) {
                    t->Set_TipoFactorDR(QStringLiteral("Tasa"));
                    t->Set_TasaOCuotaDR(seis(fraccion(x.porcentaje)));
                    t->Set_ImporteDR(general(importe));
                } else {
                    t->Set_TipoFactorDR(QStringLiteral("Exento"));
                }
                const Currency b = alPago(base), i = alPago(importe);
                if (x.porcentaje == Currency(16)) {
                    s.base16 += b;
                    s.iva16 += i;
                } else if (x.porcentaje == Currency(8)) {
                    s.base8 += b;
                    s.iva8 += i;
                } else if (x.porcentaje.isZero()) {
                    if (x.tasaCero) {
                        s.base0 += b;
                        s.iva0 += i;
                    } else {
                        s.baseExenta += b;
                    }
                }
            }
        }
        if (importeDe(c(31)) > Currency()) {
            const std::vector<GrupoImpuesto> ieps = trasladosIEPS(idFac);
            if (ieps.empty()) error(kErrIEPS);
            for (const GrupoImpuesto &x : ieps) {
                Currency base = parte(x.base).rounded(2);
                if (convierte) base = (por(base, tc) * e).rounded(2);
                // The IEPS rate is kept as a fraction (0.08).
                const Rate tasa = Rate::fromCurrency(x.porcentaje);
                Currency importe = base * tasa;
                if (dosDecimales) importe = importe.rounded(2);
                TXMLTrasladoDR *t = imp->Get_TrasladosDR()->Add();
                t->Set_BaseDR(dos(base));
                t->Set_ImpuestoDR(QStringLiteral("003"));
                t->Set_TipoFactorDR(QStringLiteral("Tasa"));
                t->Set_TasaOCuotaDR(seis(tasa));
                t->Set_ImporteDR(dos(importe));
                auto &[b, i] = s.ieps[x.porcentaje.raw()];
                b += alPago(base);
                i += alPago(importe.rounded(2));
            }
        }
    }

    // The payment's taxes: the sum of its documents'.
    TXMLImpuestosP *ip = p->Get_ImpuestosP();
    const auto retencionP = [ip](const char *impuesto, Currency v) {
        TXMLRetencionP *x = ip->Get_RetencionesP()->Add();
        x->Set_ImpuestoP(QString::fromLatin1(impuesto));
        x->Set_ImporteP(dos(v));
    };
    const auto trasladoP = [ip](Currency base, const char *impuesto, const QString &tasa, const Currency *importe) {
        TXMLTrasladoP *x = ip->Get_TrasladosP()->Add();
        x->Set_BaseP(dos(base));
        x->Set_ImpuestoP(QString::fromLatin1(impuesto));
        if (importe) {
            x->Set_TipoFactorP(QStringLiteral("Tasa"));
            x->Set_TasaOCuotaP(tasa);
            x->Set_ImporteP(dos(*importe));
        } else {
            x->Set_TipoFactorP(QStringLiteral("Exento"));
        }
    };
    if (s.retISR > Currency()) retencionP("001", s.retISR);
    if (s.retIVA > Currency()) retencionP("002", s.retIVA);
    for (const auto &[tasa, v] : s.ieps)
        if (v.second > Currency())
            trasladoP(v.first, "003", seis(Rate::fromCurrency(Currency::fromRaw(tasa))), &v.second);
    if (s.iva8 > Currency()) trasladoP(s.base8, "002", QStringLiteral("0.080000"), &s.iva8);
    if (s.iva16 > Currency()) trasladoP(s.base16, "002", QStringLiteral("0.160000"), &s.iva16);
    if (s.base0 > Currency()) trasladoP(s.base0, "002", QStringLiteral("0.000000"), &s.iva0);
    if (s.baseExenta > Currency()) trasladoP(s.baseExenta, "002", QString(), nullptr);

    // The payments total: what the documents add up to in the payment's terms.
    MontoTotalCalculado = ui->rbRedondear->isChecked() ? calculado.rounded(2) : calculado.truncated(2);

    // The totals are in pesos: the payment's amount by its exchange rate.
    Currency montoTotal = pagoExtranjero ? por(MontoPago, tc) : MontoPago;
    if (pagoExtranjero)
        for (Currency *v :
             {&s.retIVA, &s.retISR, &s.base16, &s.iva16, &s.base8, &s.iva8, &s.base0, &s.iva0, &s.baseExenta})
            *v = por(v->rounded(2), tc);
    const auto total = [](Currency v, auto setter) {
        if (v.rounded(2) > Currency()) setter(dos(v));
    };
    total(s.retIVA, [totales](const QString &t) { totales->Set_TotalRetencionesIVA(t); });
    total(s.retISR, [totales](const QString &t) { totales->Set_TotalRetencionesISR(t); });
    total(s.base16, [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVA16(t); });
    total(s.iva16, [totales](const QString &t) { totales->Set_TotalTrasladosImpuestoIVA16(t); });
    total(s.base8, [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVA8(t); });
    total(s.iva8, [totales](const QString &t) { totales->Set_TotalTrasladosImpuestoIVA8(t); });
    if (s.base0 > Currency()) {
        totales->Set_TotalTrasladosBaseIVA0(dos(s.base0));
        totales->Set_TotalTrasladosImpuestoIVA0(dos(s.iva0));
    }
    total(s.baseExenta, [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVAExento(t); });
    totales->Set_MontoTotalPagos(dos(montoTotal));
}

void TfrmAltaFacPagosV33::GeneraPagos20Multiples() {
    using namespace ComplementoPagos_Intf2;
    auto &holder = ComplementoPagos_Obj2::ComplementoPagos2();
    holder.Nuevo();
    TXMLPagos *raiz = holder.Complemento;
    TXMLTotales *totales = raiz->Get_Totales();
    qv::ui::Grid *pg = ui->grdPagos;
    qv::ui::Grid *det = ui->grdPagoDet;
    const auto error = [this](const char *m) {
        MensajeValidacion = QString::fromUtf8(m);
        HuboError = true;
    };

    // Totals first: the payments' amounts in pesos and their tax columns.
    Currency sumas[11];
    for (int r = 1; r < pg->rowCount(); ++r) {
        if (enteroDe(pg->cell(1, r)) < 1) continue;
        const QString moneda = pg->cell(5, r).trimmed().toUpper();
        const Rate tc = tasaDe(pg->cell(6, r));
        const bool extranjero = !moneda.isEmpty() && moneda != QLatin1String("MXN") && tc.raw() > 0;
        const Currency monto = importeDe(pg->cell(4, r));
        sumas[0] += extranjero ? por(monto, tc) : monto;
        for (int i = 1; i <= 10; ++i) {
            const Currency v = importeDe(pg->cell(22 + i, r));
            sumas[i] += extranjero ? por(v, tc) : v;
        }
    }
    const auto total = [](Currency v, auto setter) {
        if (v.rounded(2) > Currency()) setter(dos(v));
    };
    total(sumas[1], [totales](const QString &t) { totales->Set_TotalRetencionesIVA(t); });
    total(sumas[2], [totales](const QString &t) { totales->Set_TotalRetencionesISR(t); });
    total(sumas[3], [totales](const QString &t) { totales->Set_TotalRetencionesIEPS(t); });
    total(sumas[4], [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVA16(t); });
    total(sumas[5], [totales](const QString &t) { totales->Set_TotalTrasladosImpuestoIVA16(t); });
    total(sumas[6], [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVA8(t); });
    total(sumas[7], [totales](const QString &t) { totales->Set_TotalTrasladosImpuestoIVA8(t); });
    if (sumas[8] > Currency()) {
        totales->Set_TotalTrasladosBaseIVA0(dos(sumas[8]));
        totales->Set_TotalTrasladosImpuestoIVA0(dos(sumas[9]));
    }
    total(sumas[10], [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVAExento(t); });
    totales->Set_MontoTotalPagos(dos(sumas[0]));

    for (int r = 1; r < pg->rowCount(); ++r) {
        const auto c = [pg, r](int col) { return pg->cell(col, r).trimmed(); };
        const int numPago = enteroDe(c(1));
        if (numPago < 1) continue;
        TXMLPago *p = raiz->Get_Pago()->Add();
        QDate fecha = QDate::fromString(c(2), QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid()) fecha = QDate(1900, 1, 1);
        QString monedaP = c(5), tipoCambioP = c(6);
        if (monedaP.toUpper() == QLatin1String("MXN")) {
            monedaP = QStringLiteral("MXN");
            tipoCambioP = QStringLiteral("1");
        } else {
            const Rate tc = tasaDe(tipoCambioP);
            tipoCambioP = tc.raw() > 0 ? seis(tc) : QStringLiteral("1");
        }
        p->Set_FechaPago(fechaHora(QDateTime(fecha, QTime(0, 0))));
        p->Set_FormaDePagoP(func->LimpiaTextoCFDI(c(20)));
        p->Set_MonedaP(monedaP);
        p->Set_TipoCambioP(tipoCambioP);
        p->Set_Monto(dos(importeDe(c(4))));
        p->Set_NumOperacion(c(8));
        cuentas(p, verdaderoPagosCFDI(c(21)), c(20), c(14), c(13), c(11), c(10), ClabeBen);

        for (int d = 1; d < det->rowCount(); ++d) {
            const auto k = [det, d](int col) { return det->cell(col, d).trimmed(); };
            const Currency pagado = importeDe(k(10));
            if (enteroDe(k(1)) != numPago || pagado <= Currency()) continue;
            const int idFac = enteroDe(k(14));
            const Currency totalDoc = importeDe(k(8));
            const auto parte = [&](Currency v) {
                return totalDoc.isZero() ? Currency() : v.share(pagado, totalDoc).rounded(2);
            };
            TXMLDoctoRelacionado *x = p->Get_DoctoRelacionado()->Add();
            x->Set_IdDocumento(k(2));
            x->Set_Serie(k(30));
            x->Set_Folio(k(31));
            x->Set_MonedaDR(k(4));
            x->Set_EquivalenciaDR(monedaP == k(4) ? QStringLiteral("1") : k(5));
            x->Set_NumParcialidad(enteroDe(k(7)));
            det->setCell(7, d, QString::number(x->Get_NumParcialidad()));
            x->Set_ImpSaldoAnt(dos(importeDe(k(9))));
            x->Set_ImpPagado(dos(pagado));
            x->Set_ImpSaldoInsoluto(dos(importeDe(k(11))));
            x->Set_ObjetoImpDR(EsClienteExtranjero ? QStringLiteral("01") : QStringLiteral("02"));
            if (EsClienteExtranjero) continue;
            TXMLImpuestosDR *imp = x->Get_ImpuestosDR();
            // Each tax's rows add up to the document's proportional amount:
            // the last row takes what the others left.
            const auto filas = [&](const std::vector<GrupoImpuesto> &gs, Currency proporcional, const char *mensaje,
                                   const std::function<void(const GrupoImpuesto &, Currency, Currency)> &escribe) {
                if (proporcional > Currency() && gs.empty()) error(mensaje);
                Currency resto = proporcional;
                for (std::size_t i = 0; i < gs.size(); ++i) {
                    const Currency base = parte(gs[i].base), importe = parte(gs[i].importe);
                    const Currency valor = i + 1 == gs.size() && !gs[i].importe.isZero() ? resto : importe;
                    escribe(gs[i], base, valor);
                    resto -= importe;
                }
            };
            const auto retencion = [imp](const char *impuesto) {
                return [imp, impuesto](const GrupoImpuesto &gr, Currency base, Currency importe) {
                    TXMLRetencionDR *rt = imp->Get_RetencionesDR()->Add();
                    rt->Set_BaseDR(dos(base));
                    rt->Set_ImpuestoDR(QString::fromLatin1(impuesto));
                    rt->Set_TipoFactorDR(QStringLiteral("Tasa"));
                    rt->Set_TasaOCuotaDR(seis(fraccion(gr.porcentaje)));
                    rt->Set_ImporteDR(general(importe));
                };
            };
            if (idFac >= 1) {
                filas(retencionesIVA(idFac), parte(importeDe(k(33))), kErrRetIVA, retencion("002"));
                filas(retencionesISR(idFac), parte(importeDe(k(35))), kErrRetISR, retencion("001"));
                filas(trasladosIVA(idFac), parte(importeDe(k(16))), kErrIVA,
                      [imp](const GrupoImpuesto &gr, Currency base, Currency importe) {
                          TXMLTrasladoDR *t = imp->Get_TrasladosDR()->Add();
                          t->Set_BaseDR(dos(base));
                          t->Set_ImpuestoDR(QStringLiteral("002"));
                          if (!exento(gr)) {
                              t->Set_TipoFactorDR(QStringLiteral("Tasa"));
                              t->Set_TasaOCuotaDR(seis(fraccion(gr.porcentaje)));
                              t->Set_ImporteDR(general(importe));
                          } else {
                              t->Set_TipoFactorDR(QStringLiteral("Exento"));
                          }
                      });
            }
            if (importeDe(k(44)) > Currency()) {
                const std::vector<GrupoImpuesto> ieps = trasladosIEPS(idFac);
                if (ieps.empty()) error(kErrIEPS);
                for (const GrupoImpuesto &gr : ieps) {
                    TXMLTrasladoDR *t = imp->Get_TrasladosDR()->Add();
                    t->Set_BaseDR(dos(parte(gr.base)));
                    t->Set_ImpuestoDR(QStringLiteral("003"));
                    t->Set_TipoFactorDR(QStringLiteral("Tasa"));
                    t->Set_TasaOCuotaDR(seis(Rate::fromCurrency(gr.porcentaje)));
                    t->Set_ImporteDR(dos(parte(gr.importe)));
                }
            }
        }

        // The payment's own taxes, from its line.
        TXMLImpuestosP *ip = p->Get_ImpuestosP();
        const auto v = [&c](int col) { return importeDe(c(col)); };
        const auto retencionP = [ip](const char *impuesto, Currency x) {
            TXMLRetencionP *rp = ip->Get_RetencionesP()->Add();
            rp->Set_ImpuestoP(QString::fromLatin1(impuesto));
            rp->Set_ImporteP(dos(x));
        };
        const auto trasladoP = [ip](Currency base, const QString &tasa, const Currency *importe) {
            TXMLTrasladoP *tp = ip->Get_TrasladosP()->Add();
            tp->Set_BaseP(dos(base));
            tp->Set_ImpuestoP(QStringLiteral("002"));
            if (importe) {
                tp->Set_TipoFactorP(QStringLiteral("Tasa"));
                tp->Set_TasaOCuotaP(tasa);
                tp->Set_ImporteP(dos(*importe));
            } else {
                tp->Set_TipoFactorP(QStringLiteral("Exento"));
            }
        };
        if (v(24) > Currency()) retencionP("001", v(24));
        if (v(23) > Currency()) retencionP("002", v(23));
        const Currency iva8 = v(29), iva16 = v(27), iva0 = v(31);
        if (iva8 > Currency()) trasladoP(v(28), QStringLiteral("0.080000"), &iva8);
        if (iva16 > Currency()) trasladoP(v(26), QStringLiteral("0.160000"), &iva16);
        if (v(30) > Currency()) trasladoP(v(30), QStringLiteral("0.000000"), &iva0);
        if (v(32) > Currency()) trasladoP(v(32), QString(), nullptr);
    }
}

// ------------------------------------------------------------ the comprobante

namespace {
// The complement element repeats the declaration of its prefix, which the
// comprobante root already carries: the provider wants it on the root only.
void quitaDeclaracionComplemento(const QString &ruta, bool v40) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    QString texto = QString::fromUtf8(f.readAll());
    f.close();
    const QString prefijo = v40 ? QStringLiteral("pago20") : QStringLiteral("pago10");
    const QString espacio =
        QString::fromLatin1(v40 ? ComplementoPagos_Intf2::kNamespacePagos20 : ComplementoPagos_Intf::kNamespacePagos10);
    const QString elemento = prefijo + QStringLiteral(":Pagos ");
    const qsizetype antes = texto.size();
    for (const QChar comilla : {QLatin1Char('"'), QLatin1Char('\'')})
        texto.replace(elemento + QStringLiteral("xmlns:") + prefijo + QLatin1Char('=') + comilla + espacio + comilla +
                          QLatin1Char(' '),
                      elemento);
    if (texto.size() == antes) return;
    QSaveFile s(ruta);
    if (s.open(QIODevice::WriteOnly) && s.write(texto.toUtf8()) >= 0) s.commit();
}
}  // namespace

void TfrmAltaFacPagosV33::AgregaBOMUTF8(const QString &ruta) {
    AgregarBOMUTF8(ruta);
}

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

qv::sales::DocumentoVenta TfrmAltaFacPagosV33::DocumentoDeRecibo(bool v40) const {
    const qv::sales::ClavesPago claves{ClaveProdServPago, ClaveUnidadPago, CveMonedaComprobante};
    auto *u = ui.get();
    const auto en = [](QComboBox *combo, const qv::ui::Lista &lista) {
        const int i = combo->currentIndex();
        return i >= 0 ? lista.item(i) : QString();
    };
    qv::sales::DocumentoVenta d;
    d.version = v40 ? QStringLiteral("4.0") : QStringLiteral("3.3");
    d.serie = Serie;
    d.folio = NumFactura;
    d.fecha = u->dtpFecha->dateTime();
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

bool TfrmAltaFacPagosV33::DocumentoDeComprobante(bool v40, qv::sales::DocumentoVenta &d) {
    if (IDFactura <= 0) {
        d = DocumentoDeRecibo(v40);
        return true;
    }
    QString error;
    std::optional<qv::sales::DocumentoVenta> guardado = qv::sales::leeReciboGuardado(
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
    if (HuboError) return false;
    // A receipt the provider stamped already is never sent again: a second
    // stamp would give the same payment two folios fiscales.
    if (timbrar && !ModoRecreacion && YaTimbrado()) return true;
    // The comprobante by the builder every sales document uses, from what
    // the save stored.
    qv::sales::DocumentoVenta recibo;
    if (!DocumentoDeComprobante(v40, recibo)) {
        HuboError = true;
        return false;
    }
    qv::sales::CFDIVenta documento = qv::sales::cfdiVenta(recibo, v40);
    SerieFolio = documento.serieFolio;
    if (!documento) {
        MensajeValidacion += documento.error;
        HuboError = true;
        return false;
    }
    TCFD *cfd = documento.cfd.get();

    TimbradoCFDI::Opciones o = OpcionesTimbrado(v40);
    if (!timbrar) o.sufijoSinTimbrar = TimbradoCFDI::kSufijoVistaPrevia;
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    const auto termina = [&](bool ok) {
        CadenaOriginal = road.CadenaOriginal;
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
            monedaPago(TipoMoneda, CveMoneda, TipoCambio, true, monedaP, tipoCambioP);
            if (!varios) {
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
            if (!validacion.Valida(ComplementoPagos_Obj2::ComplementoPagos2().XMLDoc.XML())) {
                MensajeValidacion += validacion.Mensaje() + QLatin1Char(' ');
                HuboError = true;
            }
        } else {
            varios ? GeneraPagos10Multiples() : GeneraPagos10();
        }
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
    quitaDeclaracionComplemento(road.ArchivoXMLSinTimbrar, v40);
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
    TomarTimbre(road);
    // Stamped but not recorded: kept for the next Guardar, never sent again.
    if (road.SinRegistrar.hay()) {
        TimbrePendiente = road.SinRegistrar;
        return termina(false);
    }
    road.LeerTimbre(*cfd);
    TomarTimbre(road);
    // Stamped: what could not be written is told, the stamp stands.
    const bool ok = termina(true);
    if (!road.MensajeError.isEmpty()) MensajeValidacion += road.MensajeError;
    return ok;
}

/*
 * Turns captured amounts or a CFDI into the figures of a petty-cash receipt and checks them before
 * they are saved. CalculaRecibo works out a result from the capture, AplicaCalculo copies it into
 * the record, and RevisaRecibo judges that record on its own. RevisaFilasCaja goes over the whole
 * list again and SumaCaja totals it. LeeReciboCFDI is the other way in, filling a ReciboCFDI from
 * an invoice file. The arithmetic common to expenses is left to CalculoGasto, and database access
 * goes through the global func.
 */
#include "payments/cajachica/ReciboCaja.h"

#include "data/Tfunc.h"
#include "platform/db/Numbering.h"

using namespace qv::documents;

using qv::Currency;

namespace qv::cajachica {

namespace {

Currency centavosCaja(Currency c) {
    return c.rounded(2);
}

Currency sinNegativoCaja(Currency c) {
    return c < Currency() ? Currency() : c;
}

QString filaTexto(int n) {
    return QStringLiteral("Fila = ") + QString::number(n);
}

// The receipt number of a CFDI: the folio's digits in order (a folio such as
// "A-00123" is receipt 123), at most ten of them.
int numeroDeFolioCaja(const QString &folio) {
    QString digitos;
    for (const QChar c : folio.trimmed())
        if (c >= u'0' && c <= u'9' && digitos.size() < 10) digitos += c;
    // Ten digits can exceed an int: "9999999999" fails to convert and gives 0, as does a folio
    // without digits.
    bool ok = false;
    const int n = digitos.toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Accepts the word with or without its accent, but neither trims nor ignores case. Any other text,
// the empty one included, counts as no IVA, so callers that must tell "not chosen" from "No" test
// for empty first.
bool ConIVA(const QString &tieneIVA) {
    return tieneIVA == u"Sí" || tieneIVA == u"Si";
}

bool EsNoDeducible(const QString &nombre) {
    return nombre.trimmed().toUpper() == u"GASTOS NO DEDUCIBLES";
}

// Takes one of three routes, in this order: freight, IEPS split by the database, or the general
// calculation. Freight returns first, so a freight receipt never reaches the IEPS split even when
// tieneIEPS is set. The withholding rates are looked up before the routes part, because all of
// them report these in the result.
ResultadoRecibo CalculaRecibo(const CapturaRecibo &c) {
    ResultadoRecibo r;
    r.retenciones = CalculoGasto::Retenciones(c.tipoPersonaEmpresa, c.tipoPersonaRFC, c.nomFijo);
    // The rate of "Sí"; without a rate item the receipt counts as 0 %.
    if (ConIVA(c.tieneIVA)) {
        if (c.hayPorcIVA)
            r.porcIVA = c.porcIVA;
        else
            r.aviso = QStringLiteral("Debe seleccionar el porcentaje de IVA");
    }
    EntradaGasto e;
    e.Subtotal = c.subtotal;
    e.IVA = c.iva;
    e.RetIVA = c.retIVA;
    e.RetISR = c.retISR;
    e.IEPS = c.ieps;
    e.Total = c.total;
    e.RetIVAVacio = c.retIVAVacio;
    e.TotalVacio = c.totalVacio;
    e.PorcIVA = r.porcIVA;
    e.Retenciones = r.retenciones;
    e.ParteExenta = c.parteExenta;
    if (c.flete) {
        // Freight always bears 16 % and has 4 % of IVA withheld.
        e.Flete = true;
        // Calcula receives the rate captured in e.PorcIVA together with the Flete flag; the fixed
        // rates are put into the result only afterwards.
        r.importes = CalculoGasto::Calcula(e);
        r.porcIVA = Currency(16);
        r.calculado = true;
        r.retenciones.PorcIVA = 4;
        return r;
    }
    // With neither typed amounts nor a total there is nothing to split, and the receipt falls
    // through to the general calculation.
    if (c.tieneIEPS && (c.tecleados || !c.totalVacio)) {
        // The database splits a total that carries IEPS; the IVA is the typed one.
        ImportesGasto s;
        Currency porcIEPS;
        QString error;
        CalculoGasto::DesglosaIEPS(c.idCuenta, r.porcIVA, c.iva, c.total, s, porcIEPS, error);
        s.Calculado = true;
        s.IVA = c.iva;
        s.SubtotalMasIVA = sinNegativoCaja(centavosCaja(s.Subtotal + s.IVA));
        // Typed amounts are kept and the total follows from them. Otherwise the total is the fixed
        // figure and IVA absorbs the difference: a total of 116.00 split into subtotal 90.00 and
        // IEPS 10.00, with IVA captured as 15.99 and nothing withheld, ends with IVA 16.00. This
        // makes the parts add up exactly, as the later checks demand.
        if (c.tecleados) {
            s.Total = sinNegativoCaja(centavosCaja(s.SubtotalMasIVA + s.IEPS - s.RetIVA - s.RetISR));
        } else {
            s.Total = c.total;
            if (s.Total != s.Subtotal + s.IVA + s.IEPS - s.RetIVA - s.RetISR)
                s.IVA = s.Total - s.Subtotal - s.IEPS + s.RetIVA + s.RetISR;
        }
        s.PorcIVA = r.porcIVA;
        r.importes = s;
        r.porcIEPS = porcIEPS;
        r.calculado = true;
        return r;
    }
    e.Tecleados = c.tecleados;
    r.importes = CalculoGasto::Calcula(e);
    // Unlike the two routes above, this one can end without a calculation, so the flag comes from
    // Calcula.
    r.calculado = r.importes.Calculado;
    return r;
}

// Copies the figures without looking at s.calculado, so that decision belongs to the caller.
// Freight is judged by the record's own flag, which has to agree with the capture the result came
// from. For other receipts fletes and otros keep their previous values.
void AplicaCalculo(ReciboCaja &r, const ResultadoRecibo &s) {
    r.porcIVA = s.porcIVA;
    r.subtotal = s.importes.Subtotal;
    r.iva = s.importes.IVA;
    r.retIVA = s.importes.RetIVA;
    r.retISR = s.importes.RetISR;
    r.ieps = r.flete ? Currency() : s.importes.IEPS;
    r.total = s.importes.Total;
    r.porcIEPS = s.porcIEPS;
    r.tieneRetencion = s.retenciones.Tiene;
    r.porcRetIVA = s.retenciones.PorcIVA;
    r.porcRetISR = s.retenciones.PorcISR;
    if (r.flete) {
        r.fletes = s.importes.Fletes;
        r.otros = s.importes.Otros;
    }
}

QString RevisaRecibo(const ReciboCaja &r, const ContextoRevision &c) {
    QString m;
    const QString uuid = r.uuid.trimmed();
    // A blank UUID and "0" both mean a receipt without a fiscal folio, and skip the format and
    // duplicate checks.
    if (!uuid.isEmpty() && uuid != u"0") {
        if (!esUUIDSAT(uuid))
            m += QStringLiteral(
                "El folio UUID no tiene la forma de un folio fiscal del SAT (8-4-4-4-12 caracteres "
                "hexadecimales), favor de corregir. ");
        if (c.uuidRegistrado) m += QStringLiteral("Ya se encuenta registrado el documento con ese UUID. ");
        if (c.enGrid.contains(uuid.toUpper(), Qt::CaseInsensitive))
            m += QStringLiteral("Ya se encuenta capturado un documento con ese UUID. ");
    }
    if (r.total <= Currency()) m += QStringLiteral("Capture correctamente el total de la factura. ");
    // Non-deductible expenses may go without a number. This test reads the group name from the
    // context, while the RFC and IVA account tests further down read the record's nomFijo.
    if (c.numero < 1 && !EsNoDeducible(c.nomGrupo)) m += QStringLiteral("Capture el número de factura. ");
    if (r.idCuenta <= 0) m += QStringLiteral("Seleccione correctamente el tipo de gasto. ");
    if (r.tieneIEPS && r.ieps > Currency() && !c.hayCuentaIEPS)
        m += QStringLiteral("No se encuentra la cuenta para la Gasolina Exenta. ");
    if (r.tieneIVA.isEmpty())
        m += QStringLiteral("Seleccione si tiene iva. ");
    else if (!ConIVA(r.tieneIVA)) {
        if (!r.iva.isZero()) m += QStringLiteral("Debe estar en 0(cero) el total de IVA. ");
    } else {
        if (r.porcIVA.isZero()) m += QStringLiteral("Seleccione el porcentaje de IVA. ");
        if (r.iva <= Currency()) m += QStringLiteral("El total de IVA no deber ser 0(cero). ");
    }
    if (!EsNoDeducible(r.nomFijo)) {
        // Only a receipt with no IVA and with a withholding that applies may lack the RFC. The IVA
        // subaccount below is demanded even when the receipt bears no IVA.
        if ((r.iva > Currency() || !r.tieneRetencion) && r.idRFC <= 0)
            m += QStringLiteral("No está seleccionado correctamente el RFC. ");
        if (r.idCuentaIVA <= 0) m += QStringLiteral("No está seleccionado correctamente la subcuenta de IVA. ");
    }
    // Compared to the cent with no tolerance: 100.00 + 16.00 of IVA - 10.00 of ISR - 10.67 of IVA
    // withheld must give exactly 95.33.
    if (r.total != r.subtotal + r.iva + r.ieps - r.retISR - r.retIVA)
        m += QStringLiteral("Las operaciones no concuerdan. ");
    return m;
}

// Adds up every receipt, those already stored included. subtotalAntRet is subtotal plus IVA before
// withholdings, without IEPS, and is never below zero.
TotalesCaja SumaCaja(const QVector<ReciboCaja> &recibos) {
    TotalesCaja t;
    for (const ReciboCaja &r : recibos) {
        t.subtotal += r.subtotal;
        t.iva += r.iva;
        t.retIVA += r.retIVA;
        t.retISR += r.retISR;
        t.ieps += r.ieps;
        t.total += r.total;
    }
    t.subtotalAntRet = sinNegativoCaja(centavosCaja(t.subtotal + t.iva));
    return t;
}

// Returns one message per failed check, in row order, with rows counted from 1. A null textoFila
// selects the default row wording.
QStringList RevisaFilasCaja(const QVector<ReciboCaja> &recibos, QString (*textoFila)(int)) {
    QStringList m;
    for (int i = 0; i < recibos.size(); ++i) {
        const ReciboCaja &r = recibos[i];
        // Stored receipts and rows without a positive total are passed over, so a blank last row
        // raises nothing.
        if (r.guardado() || r.total <= Currency()) continue;
        const QString fila = textoFila ? textoFila(i + 1) : filaTexto(i + 1);
        if (r.idCuenta <= 0) m << QStringLiteral("No esta seleccionado correctamente el tipo de gasto: ") + fila;
        if (r.tieneIVA.isEmpty()) {
            m << QStringLiteral("Determine si tiene iva o no: ") + fila;
        } else if (!ConIVA(r.tieneIVA)) {
            if (r.iva > Currency())
                m << QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene: ") + fila;
        } else {
            if (r.porcIVA.isZero()) m << QStringLiteral("Determine el porcentaje de IVA: ") + fila;
            if (r.rfc.trimmed().isEmpty() || r.idRFC <= 0)
                m << QStringLiteral("Seleccione el rfc correctamente: ") + fila;
            if (r.iva <= Currency())
                m << QStringLiteral("El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: ") + fila;
        }
        if (!EsNoDeducible(r.nomFijo) && r.idCuentaIVA <= 0)
            m << QStringLiteral("Seleccione correctamente el porcentaje de IVA: ") + fila;
        // Rebuilds the taxable base from the IVA and allows a difference of 1 for rounding. IVA of
        // 16.00 at 16 % gives a base of 100.00: a subtotal of 101.00 passes and 101.01 does not. A
        // zero rate takes a base of 0, which avoids dividing by zero.
        if (r.iva > Currency() && r.total > Currency()) {
            const Currency base =
                r.porcIVA > Currency() ? centavosCaja(r.iva / (r.porcIVA / Currency(100))) : Currency();
            const Currency d = r.subtotal - base;
            if (d.abs() > Currency(1)) {
                if (d < Currency())
                    m << QStringLiteral(
                             "El subtotal es menor a la base del IVA capturado, modifique las cantidades. ") +
                             fila;
                // A subtotal above the base is normal when part of it bears no IVA, as with IEPS,
                // an exempt part or freight, so those are let through. A subtotal below the base
                // is reported for all of them.
                if (!r.tieneIEPS && !r.parteExenta && !r.flete)
                    m << QStringLiteral(
                             "El subtotal no corresponde a la base del IVA capturado, modifique las cantidades. ") +
                             fila;
            }
        }
        if (r.total != r.subtotal + r.iva + r.ieps - r.retISR - r.retIVA)
            m << QStringLiteral("Las operaciones no concuerdan. ") + fila;
    }
    return m;
}

QStringList RevisaRetencionesCaja(const ReciboCaja &r, int fila, const QString &tipoPersonaEmpresa) {
    return CalculoGasto::RevisaRetenciones(tipoPersonaEmpresa, r.tipoPersona, r.nomFijo, r.retIVA, r.retISR, fila,
                                           QStringLiteral("Arrendamiento de local"));
}

// One counter numbers the receipts of documents without folio, over all the
// stored receipts.
int NumeroReciboMostrado() {
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("caja chica detalles"),
                                        QStringLiteral("numfacturacaja")));
}

// Must name the same table and column as NumeroReciboMostrado, since the number passed in came
// from that counter.
int NumeroReciboTomado(int mostrado) {
    return int(qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("caja chica detalles"),
                                           QStringLiteral("numfacturacaja"), {}, mostrado));
}

// Returns false with the reason in mensaje on the first refusal, leaving r untouched; on success
// mensaje is cleared.
bool LeeReciboCFDI(const QString &archivo, const QString &rfcEmpresa, ReciboCFDI &r, QString &mensaje) {
    GastoCFDI g;
    // A receipt issued today is a 4.0; its nodes are those of a 3.3.
    if (LectorGastoCFDI::Leer(archivo, QString(), g, &mensaje, LectorGastoCFDI::Vigentes) != LectorGastoCFDI::Leido)
        return false;
    // An invoice the company issued to a customer is refused here, as its receiver is someone
    // else. The issuer test further down is left with those where the company is both parties.
    if (g.RFCReceptor.trimmed() != rfcEmpresa.trimmed()) {
        mensaje = QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomReceptor +
                  QStringLiteral(". Seleccione otro documento. ");
        return false;
    }
    if (!g.UUID.trimmed().isEmpty() && func->IDCajaChicaPorUUID(g.UUID.trimmed()) > 0) {
        mensaje = QStringLiteral("Ya se encuenta registrado el documento con ese UUID");
        return false;
    }
    if (g.RFCEmisor.trimmed() == rfcEmpresa.trimmed()) {
        mensaje = QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + rfcEmpresa.trimmed() +
                  QStringLiteral(". Seleccione otro documento. ");
        return false;
    }
    ReciboCFDI c;
    c.serie = g.Serie;
    // Records whether the number comes from the counter or from the folio, so that a counter
    // number can be told apart later.
    c.numeroPropuesto = g.Folio.trimmed().isEmpty();
    c.numero = c.numeroPropuesto ? NumeroReciboMostrado() : numeroDeFolioCaja(g.Folio);
    c.uuid = g.UUID.trimmed();
    c.rfcEmisor = g.RFCEmisor.trimmed();
    c.subtotal = g.Subtotal;
    c.total = g.Total;
    c.retIVA = g.IVARetenido;
    c.retISR = g.ISRRetenido;
    // With a subtotal of 1000.00 and 80.00 of IVA at 16 %, the taxed base is 500.00 and the other
    // 500.00 goes to ieps. Without IVA at 16 %, the whole subtotal goes there.
    c.iva = g.IVA0 + g.IVA10 + g.IVA16;
    // The receipt holds a single rate, so on an invoice with several the highest one present is
    // taken, although iva adds up all of them.
    c.porcIVA = g.IVA16 > Currency() ? Currency(16) : g.IVA10 > Currency() ? Currency(10) : Currency();
    // What does not bear the 16 % goes to the IEPS edit.
    c.ieps = g.IVA16 > Currency() ? c.subtotal - centavosCaja(g.IVA16 / Currency::fromString(QStringLiteral("0.16")))
                                  : c.subtotal;
    c.tieneIVA = c.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
    r = c;
    mensaje.clear();
    return true;
}

}  // namespace qv::cajachica

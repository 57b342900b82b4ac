/*
 * Works out, checks and records the freight rows of a payment. CalculaFlete fills in a row's
 * retention, remainder and total, and RevisaFilaFlete and ValidaFletes test that those figures
 * agree. ContabilizarFletes then adds up the rows, creates one expense record for them, and writes
 * for each row with a positive total a payment line, ledger movements and receipts. The rule that
 * holds it together is total = freight + IVA - retained IVA + others, on which the balance of the
 * movements rests.
 */
#include "payments/Fletes.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/Proporcion.h"

#include <algorithm>

using qv::Currency;

namespace qv::payments {

namespace {
// Accepts the word with or without its accent, but not in another letter case. A blank also gives
// false, so callers that must tell "No" from "not answered" test for blank separately.
bool conIVAFlete(const QString &t) {
    const QString s = t.trimmed();
    return s == u"Sí" || s == u"Si";
}
QString numeroFila(int n) {
    return QString::number(n) + QStringLiteral(". ");
}
}  // namespace

// Changes the row in place. The rate is kept as a percentage, so 4 means 4 %, and CalculaFlete
// divides by 100 accordingly.
void AsignaRetencionesFlete(FilaFlete &f, const QString &tipoPersonaEmpresa) {
    const RetencionesGasto r = CalculoGasto::Retenciones(tipoPersonaEmpresa, f.tipoPersona, f.nomFijo);
    f.tieneRetencion = r.Tiene;
    f.porcRetIVA = r.PorcIVA;
}

// Works on its own copy of the row and returns it, so the caller's row changes only if the result
// is assigned back.
FilaFlete CalculaFlete(FilaFlete f, Currency importeCheque, const QString &tipoPersonaEmpresa) {
    AsignaRetencionesFlete(f, tipoPersonaEmpresa);
    // With a payment of 1,500.00, freight of 1,000.00, IVA of 160.00 and a typed retention of
    // 40.00, the rest is 1,500.00 - 1,120.00 = 380.00, and the total below comes back to 1,500.00.
    f.otros = importeCheque - (f.flete + f.iva - f.retIVA);
    if (!f.modificaSubtotal) {
        // The rate passes through text with four decimals to become an exact decimal, which keeps
        // binary rounding of the double out of the amount. At 4 %, freight of 1,000.00 retains
        // 40.00; a negative result becomes zero.
        const Currency porc = Currency::fromString(QString::number(f.porcRetIVA, 'f', 4));
        f.retIVA = std::max(Currency(), qv::parteProporcional(f.flete, porc, Currency(100)));
    }
    f.total = f.flete + f.iva - f.retIVA + f.otros;
    return f;
}

// Gathers all the objections to the row in one string, whereas ValidaFletes keeps one per row and
// stops at the first faulty row.
QString RevisaFilaFlete(const FilaFlete &f) {
    QString m;
    if (f.gasto.trimmed().isEmpty() || f.idCuenta <= 0) m += QStringLiteral("Seleccione el gasto. ");
    if (f.tieneIVA.trimmed().isEmpty()) m += QStringLiteral("Determine si tiene iva o no");
    const bool conIVA = conIVAFlete(f.tieneIVA);
    if (!f.tieneIVA.trimmed().isEmpty() && !conIVA && f.iva > Currency())
        m += QStringLiteral("Debe estar en 0(cero) el total de IVA. ");
    if (conIVA && f.porcIVA.trimmed().isEmpty()) m += QStringLiteral("Seleccione el porcentaje de IVA. ");
    if (conIVA && f.iva <= Currency()) m += QStringLiteral("El total de IVA no deber ser 0(cero). ");
    // The RFC is required unless the account is for non-deductible expenses, the person type is
    // "Ninguna" or the row is exempt.
    if (f.nomFijo.trimmed().toUpper() != u"GASTOS NO DEDUCIBLES" && f.tipoPersona.trimmed() != u"Ninguna" &&
        !f.exenta && f.idRFC <= 0)
        m += QStringLiteral("Seleccione el RFC");
    if (f.total != f.flete + f.iva - f.retIVA + f.otros) m += QStringLiteral("Las operaciones no concuerdan. ");
    return m;
}

// Only p.Errores is touched on a refusal; p.HayError is left as it was, so the caller has to look
// at the result.
bool ValidaFletes(Pago &p, const QVector<FilaFlete> &filas) {
    for (int i = 0; i < filas.size(); ++i) {
        const FilaFlete &f = filas[i];
        // Rows without a positive total are not recorded later, so they are not checked. They
        // still count in the numbering, which keeps `n` equal to the row's position.
        if (f.total <= Currency()) continue;
        const int n = i + 1;
        QString m;
        if (f.gasto.trimmed().isEmpty() || f.idCuenta <= 0) {
            m = QStringLiteral("No esta seleccionado correctamente el tipo de flete: ") + numeroFila(n);
        } else {
            // The fixed name is read again from the account's id instead of taken from the row.
            // Three kinds of account are turned away here because they belong to other types of
            // operation.
            const QString fijo = func->NomCuentaFijoPorID(f.idCuenta).trimmed().toUpper();
            const QString base = QStringLiteral("Debe registrar esta cuenta en el tipo de operación: ");
            if (fijo == u"DEUDORES EMPLEADOS")
                m = base + QStringLiteral("Préstamos a Empleados. ");
            else if (fijo == u"DEUDORES VARIOS")
                m = base + QStringLiteral("Préstamos a Otros. ");
            else if (fijo == u"ACREEDORES DIVERSOS")
                m = base + QStringLiteral("Pago a terceros. ");
            else if (f.tieneIVA.trimmed().isEmpty())
                m = QStringLiteral("Determine si tiene iva o no: ") + numeroFila(n);
            else if (!conIVAFlete(f.tieneIVA)) {
                if (f.iva > Currency())
                    m = QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene: ") +
                        numeroFila(n);
            } else if (f.porcIVA.trimmed().isEmpty())
                m = QStringLiteral("Determine el porcentaje de IVA: ") + numeroFila(n);
            else if (f.rfc.trimmed().isEmpty() || f.idRFC <= 0)
                m = QStringLiteral("Seleccione el rfc correctamente: ") + numeroFila(n);
            else if (f.iva <= Currency())
                m = QStringLiteral("El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: ") +
                    numeroFila(n);
        }
        // Reached only when nothing else was found. The comparison is exact, so a difference of
        // one cent is enough to refuse the row.
        if (m.isEmpty() && f.total != f.flete + f.iva - f.retIVA + f.otros)
            m = QStringLiteral("Algunas operaciones no concuerdan: ") + numeroFila(n);
        if (!m.isEmpty()) {
            p.Errores += m;
            return false;
        }
    }
    return true;
}

// Adds all the rows, including those that ValidaFletes and ContabilizarFletes pass over for
// lacking a positive total.
Currency TotalFletes(const QVector<FilaFlete> &filas) {
    Currency t;
    for (const FilaFlete &f : filas) t += f.total;
    return t;
}

namespace {

// The ledger lines and receipts of one row ("Fletes" case); failures go into
// p.Errores with the database's text first.
bool casoFletes(Pago &p, const FilaFlete &f, int idGasto, int idSubCtaIVA, int idSubCtaOtros) {
    const QString doc = QStringLiteral("Gastos D");
    const QString desc = f.gasto.trimmed();
    const auto falla = [&p](const QString &texto) {
        p.Agrega(func->MensajeError + QStringLiteral(". ") + texto);
        return false;
    };
    if (f.idCuenta <= 0) {
        p.Agrega(QStringLiteral("No está seleccionado correctamente la cuenta de flete. "));
        return false;
    }
    // Set before the first movement because the calls to p.Asienta below are given no RFC of their
    // own.
    p.IDRFC = f.idRFC;
    // Gives true when the movement gets an id; otherwise `falla` reports the text and supplies the
    // false.
    const auto mueve = [&](const QString &tipo, int cuenta, Currency importe, Currency porcIVA, const QString &texto) {
        return p.Asienta(tipo, cuenta, importe, 0, doc, desc, porcIVA, false) > 0 || falla(texto);
    };
    // @choice: each row carries its own IVA rate and its own retention (the
    // grid keeps both per row), not those of the row last recomputed.
    const Currency porcIVA = Currency::fromString(f.porcIVA.trimmed());
    // Charges for freight, IVA and others, less the credit for the retention, must equal the row's
    // total: 1,000.00 + 160.00 + 380.00 - 40.00 = 1,500.00. Each part is written only when
    // positive.
    if (f.flete > Currency() && !mueve(QStringLiteral("Cargo"), f.idCuenta, f.flete, porcIVA,
                                       QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de flete. ")))
        return false;
    if (f.iva > Currency() &&
        !mueve(QStringLiteral("Cargo"), idSubCtaIVA, f.iva, Currency(),
               QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de IVA Gasto. ")))
        return false;
    if (f.otros > Currency() &&
        !mueve(QStringLiteral("Cargo"), idSubCtaOtros, f.otros, Currency(),
               QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Otros de Fletes. ")))
        return false;
    // Stays at 0 when nothing is retained, and the freight receipt then carries that 0 as its
    // retention account.
    int idRetIVA = 0;
    if (f.retIVA > Currency()) {
        idRetIVA = p.SubCuenta(p.Cuentas.IDCtaImpuestosPorPagar,
                               CalculoGasto::CuentaRetencionIVA(f.porcRetIVA, func->NomCuentaFijoPorID(f.idCuenta)));
        if (idRetIVA <= 0) {
            p.Agrega(QStringLiteral("No se encontró la cuenta de Retención del IVA. "));
            return false;
        }
        if (!mueve(QStringLiteral("Abono"), idRetIVA, f.retIVA, Currency(),
                   QStringLiteral("Error al guardar el abono a la Rentención del IVA. ")))
            return false;
    }
    // Takes the receipt by value and fills in what the row's receipts share: the expense record,
    // description, RFC and uuid. When p.Escribe() gives false the receipt is refused just as if
    // the insertion had failed.
    const auto comprobante = [&](Tfunc::ComprobanteGasto g) {
        g.idDocumento = idGasto;
        g.descripcion = desc;
        g.idRFC = f.idRFC;
        g.uuid = f.uuid.trimmed();
        func->MensajeError.clear();
        if (p.Escribe() && func->AltaGastosDetalle(g) >= 1) return true;
        p.Agrega(func->MensajeError + QStringLiteral(". "));
        return false;
    };
    if (f.flete > Currency()) {
        Tfunc::ComprobanteGasto g;
        g.importe = g.subtotal = g.subtotalAntRet = f.flete;
        // Only the freight receipt bears the retention: its subtotal stays at 1,000.00 and its
        // total falls to 960.00.
        g.total = f.flete - f.retIVA;
        g.retIVA = f.retIVA;
        g.porcentajeRetIVA = Currency::fromString(QString::number(f.porcRetIVA, 'f', 4));
        g.tieneRetenciones = f.tieneRetencion;
        g.idCuentaContable = f.idCuenta;
        g.idCuentaRetIVA = idRetIVA;
        if (!comprobante(g)) return false;
    }
    // IVA and others get receipts of their own on their own accounts, without retention. In the
    // example the three totals, 960.00 + 160.00 + 380.00, add up to the row's 1,500.00.
    for (const auto &[importe, cuenta] : {std::pair{f.iva, idSubCtaIVA}, std::pair{f.otros, idSubCtaOtros}}) {
        if (importe <= Currency()) continue;
        Tfunc::ComprobanteGasto g;
        g.importe = g.subtotal = g.subtotalAntRet = g.total = importe;
        g.idCuentaContable = cuenta;
        if (!comprobante(g)) return false;
    }
    return true;
}

}  // namespace

// Needs a saved cheque; without one it raises p.HayError and adds no message. The rows are
// expected to have passed ValidaFletes, since the sums are not compared again here.
void ContabilizarFletes(Pago &p, const QVector<FilaFlete> &filas) {
    p.TipoOperacion = QStringLiteral("Fletes");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    // The first row's main account serves for the whole payment, so the rows must share it. An
    // empty list gives 0 and is refused just below.
    const QString fijoMayor = filas.isEmpty() ? QString() : filas.first().nomFijoMayor.trimmed();
    const int mayor = fijoMayor.isEmpty() ? 0 : func->IDCuentaPorNomFijo(fijoMayor);
    if (mayor <= 0)
        return p.Agrega(QStringLiteral(" No está seleccionada correctamente la cuenta de mayor de Fletes. "));
    Currency flete, iva, otros, retIVA, total;
    for (const FilaFlete &f : filas) {
        flete += f.flete;
        iva += f.iva;
        otros += f.otros;
        retIVA += f.retIVA;
        total += f.total;
    }
    if (fijoMayor.toUpper() == u"GASTOS S/COMPRAS AL EXTRANJERO" && otros > Currency())
        return p.Agrega(
            QStringLiteral(" No se debe enviar a la cuenta de otros, cuando las compras son al Extranjero. "));
    // Looked up once for all the rows; casoFletes uses each of them only for a row that has an
    // amount of that kind.
    const int idSubCtaIVA = p.SubCuenta(mayor, QStringLiteral("IVA"));
    const int idSubCtaOtros = p.SubCuenta(mayor, QStringLiteral("Envios Monterrey"));
    if (total <= Currency()) return;
    Tfunc::ImportesCaja im;
    // For the single row of the example: subtotal 1,380.00, plus IVA of 160.00 gives 1,540.00
    // before retention, and less 40.00 gives the total of 1,500.00.
    im.importe = im.subtotal = flete + otros;
    im.iva = iva;
    im.subtotalAntRet = flete + otros + iva;
    im.retIVA = retIVA;
    im.total = total;
    // The expense record comes before the rows because every receipt stores its id.
    const int idGasto = p.AltaGasto(im, QStringLiteral(". "));
    if (idGasto <= 0) return;
    for (const FilaFlete &f : filas) {
        if (f.total <= Currency()) continue;
        if (!p.AltaDetalle(p.Detalle(f.idCuenta, f.total, f.gasto.trimmed()), QStringLiteral(". "))) return;
        // p.HayError is read right after each row, so a failure keeps the following rows from
        // being written.
        ContabilizarCargosOperacion(p, [&] { return casoFletes(p, f, idGasto, idSubCtaIVA, idSubCtaOtros); });
        if (p.HayError) return;
    }
}

}  // namespace qv::payments

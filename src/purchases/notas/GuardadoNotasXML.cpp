/*
 * Takes pending credit-note rows, groups them by note and writes each note to the database in its
 * own transaction. guardaNotasXML drives the work: it checks a note's rows and reads their
 * invoices first, then hands the note to guardaNota, which writes the header, the lines, the
 * invoice registers and the ledger movements. Inside that transaction a failed step is thrown as a
 * Rechazo, which guardaNotasXML turns into the result's message before it stops. The id of the
 * month's entry lives in the result and is passed by reference, so the notes of one run share it.
 */
#include "purchases/notas/GuardadoNotasXML.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Transaction.h"
#include "platform/money/Rate.h"
#include "platform/money/TLetras.h"
#include "purchases/notas/NotaProveedorXML.h"
#include "purchases/notas/PolizaNotasProveedor.h"

#include <algorithm>

namespace qv::purchases {

namespace {

// Thrown to leave guardaNota from any depth: unwinding destroys the open Transaction before commit
// is reached, so the note's writes are undone.
struct Rechazo {
    QString texto;
};

// A result of zero or less counts as failure. The reason is taken from func->MensajeError at that
// moment, so call this right after the operation it checks, before another use of func.
void exigeAlta(int resultado, const QString &despues = {}) {
    if (resultado <= 0) throw Rechazo{func->MensajeError + despues};
}

// Blanks and case are ignored, so " pesos " matches. Whatever else arrives, an empty text
// included, is handled as dollars by the callers.
bool esPesos(const QString &tipoMoneda) {
    return tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
}

// The invoice as the split reads it.
struct FacturaAplicada {
    Currency subtotal, iva, total;
    Currency tipoCambio;
    QString tipoMoneda;
};

// An invoice that is not found, or that belongs to another company, comes back with its amounts at
// zero. The caller relies on that zero total to refuse the note.
FacturaAplicada leeFactura(int idFactura) {
    FacturaAplicada f;
    qv::db::Query &q = qry->FacturasporID;
    q.close();
    q.bind(QStringLiteral("pIDFactura"), idFactura);
    q.open();
    if (!q.eof() && q.field(QStringLiteral("idempresa")).asInteger() == dbmAdministrativo->IDEmpresa) {
        f.subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
        f.iva = q.field(QStringLiteral("iva")).asCurrency();
        f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
        f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate().toCurrency();
        f.tipoMoneda = q.field(QStringLiteral("tipomoneda")).asString().trimmed();
    }
    q.close();
    return f;
}

// One note's rows, all checked and read before its unit of work opens.
struct NotaXML {
    // The pointers refer to elements of the caller's vector, which must stay unchanged while the
    // notes are being saved. `cabeza` is the first row of the group.
    const FilaNotaXML *cabeza = nullptr;
    std::vector<const FilaNotaXML *> filas;
    // Parallel to `filas`: the invoice at index i is the one row i applies to, so both must grow
    // together.
    std::vector<FacturaAplicada> facturas;
};

QString totalEnLetra(const FilaNotaXML &f) {
    return TLetras::ImporteEnLetra(f.total, f.tipoMoneda, func->SimboloMoneda(f.tipoMoneda));
}

// One note in its own unit of work; gives the note's id.
int guardaNota(const PeriodoNotasXML &p, const NotaXML &n, int &idPoliza, QString &aviso) {
    // The first row speaks for the whole note: number, supplier, date, currency and totals come
    // from it. The other rows contribute only their own invoice, accounts and applied amount.
    const FilaNotaXML &c = *n.cabeza;
    qv::db::Transaction unidad(func->Conexion());
    // A note without folio takes its number here, under the counter's lock.
    const int numero = c.numeroPropuesto ? numeroNotaSinFolio(c.numero) : c.numero;
    // The notice is only filled in here; the caller adds it to the result once the note is saved.
    if (numero != c.numero)
        aviso = qv::db::Numbering::takenNotice(c.numero, numero, QStringLiteral("la nota ") + c.texto);
    // Runs only while the run has no entry yet. The id is written back through the reference, so
    // later notes skip this step.
    if (idPoliza <= 0) {
        // Last day of the month, by stepping to the next month and back one day: 2024 and 2 give 1
        // March 2024, then 29 February 2024.
        const QDate ultimo = QDate(p.ejercicio, p.mes, 1).addMonths(1).addDays(-1);
        idPoliza = func->BuscaOAltaPoliza(p.numPoliza > 0 ? p.numPoliza : 1, p.ejercicio, p.mes, p.idTipoPoliza,
                                          QStringLiteral("Dev. S/Compras"), Currency(), Currency(), Currency(),
                                          QDateTime(ultimo, QTime(0, 0)), 0, QString());
        exigeAlta(idPoliza, QStringLiteral(" Error al guardar la información de la póliza. "));
    }
    // A note without IVA is written with a zero rate in its header, its lines and the concept's
    // movement, whatever the year's rate is.
    const Currency porcIVA = c.iva > Currency() ? p.porcIVA : Currency();
    int idCuentaIVA = 0;
    if (c.iva > Currency()) {
        // The subaccount is looked up by the rate as a whole number in text: a rate of 16.00
        // searches for "16".
        idCuentaIVA = func->IDSubCuentaPorNomFijo(p.idCtaMayorIVA, porcIVA.truncated(0).toString(0));
        if (idCuentaIVA <= 0) throw Rechazo{QStringLiteral("No está seleccionada correctamente la subcuenta de IVA. ")};
    }
    Tfunc::Nota h;
    h.idEmpresa = dbmAdministrativo->IDEmpresa;
    h.idSucursal = dbmAdministrativo->IDSucursal;
    h.idProveedor = c.idProveedor;
    h.numNota = numero;
    h.tipoNota = QStringLiteral("Crédito");
    h.tipoFactura = QStringLiteral("Proveedor");
    h.fecha = QDateTime(c.fecha, QTime(0, 0));
    h.porcentaje = porcIVA;
    h.subtotal = c.subtotal;
    h.iva = c.iva;
    h.totalPagar = c.total;
    h.idMoneda = esPesos(c.tipoMoneda) ? p.idMonedaPesos : p.idMonedaDolares;
    h.tipoCambio = Rate::fromCurrency(c.tipoCambio);
    h.serie = c.serie;
    h.totalPagarLetra = totalEnLetra(c);
    h.idPoliza = idPoliza;
    const int idNota = func->AltaNota(h);
    // The lines, registers and movements below all carry this id, so the header has to exist
    // before them.
    exigeAlta(idNota);
    // The note keeps its UUID, so the same file cannot be registered twice.
    if (!c.uuid.isEmpty() && c.uuid != u"0") exigeAlta(func->ActualizarNota(idNota, c.uuid));
    // Uses the number finally assigned, which may differ from the one shown in the list.
    const QString descripcion = QStringLiteral("Nota de Crédito: ") + c.serie + QString::number(numero);
    for (size_t i = 0; i < n.filas.size(); ++i) {
        const FilaNotaXML &f = *n.filas[i];
        const FacturaAplicada &fa = n.facturas[i];
        // A dollar invoice: the supplier's dollar account takes the dollars,
        // the concept and the IVA their pieces in pesos at the invoice's own
        // rate, and the fluctuation what balances them.
        const PiezasAplicadas piezas =
            piezasAplicadas(f.aplicado, fa.iva, fa.total, esPesos(fa.tipoMoneda), fa.tipoCambio);
        const Currency subtotal = piezas.subtotal, iva = piezas.iva;
        // The line is written as one unit whose price is the subtotal, and both of its totals hold
        // the amount applied, in the invoice's currency.
        Tfunc::NotaDetalle d;
        d.idNota = idNota;
        d.idFactura = f.idFactura;
        d.idCuentaContable = f.idCuentaConcepto;
        d.totalFactura = f.aplicado;
        d.porcentaje = porcIVA;
        d.subtotal = subtotal;
        d.iva = iva;
        d.totalPagar = f.aplicado;
        d.porcentajeIVA = porcIVA;
        d.cantidad = Currency(1);
        d.precio = subtotal;
        exigeAlta(func->AltaNotaDetalle(d));
        // Taken once per row, so all the postings of that row share one movement number.
        const int movimiento = func->SiguienteNumMovimiento();
        Tfunc::FacturaRegistro g;
        g.idFactura = f.idFactura;
        g.fechaRegistro = h.fecha;
        g.estadoRegistro = QStringLiteral("Pendiente de pago");
        g.tipoRegistro = QStringLiteral("Abono");
        g.formaPago = QStringLiteral("Nota");
        g.cantidadPagada = f.aplicado;
        g.idNota = idNota;
        exigeAlta(func->AltaFacturaRegistro(g));

        // Holds what the row's postings have in common. `posta` works on a copy, so an account or
        // rate set for one posting never carries over to the next.
        Tfunc::MovimientoContable m;
        m.idEmpresa = dbmAdministrativo->IDEmpresa;
        m.numMovimiento = movimiento;
        m.idDocumento = f.idFactura;
        m.documento = QStringLiteral("Fac");
        m.idDocumentoRef = idNota;
        m.documentoRef = QStringLiteral("Nota");
        m.tipoPoliza = QStringLiteral("Nota");
        m.numPoliza = numero;
        m.fecha = h.fecha;
        m.ejercicio = p.ejercicio;
        m.mes = p.mes;
        m.idRFC = f.idRFC;
        m.descripcion = descripcion;
        const auto posta = [&](const QString &tipo, int cuenta, Currency importe, Currency tasa, Rate cambio,
                               const QString &despues) {
            Tfunc::MovimientoContable x = m;
            x.tipoMovimiento = tipo;
            x.idCuentaContable = cuenta;
            x.importe = importe;
            x.porcIVA = tasa;
            x.tipoCambio = cambio;
            exigeAlta(func->AltaContabilidad(x), despues);
        };
        const bool enPesos = esPesos(fa.tipoMoneda);
        // A dollar invoice's accounts of the supplier (its dollars and its
        // fluctuation) are opened here when he has none yet, inside the
        // note's unit: a refused note leaves no account behind.
        int cuentaDolares = f.idCuentaDolares, cuentaFluctuacion = f.idCuentaFluctuacion;
        // An account opened here is kept in the local variable, not in the row. Another row of the
        // same supplier that also lacks it asks again, and the search finds the one already
        // opened.
        if (!enPesos && cuentaDolares <= 0) {
            cuentaDolares = func->BuscaOAltaCuentaDolares(QStringLiteral("Proveedor"), f.idProveedor);
            if (cuentaDolares <= 0)
                throw Rechazo{QStringLiteral("Falta la cuenta del Proveedor para las facturas en dólares. ")};
        }
        // The account is required only when there is a difference to post.
        if (piezas.fluctuacion != Currency() && cuentaFluctuacion <= 0) {
            cuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), f.idProveedor);
            if (cuentaFluctuacion <= 0) throw Rechazo{QStringLiteral("Falta la cuenta de Fluctuación del Proveedor. ")};
        }
        posta(QStringLiteral("Cargo"), enPesos ? f.idCuentaProveedor : cuentaDolares, f.aplicado, Currency(), Rate(),
              QStringLiteral(" Error al guardar la contabilidad de la nota"));
        // The sign picks the side and the amount is posted without it. With 116 dollars applied
        // and pieces of 1,800 and 288 pesos, the credits add up to 2,088, so 1,972 goes in as
        // "Cargo" beside the supplier's 116.
        if (piezas.fluctuacion != Currency())
            posta(piezas.fluctuacion > Currency() ? QStringLiteral("Cargo") : QStringLiteral("Abono"),
                  cuentaFluctuacion, piezas.fluctuacion.abs(), Currency(), Rate::fromCurrency(fa.tipoCambio),
                  QStringLiteral(" Error al guardar la fluctuación de la nota. "));
        posta(QStringLiteral("Abono"), f.idCuentaConcepto, piezas.subtotalPesos, porcIVA, Rate(),
              QStringLiteral(" Error al guardar la contabilidad del concepto. "));
        if (piezas.ivaPesos > Currency())
            posta(QStringLiteral("Abono"), idCuentaIVA, piezas.ivaPesos, Currency(), Rate(),
                  QStringLiteral(" Error al guardar la contabilidad del iva. "));
    }
    // Must stay the last step: an exception before it discards everything written for the note.
    unidad.commit();
    return idNota;
}

}  // namespace

// Looks only at the row itself, without touching the database, and reports the first problem
// found.
QString revisaFilaNotaXML(const FilaNotaXML &f) {
    if (f.numero < 1)
        return QStringLiteral("No se localizó en número de la nota. Nota(") + f.texto + QStringLiteral("). ");
    if (f.idProveedor < 1) return QStringLiteral("No se localizó al proveedor. ");
    if (f.idCuentaProveedor < 1) return QStringLiteral("No se localizó la cuenta del proveedor. ");
    // A date of 1 January 1900 or earlier counts as missing, just like an invalid one.
    if (!f.fecha.isValid() || f.fecha <= QDate(1900, 1, 1))
        return QStringLiteral("No se encuentra indicada la fecha de la nota. ");
    if (f.idFactura < 1) return QStringLiteral("No se encuentra la factura a la que se aplicará la nota. ");
    if (f.aplicado <= Currency()) return QStringLiteral("La cantidad aplicada a la factura debe ser mayor a cero. ");
    return {};
}

GuardadoNotasXML guardaNotasXML(const PeriodoNotasXML &p, const std::vector<FilaNotaXML> &filas) {
    GuardadoNotasXML r;
    // An empty list is reported as an error, so ok() is false although nothing was attempted.
    if (filas.empty()) {
        r.mensaje = QStringLiteral("No se localizó en número de la nota. Nota(). ");
        return r;
    }
    // The rows grouped by note: a row whose series, text, supplier and UUID
    // are the previous row's belongs to the same note (two files without
    // folio shown the same number are two notes).
    std::vector<NotaXML> notas;
    for (const FilaNotaXML &f : filas) {
        const FilaNotaXML *prev = notas.empty() ? nullptr : notas.back().cabeza;
        // Only neighbouring rows are joined: rows of notes A, A, B, A make three groups, the last
        // A apart from the first. The UUIDs are compared without regard to case or surrounding
        // blanks.
        if (!prev || prev->serie != f.serie || prev->texto != f.texto || prev->idProveedor != f.idProveedor ||
            prev->uuid.trimmed().compare(f.uuid.trimmed(), Qt::CaseInsensitive) != 0)
            notas.push_back(NotaXML{&f, {}, {}});
        notas.back().filas.push_back(&f);
    }
    r.idPoliza = func->IDPoliza(p.ejercicio, p.mes, p.idTipoPoliza, p.numPoliza);
    // A note that carries IEPS needs the IEPS subaccount of the firm, looked
    // up once, the first time a row asks for it.
    int idCuentaIEPS = -1;
    // -1 means not looked up yet and 0 means looked up and not found. Clamping with max keeps a
    // negative answer from being taken for the first state, so a missing account is not searched
    // for again.
    const auto hayCuentaIEPS = [&idCuentaIEPS] {
        if (idCuentaIEPS < 0)
            idCuentaIEPS =
                std::max(0, func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR")),
                                                        QStringLiteral("IEPS")));
        return idCuentaIEPS > 0;
    };
    for (NotaXML &n : notas) {
        // The checks and reads of the note come first, before its unit of work.
        for (const FilaNotaXML *f : n.filas) {
            QString error = revisaFilaNotaXML(*f);
            if (error.isEmpty() && f->ieps > Currency() && !hayCuentaIEPS())
                error = QStringLiteral("No se encuentra la cuenta para el IEPS. ");
            FacturaAplicada fa;
            if (error.isEmpty()) {
                fa = leeFactura(f->idFactura);
                // Also catches the invoice that leeFactura could not find for this company.
                if (fa.total <= Currency())
                    error = QStringLiteral("La factura relacionada ") + f->uuidFactura +
                            QStringLiteral(" no tiene total; no se le puede aplicar la nota. ");
            }
            // Returning here leaves the notes saved by earlier turns of the loop in place and
            // counted in the result.
            if (!error.isEmpty()) {
                r.mensaje = error;
                return r;
            }
            n.facturas.push_back(fa);
        }
        try {
            QString aviso;
            guardaNota(p, n, r.idPoliza, aviso);
            if (!aviso.isEmpty()) r.avisos << aviso;
            // Reached only after guardaNota has committed, so the counters cover saved notes
            // alone.
            ++r.notas;
            r.filasGuardadas += int(n.filas.size());
        } catch (const Rechazo &e) {
            r.mensaje = e.texto;
        } catch (const qv::db::DbError &e) {
            r.mensaje = e.text();
        }
        // The first note that fails ends the run; the notes after it are not tried.
        if (!r.mensaje.isEmpty()) {
            if (r.mensaje.trimmed().isEmpty())
                r.mensaje = QStringLiteral("Hubo un error al registrar la nota: ") + n.cabeza->texto;
            return r;
        }
    }
    return r;
}

}  // namespace qv::purchases

/*
 * Looks up the invoices named in an import sheet and reports how payments have reduced their
 * totals. Ejecuta hands a row callback to the shared import run, which supplies cell text and
 * collects rejections; SeparaFactura splits the invoice cells into series and number, and the
 * Tfunc lookups turn them into an invoice id. Ids found are gathered while the rows are walked,
 * and Reporte then reads them back in a single query and fills the run's Reporte table.
 */
#include "import/InformacionFacturas.h"

#include "data/Tfunc.h"
#include "import/TiposArchivo.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"

namespace qv::importacion {

InformacionFacturas::InformacionFacturas(Importacion &corrida) : i_(corrida) {}

// Leading non-digits of the text move into the series and the rest must be a whole number: series
// "A" with "FX 0123" gives "AFX" and 123. Text with no digits, trailing letters such as "12A", or
// a number too large for qint64 returns 0, which the caller treats as not found. The series is
// written even then.
qint64 InformacionFacturas::SeparaFactura(const QString &serie, const QString &texto, QString &serieCompleta) {
    int digito = 0;
    while (digito < texto.size() && !texto[digito].isDigit()) ++digito;
    serieCompleta = serie + texto.left(digito).trimmed();
    bool ok = false;
    const qint64 numero = texto.mid(digito).toLongLong(&ok);
    return ok ? numero : 0;
}

FinImportacion InformacionFacturas::Ejecuta() {
    i_.preparaErrores({"No. FACTURA", "PROVEEDOR O CLIENTE", "FILA", "ERROR"}, {90, 150, 50, 250});
    QList<int> facturas;
    QString ultimoTipo;
    const FinImportacion fin = i_.corre(true, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return i_.texto(col, fila); };
        i_.estado_.TextoErrores.clear();
        const QString tipo = t(1).toUpper();
        ultimoTipo = tipo;
        // Filled before any check, so a rejected row already carries its identity; the three
        // values line up with the first three error headings, and the message takes the fourth.
        identidad = {t(2) + t(3), QStringList{t(4), t(5), t(6)}.join(u' '), QString::number(fila)};
        // Both values go into one arg call, so a "%2" typed in the first cell is not taken for a
        // placeholder.
        const QString fac = QStringLiteral("Fac(%1%2). ").arg(t(2), t(3));
        const auto falla = [&](const char *texto) {
            mensaje = QString::fromUtf8(texto) + fac;
            return Importacion::Paso::Rechazada;
        };
        if (tipo != u"CLIENTE" && tipo != u"PROVEEDOR")
            return falla("Debe Indicar si es factura de Cliente o Proveedor. ");
        QString serie;
        const qint64 numero = SeparaFactura(t(2), t(3), serie);
        if (numero == 0) return falla("No se localizó en número consecutivo de la factura. ");
        Tfunc &f = i_.f_;
        int factura = 0;
        if (tipo == u"CLIENTE") {
            QString aviso;
            factura = f.IDFacturaClientePorNum(int(numero), serie, false, aviso);
        } else {
            if (t(4).isEmpty() && t(5).isEmpty() && t(6).isEmpty()) return falla("Se debe indicar el proveedor. ");
            // A supplier number that is no whole number refuses the row
            // (CeldaInvalida), never a silent search by RFC or name.
            const int numProveedor = i_.entero(4, fila);
            int cuenta = 0, proveedor = 0;
            const QString bienes = QStringLiteral("Bienes");
            // The first usable key decides: number, then RFC, then name. A number of 1 or more
            // that finds nothing rejects the row without trying the others; zero or less falls
            // through to them.
            if (numProveedor >= 1)
                proveedor = f.IDProveedorPorNum(numProveedor, 1, bienes, cuenta);
            else if (!t(6).isEmpty())
                proveedor = f.IDProveedorPorRFC(t(6), 1, bienes, cuenta);
            else if (!t(5).isEmpty())
                proveedor = f.IDProveedorPorNombre(t(5), 1, bienes, cuenta);
            if (proveedor <= 0) return falla("No se localizó al proveedor. ");
            factura = f.IDFacturaProveedorPorNum(proveedor, numero, serie, false, 0);
        }
        if (factura <= 0) return falla("No se localizó la factura en el sistema. ");
        facturas << factura;
        // A found invoice also ends as Omitida; its only effect is the id added to the list for
        // the report.
        return Importacion::Paso::Omitida;
    });
    // With no ids the query would contain "IN ()", which is not valid SQL, so the report is
    // skipped. Otherwise it is built whatever result the run ended with.
    if (!facturas.isEmpty()) Reporte(facturas, ultimoTipo);
    return fin;
}

// One row per invoice: its totals, then what each kind of payment took from
// it with the documents' references, and the balance left beside the one
// the books hold.  Cancelled and returned payments do not count.
void InformacionFacturas::Reporte(const QList<int> &facturas, const QString &tipo) {
    const bool deProveedor = tipo == u"PROVEEDOR";
    ReporteImportacion &r = i_.Reporte;
    r.usada = true;
    r.titulos = Textos({"FACTURA No.", "", "FECHA", "ESTADO FACTURA", "TOTAL", "- NOTAS DESC", "- NOTAS",
                        "- CH O TRANS DESC", "- CH O TRANS ", "- OTROS ", "- OTROS DESCR", "- SALDO", "- SALDO REAL"});
    r.titulos[1] = tipo;
    QStringList ids;
    for (int id : facturas) ids << QString::number(id);
    // The grouping below relies on the order by idfactura: rows of one invoice must arrive
    // together. An invoice repeated in the sheet still appears once, and the report follows id
    // order, not sheet order.
    qv::db::Query q(i_.c_,
                    QStringLiteral("SELECT idfactura, numfaccomp, numproveedor, nomproveedorprov, rfcproveedor, "
                                   "numcliente, nomcliente, rfccliente, fechafactura, totalpagar, saldoapagarfac, "
                                   "tiporegistro, cantidadpagada, fecharegistro, formapago, clavecheque, "
                                   "numchequecomp, nomcuentabancoch, numnota, clavepagoficha, numfichacomp, "
                                   "nomcuentabancoficha, estadofactura FROM vista_facturas_cobros_pagos WHERE "
                                   "idfactura IN (%1) AND estadoregistropago NOT IN ('Cancelado', 'Devuelto') "
                                   "ORDER BY idfactura, tiporegistro DESC, fecharegistro")
                        .arg(ids.join(QStringLiteral(", "))));
    // Collected ids are above zero, so -1 makes the first record open a report row, which
    // r.filas.last() needs further down.
    qint64 anterior = -1;
    qv::Currency notas, cheques, otros, total;
    QString listaNotas, listaCheques, listaOtros;
    const auto agrega = [](QString &lista, const QString &separador, const QString &referencia) {
        lista = lista.isEmpty() ? referencia : lista + separador + referencia;
    };
    for (q.open(); !q.eof(); q.next()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        const qint64 id = q.field(QStringLiteral("idfactura")).asInt64();
        if (id != anterior) {
            anterior = id;
            notas = cheques = otros = qv::Currency();
            listaNotas.clear();
            listaCheques.clear();
            listaOtros.clear();
            total = q.field(QStringLiteral("totalpagar")).asCurrency();
            const QString parte =
                deProveedor ? QStringList{t("numproveedor"), t("nomproveedorprov"), t("rfcproveedor")}.join(u' ')
                            : QStringList{t("numcliente"), t("nomcliente"), t("rfccliente")}.join(u' ');
            r.filas << QStringList{
                t("numfaccomp"), parte,
                q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                t("estadofactura"), qv::conMascara(total)};
        }
        // Records of other kinds add nothing to the sums, yet they still open the invoice's row,
        // so it shows with zero payments.
        if (t("tiporegistro").toUpper() == u"ABONO") {
            const qv::Currency pagado = q.field(QStringLiteral("cantidadpagada")).asCurrency();
            const QString forma = t("formapago").toUpper();
            if (forma == u"CHEQUE") {
                cheques += pagado;
                agrega(listaCheques, QStringLiteral(", "),
                       QStringList{t("clavecheque"), t("numchequecomp"), t("nomcuentabancoch")}.join(u' '));
            } else if (forma == u"NOTA") {
                notas += pagado;
                // The reference brings its own leading space, hence the bare comma: notes 5 and 7
                // read " NC 5, NC 7".
                agrega(listaNotas, QStringLiteral(","), QStringLiteral(" NC ") + t("numnota"));
            } else {
                otros += pagado;
                agrega(listaOtros, QStringLiteral(", "),
                       QStringList{t("clavepagoficha"), t("numfichacomp"), t("nomcuentabancoficha")}.join(u' '));
            }
        }
        QStringList &fila = r.filas.last();
        // Keeps the five fixed cells and drops the running figures of the previous record, so the
        // eight cells added next replace them and the row stays at the thirteen columns of the
        // headings.
        fila = fila.mid(0, 5);
        // The first balance is worked out here: a total of 1000 with a 100 note and a 400 cheque
        // leaves 500. The last cell is the stored saldoapagarfac, so a difference between the two
        // is visible.
        fila << qv::conMascara(notas) << listaNotas << qv::conMascara(cheques) << listaCheques << qv::conMascara(otros)
             << listaOtros << qv::conMascara(total - notas - cheques - otros)
             << qv::conMascara(q.field(QStringLiteral("saldoapagarfac")).asCurrency());
    }
}

}  // namespace qv::importacion

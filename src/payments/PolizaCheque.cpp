/*
 * Reads a saved payment's ledger lines into a table and its heading data into report parameters,
 * then prints both through one of two templates chosen by the number of lines. Prepara comes
 * first: it leaves the parameters in Reporte, the rows in Cuentas and their count in filas_, which
 * Plantilla reads. Imprime runs it by itself, then copies the parameters into a local report that
 * opens the template, so Reporte serves there as a holder of values.
 */
#include "payments/PolizaCheque.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplatePath.h"
#include "platform/ui/Dialogs.h"

namespace qv::payments {

namespace {
const int FilasPolizaChica = 8;
// Leaves the cell blank for zero, so a charge line prints nothing under ABONO.
QString sinCero(qv::Currency c) {
    return c.isZero() ? QString() : qv::conMascara(c);
}
}  // namespace

bool PolizaCheque::Prepara(int idCheque) {
    using qv::report::Column;
    using qv::report::DataType;
    // Built anew on each call, so a second Prepara does not add its rows to those of the first.
    Cuentas = qv::report::TableConnection({{QStringLiteral("TIPO")},
                                           {QStringLiteral("CUENTA")},
                                           {QStringLiteral("NOMBRE")},
                                           {QStringLiteral("CARGO"), DataType::Currency},
                                           {QStringLiteral("ABONO"), DataType::Currency}},
                                          {});
    qv::db::Query &q = qry->ChequesContaporID;
    q.close();
    q.bind(QStringLiteral("pIDCheque"), idCheque);
    // The rows first: the calculated fields below run queries of their own,
    // which on PostgreSQL would drop a result still being walked.
    q.open();
    filas_ = 0;
    qv::Currency cargos, abonos;
    for (; !q.eof(); q.next()) {
        // Counts major and subaccount lines alike, as both take a printed row: 3 majors with 6
        // subaccounts give 9 and so the large template.
        ++filas_;
        const bool mayor = q.field(QStringLiteral("tipocuenta")).asString() == QStringLiteral("Mayor");
        const qv::Currency cargo = q.field(QStringLiteral("cargo")).asCurrency();
        const qv::Currency abono = q.field(QStringLiteral("abono")).asCurrency();
        // The totals add the major accounts only: each subaccount repeats its
        // major account's share.
        if (mayor) {
            // A major line of 1,000.00 with subaccounts of 600.00 and 400.00 adds 1,000.00 here,
            // while all three lines go to the table.
            cargos += cargo;
            abonos += abono;
        }
        Cuentas.addRow({mayor ? QStringLiteral("Mayor") : QStringLiteral("Subcuenta"),
                        q.field(QStringLiteral("numcuentacontable")).asString(),
                        q.field(QStringLiteral("nomcuentacontable")).asString(), sinCero(cargo), sinCero(abono)});
    }
    // The walk left the query past its last row. Closing and opening it again, with pIDCheque
    // still bound, returns to the first row, from which the heading is read.
    q.close();
    q.open();
    if (!q.eof()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const QString tipo = t("tipocheque");
        const QString numTarjeta = t("numtarjeta"), numCheque = t("numcheque");
        Reporte.setParameter(QStringLiteral("Banco"), t("nombanco") + QStringLiteral(" - ") + t("cuentabancaria"));
        Reporte.setParameter(QStringLiteral("Empresa"), t("razonsocial"));
        Reporte.setParameter(QStringLiteral("TipoCheque"), tipo);
        // A debit card payment prints the card and the number joined by a dash; other kinds print
        // the number alone.
        Reporte.setParameter(QStringLiteral("Numero"), tipo == QStringLiteral("Tarjeta de Débito")
                                                           ? numTarjeta + QStringLiteral(" - ") + numCheque
                                                           : numCheque);
        Reporte.setParameter(QStringLiteral("Fecha"),
                             q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        Reporte.setParameter(QStringLiteral("Beneficiario"), t("beneficiario"));
        Reporte.setParameter(QStringLiteral("Importe"),
                             qv::conMascara(q.field(QStringLiteral("totalcheque")).asCurrency()));
        Reporte.setParameter(QStringLiteral("Concepto"), t("concepto"));
        // Each calculated field reads the current row before its own query runs.
        Reporte.setParameter(QStringLiteral("FechaLetra"), qry->ChequesContaporIDfechaletra());
        Reporte.setParameter(QStringLiteral("ImporteLetra"), qry->ChequesContaporIDtotalchequeletra());
        QString descripcion;
        func->DescCheque(idCheque, descripcion);
        Reporte.setParameter(QStringLiteral("Descripcion"), descripcion);
    }
    q.close();
    Reporte.setParameter(QStringLiteral("TotalCargos"), qv::conMascara(cargos));
    Reporte.setParameter(QStringLiteral("TotalAbonos"), qv::conMascara(abonos));
    return filas_ > 0;
}

QString PolizaCheque::PlantillaPara(int filas) {
    const TdbmAdministrativo &d = *dbmAdministrativo;
    return qv::report::templatePath(filas <= FilasPolizaChica ? d.NomRepPolCheque : d.NomRepPolChGde);
}

bool PolizaCheque::Imprime(int idCheque, qv::report::Destination destino, const QString &archivo, QWidget *padre) {
    // Must run before Plantilla(), which chooses by the row count stored here.
    Prepara(idCheque);
    try {
        qv::report::Report r;
        r.open(Plantilla());
        for (auto it = Reporte.parameters().cbegin(); it != Reporte.parameters().cend(); ++it)
            r.setParameter(it.key(), it.value());
        // Cuentas is handed over by address; being a member, it outlives the local report.
        r.setConnection(QStringLiteral("Cuentas"), &Cuentas);
        if (destino == qv::report::Destination::Preview)
            r.preview(padre);
        else
            r.run(destino, archivo);
    } catch (const qv::report::ReportError &e) {
        // The message is shown here, so the caller receives just false.
        qv::ui::message(e.message());
        return false;
    }
    return true;
}

}  // namespace qv::payments

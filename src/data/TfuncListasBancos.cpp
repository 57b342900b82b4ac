// Treasury lists: the company's bank accounts, a customer's accounts, the
// payments and deposit vouchers not yet in a bank statement, and the small
// catalogues of the cheque, deposit and statement windows.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"
#include "platform/db/Transaction.h"

using namespace qv::listas;

namespace {

const QString Seleccione = QStringLiteral("[Seleccione]");
// Id text for entries that stand for no row. Giving the id lists a first entry too keeps them as
// long as the display list, so one index serves them all.
const QString CeroListasBancos = QStringLiteral("0");
const QString Guion = QStringLiteral(" - ");

QString c(const char *columna) {
    return QString::fromLatin1(columna);
}

// The SQL that receives these must call its placeholders :idempresa and :idsucursal. The vector is
// returned by value, so each filler can append its own values to it.
Valores empresaSucursal() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}

// Active bank accounts of the company and branch.
QString sqlCuentas(const QString &columnas, bool soloFiltroBancos) {
    // The column list is written into the SQL as it comes, so callers pass literals. Filter and
    // order are the same for the three account fillers, which differ just in the columns they
    // read.
    return QStringLiteral("SELECT ") + columnas +
           QStringLiteral(
               " FROM vista_bancos_cuentas WHERE estadoregistro = 'Activo' AND idempresa = :idempresa"
               " AND idsucursal = :idsucursal") +
           (soloFiltroBancos ? QStringLiteral(" AND filtrobancos = 1") : QString()) +
           QStringLiteral(" ORDER BY nombanco, cuentabancaria");
}

// "BANCO - 0123" for pesos; "BANCO (US$)  - 0123" for another currency.
QString displayCuenta(const qv::db::Query &q) {
    // The caller's SELECT must bring nombanco, cuentabancaria, tipomoneda and simbolo.
    const QString banco = texto(q, c("nombanco"));
    const QString cuenta = texto(q, c("cuentabancaria"));
    // The currency is read with valor, so a NULL raises an error and stops the filling instead of
    // showing the account as foreign. Blanks and case are ignored in the comparison.
    if (valor(q, c("tipomoneda")).trimmed().toUpper() != QLatin1String("PESOS"))
        return banco + QStringLiteral(" (") + texto(q, c("simbolo")) + QStringLiteral(") ") + Guion + cuenta;
    return banco + Guion + cuenta;
}

// The last day of a month as the day after it (the bound is "before"); the
// empty date's next day when the year or month is not a real one.
QDate diaDespuesDelMes(int ejercicio, int mes) {
    // March 2024 gives 2024-04-01 and December 2024 gives 2025-01-01, with no need to know how
    // long the month is. An unreal period such as month 13 gives 1900-01-02, so a "before" test
    // lets through nothing later than 1900-01-01.
    if (ejercicio <= 1900 || mes < 1 || mes > 12) return QDate(1900, 1, 2);
    return QDate(ejercicio, mes, 1).addMonths(1);
}

// One list of a single column.
void llenaUna(Lista &lista, const QString &primera, const QString &sql, const Valores &valores, const char *columna) {
    // A free function, so it takes its connection from func. The column named must be in the
    // SELECT given, and a NULL in it adds an empty text, not an error.
    ListasParalelas grupo({{lista, primera}});
    // Built once, outside the row writer, instead of once per row.
    const QString col = c(columna);
    llena(func->Conexion(), grupo, sql, valores,
          [&](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << texto(q, col); });
    grupo.publica(0);
}

}  // namespace

// Finds the statement header of an account and month, creating it with zero balances if there is
// none, and returns its id. Arguments out of range give 0 before the database is touched. Calling
// it again for the same month is harmless to the header: the insert does nothing on the existing
// key, so its balances stay as they are.
int Tfunc::estadoCuentaDelMes(int idBancoCuenta, int ejercicio, int mes) {
    if (idBancoCuenta <= 0 || ejercicio <= 0 || mes < 1 || mes > 12) return 0;
    auto &cnn = Conexion();
    qv::db::Transaction t(cnn);
    // The unique key of the statement's period guards the insert: two users
    // opening the same month get one header.
    qv::db::Query alta(
        cnn, QStringLiteral("INSERT INTO \"estados cuenta\" (idbancocuenta, idempresa, idsucursal, ejercicio, mes, "
                            "saldoanterior, saldoactual, usuario) VALUES (:idbancocuenta, :idempresa, :idsucursal, "
                            ":ejercicio, :mes, 0, 0, :usuario) "
                            "ON CONFLICT (idbancocuenta, ejercicio, mes, idempresa, idsucursal) DO NOTHING"));
    alta.bind(QStringLiteral("idbancocuenta"), idBancoCuenta).bind(QStringLiteral("ejercicio"), ejercicio);
    alta.bind(QStringLiteral("mes"), mes).bind(QStringLiteral("usuario"), dbmAdministrativo->NomUsuario);
    alta.bind(QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa);
    alta.bind(QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal);
    alta.exec();
    // The id is read with a second query because the insert may have added nothing. The SELECT
    // finds the header whether it was created just now or was already there, and it filters by the
    // same five columns as the unique key, so at most one row comes back.
    qv::db::Query q(cnn, QStringLiteral("SELECT idestadocuenta FROM \"estados cuenta\" WHERE idbancocuenta = "
                                        ":idbancocuenta AND ejercicio = :ejercicio AND mes = :mes "
                                        "AND idempresa = :idempresa AND idsucursal = :idsucursal"));
    q.bind(QStringLiteral("idbancocuenta"), idBancoCuenta).bind(QStringLiteral("ejercicio"), ejercicio);
    q.bind(QStringLiteral("mes"), mes).bind(QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal);
    q.open();
    // Copied before the query is closed. The commit comes last, after both steps have gone
    // through.
    const int id = q.eof() ? 0 : q.field(QStringLiteral("idestadocuenta")).asInteger();
    q.close();
    t.commit();
    return id;
}

// --- Payments and deposit vouchers for the bank statement -----------------

void Tfunc::LlenaChequesLineaCaptura(Lst &display, Lst &ids, int ejercicio, int mes, int idBancoCuenta, int,
                                     const QString &, const QString &idsExcluidos) {
    // The lists are emptied at the start, before the steps that can throw: opening the header,
    // checking the excluded ids and running the query. That is why llena gets YaLimpias further
    // down.
    ListasParalelas grupo({{display, Seleccione}, {ids, CeroListasBancos}});
    grupo.limpia();
    // Called for its effect, so that the month has a header; the id is not needed here, since the
    // query below leaves out cheques found in any statement.
    estadoCuentaDelMes(idBancoCuenta, ejercicio, mes);
    // From the 21st of the month before (tax payments of the previous
    // period are paid in the first days) to the end of the month.
    const QDate hasta = diaDespuesDelMes(ejercicio, mes);
    // For March 2024, one month back is 2024-02-01 and twenty days more is 2024-02-21; January
    // 2024 starts at 2023-12-21. The test is the reverse of the one in diaDespuesDelMes, so an
    // unreal period gets 1900-01-01 here and 1900-01-02 there, a range of a single day. Keep the
    // two tests in step.
    const QDate desde = ejercicio > 1900 && mes >= 1 && mes <= 12 ? QDate(ejercicio, mes, 1).addMonths(-1).addDays(20)
                                                                  : QDate(1900, 1, 1);
    Valores valores = empresaSucursal();
    valores.emplace_back(QStringLiteral("idbancocuenta"), idBancoCuenta);
    valores.emplace_back(QStringLiteral("desde"), desde);
    // The query compares with "less than", so a cheque of the last day counts even if its date
    // carries a time.
    valores.emplace_back(QStringLiteral("hasta"), hasta);
    // Adds the excluded ids to valores and returns the condition that names them. Both must go to
    // the same llena call, or placeholders and values would not match.
    const QString excluidos = condicionExcluidos(QStringLiteral("ch.idcheque"), idsExcluidos, valores);
    const QString sql =
        QStringLiteral(
            "SELECT ch.idcheque, ch.numcheque, ch.totalcheque, ch.lineacaptura FROM vista_cheques_datos_principales ch "
            "WHERE ch.idempresa = :idempresa AND ch.idsucursal = :idsucursal AND ch.idbancocuenta = :idbancocuenta "
            "AND ch.fecha >= :desde AND ch.fecha < :hasta AND TRIM(COALESCE(ch.lineacaptura, '')) <> '' "
            "AND ch.tipocheque IN ('Cheque', 'Transferencia') "
            "AND NOT EXISTS (SELECT 1 FROM vista_estados_cuenta_detalles d WHERE d.idcheque = ch.idcheque)") +
        excluidos + QStringLiteral(" ORDER BY ch.ejercicio, ch.mes, ch.numcheque, ch.numtarjeta");
    llena(
        Conexion(), grupo, sql, valores,
        [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
            // Shown as number, amount and capture line, for example "1045 - 1,234.50 - " followed
            // by the line. The id goes second because the group was declared as display and then
            // ids.
            fila << texto(q, c("numcheque")) + Guion + importe(q.field(c("totalcheque")).asCurrency()) + Guion +
                        texto(q, c("lineacaptura"))
                 << texto(q, c("idcheque"));
        },
        Limpieza::YaLimpias);
    grupo.publica(0);
}

void Tfunc::LlenaChequesSinConciliar(Lst &display, Lst &ids, int ejercicio, int mes, int idBancoCuenta, int,
                                     const QString &tipoCheque, const QString &, const QString &idsExcluidos) {
    // Opens the month's header if needed. It runs before the group is cleared, so if it throws,
    // the lists have not been emptied.
    estadoCuentaDelMes(idBancoCuenta, ejercicio, mes);
    ListasParalelas grupo({{display, Seleccione}, {ids, CeroListasBancos}});
    // The kind is matched exactly, including case and accents. Any text but the three below stays
    // Otro and lists nothing.
    enum { Cheque, Tarjeta, Transferencia, Otro } forma = Otro;
    if (tipoCheque == QLatin1String("Cheque")) forma = Cheque;
    // QStringLiteral and not QLatin1String as in the other two, because of the accented letter:
    // its bytes in a UTF-8 source would be read as two Latin-1 characters and the comparison would
    // fail.
    if (tipoCheque == QStringLiteral("Tarjeta de Débito")) forma = Tarjeta;
    if (tipoCheque == QLatin1String("Transferencia")) forma = Transferencia;
    Valores valores = empresaSucursal();
    valores.emplace_back(QStringLiteral("idbancocuenta"), idBancoCuenta);
    // There is an upper bound but no lower one: for March 2024 every pending payment before
    // 2024-04-01 is offered, however old it is.
    valores.emplace_back(QStringLiteral("hasta"), diaDespuesDelMes(ejercicio, mes));
    valores.emplace_back(QStringLiteral("tipocheque"), tipoCheque);
    grupo.limpia();
    // Done before the kind is tested, so a malformed list of excluded ids raises an error even
    // when no query would run.
    const QString excluidos = condicionExcluidos(QStringLiteral("ch.idcheque"), idsExcluidos, valores);
    // The group was cleared above, so what is published here is just the first entries.
    if (forma == Otro) {  // no display form for another kind
        grupo.publica(0);
        return;
    }
    // A payment counts as reconciled once any statement has a detail with its idcheque, not just
    // the statement of this month. Cancelled payments are recognised by their beneficiary as well
    // as by their state. The newest come first, by period and then by day.
    const QString sql =
        QStringLiteral(
            "SELECT ch.idcheque, ch.numcheque, ch.numtarjeta, ch.fecha, ch.totalcheque "
            "FROM vista_cheques_datos_principales ch WHERE ch.idempresa = :idempresa AND ch.idsucursal = :idsucursal "
            "AND ch.estadoregistro = 'Activo' AND ch.beneficiario <> 'Cancelado' AND ch.fecha < :hasta "
            "AND ch.idbancocuenta = :idbancocuenta AND ch.tipocheque = :tipocheque "
            "AND NOT EXISTS (SELECT 1 FROM vista_estados_cuenta_detalles d WHERE d.idcheque = ch.idcheque)") +
        excluidos +
        QStringLiteral(" ORDER BY ch.ejercicio DESC, ch.mes DESC, day(ch.fecha) DESC, ch.numcheque, ch.numtarjeta");
    llena(
        Conexion(), grupo, sql, valores,
        [forma](const qv::db::Query &q, ListasParalelas::Fila &fila) {
            const QString monto = importe(q.field(c("totalcheque")).asCurrency());
            const QString dia = fecha(q, c("fecha"));
            QString d;
            // For number 1045 of 5 March 2024, a cheque reads "1045 - 1,234.50 - 05/03/2024" and a
            // transfer "05/03/2024 - 1,234.50 - 1045". A card payment reads like the transfer,
            // with the card number and a plain hyphen before the 1045.
            if (forma == Cheque)
                d = texto(q, c("numcheque")) + Guion + monto + Guion + dia;
            else if (forma == Tarjeta)
                d = dia + Guion + monto + Guion + texto(q, c("numtarjeta")) + u'-' + texto(q, c("numcheque"));
            else
                d = dia + Guion + monto + Guion + texto(q, c("numcheque"));
            // The text is moved, not copied, so d must not be used after this line.
            fila << std::move(d) << texto(q, c("idcheque"));
        },
        Limpieza::YaLimpias);
    grupo.publica(0);
}

void Tfunc::LlenaFichasSinConciliar(Lst &display, Lst &ids, int ejercicio, int mes, int idBancoCuenta,
                                    const QString &tipoCobranza, const QString &idsExcluidos) {
    // Unlike the cheque fillers, this one does not open the month's statement header; it only
    // reads.
    ListasParalelas grupo({{display, Seleccione}, {ids, CeroListasBancos}});
    grupo.limpia();
    Valores valores = empresaSucursal();
    valores.emplace_back(QStringLiteral("idbancocuenta"), idBancoCuenta);
    valores.emplace_back(QStringLiteral("hasta"), diaDespuesDelMes(ejercicio, mes));
    // Starts as the excluded-ids condition, or empty when there are none, and may grow below. Each
    // piece of text is added together with its value.
    QString condicion = condicionExcluidos(QStringLiteral("f.idficha"), idsExcluidos, valores);
    if (tipoCobranza.trimmed().toUpper() != QLatin1String("TODOS")) {
        condicion += QStringLiteral(" AND f.tipocobranza = :tipocobranza");
        valores.emplace_back(QStringLiteral("tipocobranza"), tipoCobranza);
    }
    // DISTINCT merges rows that agree in all six columns, so a voucher with several details shows
    // once if they share clavepago and numcobro, and once per combination if they do not.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT f.idficha, f.clavepago, f.numcobro, f.fecha, f.totalficha, f.numficha "
            "FROM vista_fichas_detalles f WHERE f.idempresa = :idempresa AND f.idsucursal = :idsucursal "
            "AND f.fecha < :hasta AND f.idbancocuenta = :idbancocuenta "
            "AND NOT EXISTS (SELECT 1 FROM vista_estados_cuenta_detalles d WHERE d.idficha = f.idficha)") +
        condicion + QStringLiteral(" ORDER BY f.fecha DESC, f.idficha");
    // Read once before the query and captured by value, so that all rows of one filling have the
    // same form.
    const bool cartaPorte = dbmAdministrativo->EsConfigCP;
    llena(
        Conexion(), grupo, sql, valores,
        [cartaPorte](const qv::db::Query &q, ListasParalelas::Fila &fila) {
            // Date and amount are common to both forms, as in "05/03/2024 - 1,234.50 - ". What
            // follows is "Ficha 17" under the EsConfigCP setting, or else the payment key and the
            // collection number. The key is read with valor, so a NULL there stops the filling,
            // while a NULL number just leaves its place empty.
            QString d = fecha(q, c("fecha")) + Guion + importe(q.field(c("totalficha")).asCurrency()) + Guion;
            if (cartaPorte)
                d += QStringLiteral("Ficha ") + texto(q, c("numficha"));
            else
                d += valor(q, c("clavepago")) + u' ' + texto(q, c("numcobro"));
            fila << std::move(d) << texto(q, c("idficha"));
        },
        Limpieza::YaLimpias);
    grupo.publica(0);
}

void Tfunc::LlenaFichasPorFormaPago(Lst &display, Lst &idsFicha, Lst &idsBanco, int ejercicio, int mes,
                                    int idBancoCuenta, const QString &formaPago, const QString &tipoMovimiento) {
    // Here the id is needed: a voucher is left out only if this very statement already has it
    // under the same movement type, so one used in another statement is still offered. An account
    // or period out of range gives 0, and the query then compares with statement 0.
    const int idEstadoCuenta = std::max(0, estadoCuentaDelMes(idBancoCuenta, ejercicio, mes));
    // Not cleared by hand as in the fillers above, since llena's default empties the group before
    // opening the query.
    ListasParalelas grupo({{display, Seleccione}, {idsFicha, CeroListasBancos}, {idsBanco, CeroListasBancos}});
    Valores valores = empresaSucursal();
    valores.emplace_back(QStringLiteral("idbancocuenta"), idBancoCuenta);
    valores.emplace_back(QStringLiteral("ejercicio"), ejercicio);
    // The period is the month and the one before it: for March, BETWEEN 2 AND 3 within the same
    // ejercicio.
    valores.emplace_back(QStringLiteral("mesanterior"), mes - 1);
    valores.emplace_back(QStringLiteral("mes"), mes);
    valores.emplace_back(QStringLiteral("formapago"), formaPago);
    valores.emplace_back(QStringLiteral("idestadocuenta"), idEstadoCuenta);
    valores.emplace_back(QStringLiteral("tipomovimiento"), tipoMovimiento);
    // The inner SELECT picks vouchers by company, period and account; the outer one reads their
    // details, keeping those of the payment form that have a bank. As idbanco is among the
    // DISTINCT columns, a voucher with details from two banks gives two entries, which is why the
    // bank ids have a list of their own.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT f.idficha, f.numcobro, f.nombanco, f.totalficha, f.idbanco, f.fecha, f.mes "
        "FROM vista_fichas_detalles f WHERE f.idficha IN (SELECT fd.idficha FROM vista_fichas_deposito fd "
        "WHERE fd.idempresa = :idempresa AND fd.idsucursal = :idsucursal AND fd.ejercicio = :ejercicio "
        "AND fd.mes BETWEEN :mesanterior AND :mes AND fd.idbancocuenta = :idbancocuenta) "
        "AND f.formapago = :formapago AND f.idbanco > 0 "
        "AND NOT EXISTS (SELECT 1 FROM vista_estados_cuenta_detalles d WHERE d.idficha = f.idficha "
        "AND d.idestadocuenta = :idestadocuenta AND d.tipomovimiento = :tipomovimiento) "
        "ORDER BY f.numcobro, f.nombanco");
    llena(Conexion(), grupo, sql, valores, [&formaPago](const qv::db::Query &q, ListasParalelas::Fila &fila) {
        const QString monto = importe(q.field(c("totalficha")).asCurrency());
        const QString cobro = texto(q, c("numcobro"));
        QString d;
        // Collection 88 of March reads "88 - BANCO - 1,234.50, 05/03/2024" for a cheque, "3 - 88 -
        // 1,234.50" for a transfer, where the 3 is the month, and "88 - 1,234.50" for other forms.
        if (formaPago == QLatin1String("Cheque"))
            d = cobro + Guion + texto(q, c("nombanco")) + Guion + monto + QStringLiteral(", ") + fecha(q, c("fecha"));
        else if (formaPago == QLatin1String("Transferencia"))
            d = texto(q, c("mes")) + Guion + cobro + Guion + monto;
        else
            d = cobro + Guion + monto;
        fila << std::move(d) << texto(q, c("idficha")) << texto(q, c("idbanco"));
    });
    grupo.publica(0);
}

// --- Bank accounts ----------------------------------------------------------

void Tfunc::LlenaCuentasBancarias(Lst &cuentas, bool soloFiltroBancos) {
    // Shows bank and account without the currency mark, so a dollar account looks the same as one
    // in pesos. Use LlenaCuentasBancariasMoneda where the difference matters.
    ListasParalelas grupo({{cuentas, Seleccione}});
    llena(Conexion(), grupo, sqlCuentas(QStringLiteral("nombanco, cuentabancaria"), soloFiltroBancos),
          empresaSucursal(), [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              fila << texto(q, c("nombanco")) + Guion + texto(q, c("cuentabancaria"));
          });
    grupo.publica(0);
}

void Tfunc::LlenaCuentasBancariasMoneda(Lst &display, Lst &idCuenta, Lst &idMoneda, Lst &simbolo, Lst &nomBanco,
                                        Lst &cuentaBancaria, bool soloFiltroBancos) {
    // The order of this group is the order in which the row writer below must send its texts. They
    // are all texts, so two swapped columns would compile and fill the wrong lists.
    ListasParalelas grupo({{display, Seleccione},
                           {idCuenta, CeroListasBancos},
                           {idMoneda, CeroListasBancos},
                           {simbolo, QString()},
                           {nomBanco, QString()},
                           {cuentaBancaria, QString()}});
    // tipomoneda has no list of its own; it is selected because displayCuenta reads it.
    llena(Conexion(), grupo,
          sqlCuentas(QStringLiteral("idcuentacontable, nombanco, cuentabancaria, idmoneda, simbolo, tipomoneda"),
                     soloFiltroBancos),
          empresaSucursal(), [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              // The id handed out is idcuentacontable, the ledger account, not the idbancocuenta
              // that the statement methods above expect.
              fila << displayCuenta(q) << texto(q, c("idcuentacontable")) << texto(q, c("idmoneda"))
                   << texto(q, c("simbolo")) << texto(q, c("nombanco")) << texto(q, c("cuentabancaria"));
          });
    grupo.publica(0);
}

void Tfunc::LlenaCuentasBancariasComplPago(Lst &display, Lst &idCuenta, Lst &idMoneda, Lst &simbolo, Lst &nomBanco,
                                           Lst &cuentaBancaria, Lst &rfc, Lst &idBancoSAT, Lst &clabe,
                                           bool soloFiltroBancos) {
    // The six lists of LlenaCuentasBancariasMoneda in the same order, followed by tax id, SAT bank
    // and CLABE. The writer sends nine texts for these nine lists; a new column needs a list here,
    // a name in the SELECT and a text in the writer, at matching places.
    ListasParalelas grupo({{display, Seleccione},
                           {idCuenta, CeroListasBancos},
                           {idMoneda, CeroListasBancos},
                           {simbolo, QString()},
                           {nomBanco, QString()},
                           {cuentaBancaria, QString()},
                           {rfc, QString()},
                           {idBancoSAT, CeroListasBancos},
                           {clabe, QString()}});
    llena(Conexion(), grupo,
          sqlCuentas(QStringLiteral("idcuentacontable, nombanco, cuentabancaria, idmoneda, simbolo, tipomoneda, rfc, "
                                    "idbancosat, clabe"),
                     soloFiltroBancos),
          empresaSucursal(), [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              fila << displayCuenta(q) << texto(q, c("idcuentacontable")) << texto(q, c("idmoneda"))
                   << texto(q, c("simbolo")) << texto(q, c("nombanco")) << texto(q, c("cuentabancaria"))
                   << texto(q, c("rfc")) << texto(q, c("idbancosat")) << texto(q, c("clabe"));
          });
    grupo.publica(0);
}

void Tfunc::LlenaCuentasBancoCliente(int idCliente, Lst &display, Lst &id, Lst &cuenta, Lst &rfc, Lst &bancoOrdenante,
                                     Lst &bancoExtranjero, Lst &clabe, Lst &idBancoSAT) {
    ListasParalelas grupo({{display, Seleccione},
                           {id, CeroListasBancos},
                           {cuenta, QString()},
                           {rfc, QString()},
                           {bancoOrdenante, QString()},
                           {bancoExtranjero, QString()},
                           {clabe, QString()},
                           {idBancoSAT, CeroListasBancos}});
    // Filtered by customer alone, without company or branch, and limited to active accounts in
    // their numctabanco order.
    llena(Conexion(), grupo,
          QStringLiteral("SELECT idclientectabanco, cuentabanco, rfcctabanco, nombancoord, nombancoext, clabe, "
                         "idbancosat FROM \"clientes ctabanco\" WHERE activo = 1 AND idcliente = :idcliente "
                         "ORDER BY numctabanco"),
          {{QStringLiteral("idcliente"), idCliente}}, [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              const QString numero = texto(q, c("cuentabanco"));
              const QString ordenante = texto(q, c("nombancoord"));
              // The display shows the last four characters of the account, so "012345678901"
              // appears as "8901" after the bank's name; an account of four or fewer is shown
              // whole. The full number goes to its own list.
              fila << ordenante + Guion + numero.right(4) << texto(q, c("idclientectabanco")) << numero
                   << texto(q, c("rfcctabanco")) << ordenante << texto(q, c("nombancoext")) << texto(q, c("clabe"))
                   << texto(q, c("idbancosat"));
          });
    grupo.publica(0);
}

void Tfunc::LlenaTiposCuentaBanco(Lst &nombre, Lst &id) {
    // Name first and id second, and the writer follows that order. There is nothing to bind, hence
    // the empty values.
    ListasParalelas grupo({{nombre, Seleccione}, {id, CeroListasBancos}});
    llena(Conexion(), grupo,
          QStringLiteral("SELECT tipocuentabanco, idtipocuentabanco FROM vista_tipo_cuentas_banco "
                         "ORDER BY tipocuentabanco"),
          {}, [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              fila << texto(q, c("tipocuentabanco")) << texto(q, c("idtipocuentabanco"));
          });
    grupo.publica(0);
}

void Tfunc::LlenaMonedas(Lst &monedas) {
    // The catalogue's own order (by id), the same on both engines.
    llenaUna(monedas, Seleccione, QStringLiteral("SELECT tipomoneda FROM vista_monedas ORDER BY idmoneda"), {},
             "tipomoneda");
}

// An account without cards leaves the list with just its first entry.
void Tfunc::LlenaTarjetas(Lst &tarjetas, int idBancoCuenta) {
    llenaUna(tarjetas, Seleccione,
             QStringLiteral("SELECT numtarjeta FROM tarjetas WHERE idbancocuenta = :idbancocuenta ORDER BY numtarjeta"),
             {{QStringLiteral("idbancocuenta"), idBancoCuenta}}, "numtarjeta");
}

void Tfunc::LlenaTiposCheque(Lst &tipos, bool agregaTodos) {
    ListasParalelas grupo({{tipos, Seleccione}});
    grupo.limpia();
    if (agregaTodos) grupo.agrega({QStringLiteral("TODOS")});
    // The statement's own kinds are not payments the user picks.
    llena(
        Conexion(), grupo,
        QStringLiteral("SELECT tipocheque FROM vista_tipos_cheque WHERE tipocheque NOT IN ('CDO', 'EDO CTA') "
                       "ORDER BY tipocheque"),
        {}, [](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << texto(q, c("tipocheque")); },
        Limpieza::YaLimpias);
    grupo.publica(0);
}

// The flag picks one of two separate sets, other income or the rest; no value gives both. It is
// bound as 1 or 0 because the column is compared as a number.
void Tfunc::LlenaCobranzas(Lst &cobranzas, bool otrosIngresos) {
    llenaUna(cobranzas, Seleccione,
             QStringLiteral("SELECT nomcobranza FROM vista_cobranzas WHERE eliminado = 0 "
                            "AND otrosingresos = :otrosingresos ORDER BY cobranza"),
             {{QStringLiteral("otrosingresos"), otrosIngresos ? 1 : 0}}, "nomcobranza");
}

void Tfunc::LlenaCobros(Lst &cobros) {
    llenaUna(cobros, Seleccione, QStringLiteral("SELECT nomcobro FROM vista_cobros ORDER BY cobro"), {}, "nomcobro");
}

void Tfunc::LlenaTiposMovimiento(Lst &tipos) {
    llenaUna(tipos, Seleccione,
             QStringLiteral("SELECT tipomovimiento FROM vista_tipos_movimiento WHERE eliminado = 0 "
                            "ORDER BY numtipomovimiento"),
             {}, "tipomovimiento");
}

void Tfunc::LlenaTitulosOperacion(Lst &titulos) {
    llenaUna(titulos, Seleccione, QStringLiteral("SELECT nomtituloop FROM vista_titulo_operacion ORDER BY numtituloop"),
             {}, "nomtituloop");
}

// Needs the title's own text, as LlenaTitulosOperacion lists it, because the match is by name and
// not by id. A text that matches no title leaves just the first entry.
void Tfunc::LlenaTiposOperacion(Lst &tipos, const QString &tituloOperacion) {
    llenaUna(tipos, Seleccione,
             QStringLiteral("SELECT nomtipooperacion FROM vista_titulos_tipos_operacion WHERE nomtituloop = :titulo "
                            "ORDER BY numtipooperacion"),
             {{QStringLiteral("titulo"), tituloOperacion}}, "nomtipooperacion");
}

void Tfunc::LlenaTiposGastoND(Lst &id, Lst &nombre) {
    // The ids come first in this group and the names second, the reverse of the other fillers. The
    // row writer and the extra entry at the end keep to that order.
    ListasParalelas grupo({{id, CeroListasBancos}, {nombre, Seleccione}});
    llena(Conexion(), grupo,
          QStringLiteral("SELECT idtipogastond, tipogastond FROM \"tipos gasto nd\" ORDER BY numtipogastond"), {},
          [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              fila << texto(q, c("idtipogastond")) << texto(q, c("tipogastond"));
          });
    // The cheque window takes "Agregar" as the request to add a new type.
    grupo.agrega({CeroListasBancos, QStringLiteral("Agregar")});
    grupo.publica(0, 1);
}

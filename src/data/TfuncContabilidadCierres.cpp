// The annual tax-closing entry: the year's charges of the tax-advance
// subaccounts closed against the profit of the year.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

// Both statements return MIN(id), so duplicate names resolve to the lowest id and no match gives a
// null, turned into 0. The ":m = 0" in the major-account text lets one chain of binds serve both
// statements; it also means a major lookup with a nonzero idCtaMayor finds nothing.
int idCuenta(qv::db::Connection &c, const QString &nomFijo, int idCtaMayor, bool mayor) {
    qv::db::Query q(c, mayor ? QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                              "WHERE idempresa = :e AND idsucursal = :s AND esctamayor = 1 "
                                              "AND nomcuentafijo = :n AND :m = 0")
                             : QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                              "WHERE idempresa = :e AND idsucursal = :s AND esctamayor = 0 "
                                              "AND idctamayor = :m AND nomcuentafijo = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("n"), nomFijo)
        .bind(QStringLiteral("m"), idCtaMayor);
    q.open();
    return q.eof() || q.field(QStringLiteral("id")).isNull() ? 0 : q.field(QStringLiteral("id")).asInteger();
}

}  // namespace

// Returns 1 when the entry is committed and -1 with MensajeError filled otherwise. Accounts are
// resolved before the transaction opens, so a missing one ends the call before any old entry is
// touched. Running it again for the same year replaces the earlier closing.
int Tfunc::GeneraPolizaCierreImpuestos(int ejercicio) {
    MensajeError.clear();
    qv::db::Connection &c = Conexion();
    // The two major accounts are not tested themselves. A 0 here goes on as the parent id of the
    // subaccount lookups, whose results are what gets checked.
    const int anticipos = idCuenta(c, QStringLiteral("ANTICIPOS DE IMPUESTOS"), 0, true);
    const int incentivos = idCuenta(c, QStringLiteral("INCENTIVOS POR PAGAR"), 0, true);
    struct Sub {
        QString nombre;
        int id;
        qv::Currency cargos;
    };
    // The array order decides which missing subaccount is reported first and the order in which
    // the credits are posted. PTU is the one that hangs from the second major account.
    Sub subs[] = {{QStringLiteral("Anticipos IDE"), idCuenta(c, QStringLiteral("Anticipos IDE"), anticipos, false), {}},
                  {QStringLiteral("Anticipos IETU"), idCuenta(c, QStringLiteral("Anticipos IETU"), anticipos, false), {}},
                  {QStringLiteral("Anticipos ISR"), idCuenta(c, QStringLiteral("Anticipos ISR"), anticipos, false), {}},
                  {QStringLiteral("Ret. ISR Bancos"), idCuenta(c, QStringLiteral("Ret. ISR Bancos"), anticipos, false),
                   {}},
                  {QStringLiteral("PTU"), idCuenta(c, QStringLiteral("PTU"), incentivos, false), {}}};
    const int resultados = idCuenta(c, QStringLiteral("RESULTADOS DEL EJERCICIO"), 0, true);
    // The profit subaccount carries the year in its fixed name: for 2023 it is "Utilidad del
    // Ejercicio 2023", so each year to be closed needs its own subaccount.
    const QString nomUtilidad = QStringLiteral("Utilidad del Ejercicio %1").arg(ejercicio);
    const int utilidad = idCuenta(c, nomUtilidad, resultados, false);
    for (const Sub &s : subs)
        if (s.id <= 0) {
            MensajeError += QStringLiteral("Falta la subcuenta de %1. ").arg(s.nombre);
            return -1;
        }
    if (utilidad <= 0) {
        MensajeError += QStringLiteral("Falta la subcuenta de %1. ").arg(nomUtilidad);
        return -1;
    }

    // One unit of work: a failure anywhere leaves the previous closing as it was.
    qv::db::Transaction cierre(c);
    {
        qv::db::Query q(c, QStringLiteral("SELECT idpoliza FROM vista_polizas WHERE idempresa = :e AND idsucursal = :s "
                                          "AND ejercicio = :y AND mes = 12 AND tipopoliza = 'Cierre Anual' "
                                          "AND nomtipopoliza = 'Cierre Anual Impuestos'"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("y"), ejercicio);
        q.open();
        // The ids are gathered and the query closed before the first deletion, so no entry is
        // removed while the list of entries is still being read.
        std::vector<int> anteriores;
        for (; !q.eof(); q.next()) anteriores.push_back(q.field(QStringLiteral("idpoliza")).asInteger());
        q.close();
        for (int id : anteriores)
            if (EliminarPoliza(id) <= 0) {
                MensajeError = QStringLiteral("Hubo un error al eliminar los registros anteriores del cierre, "
                                              "verifique. ");
                return -1;
            }
    }
    qv::Currency total;
    for (Sub &s : subs) {
        // Months 1 to 12 of the one year. Charges of 100, 0, 250, 0 and 50 give a total of 400.
        s.cargos = SumaCargoCuentaPeriodo(s.id, ejercicio, ejercicio, 1, 12);
        total += s.cargos;
    }
    int idTipo = 0;
    {
        qv::db::Query q(c, QStringLiteral("SELECT MIN(idtipopoliza) AS id FROM \"tipos polizas\" "
                                          "WHERE nomtipopoliza = 'Cierre Anual Impuestos'"));
        q.open();
        idTipo = q.eof() || q.field(QStringLiteral("id")).isNull() ? 0 : q.field(QStringLiteral("id")).asInteger();
    }
    const QString descripcion = QStringLiteral("Cierre Anual %1").arg(ejercicio);
    const QDateTime fecha(QDate(ejercicio, 12, 31), QTime(0, 0));
    // The header goes in before its lines because each line needs idPoliza. The total is passed
    // twice, with a zero amount between.
    const int idPoliza = AltaPoliza(1, ejercicio, 12, idTipo, descripcion, total, qv::Currency(), total, fecha, 0,
                                    QString());
    if (idPoliza <= 0) {
        MensajeError += QStringLiteral("Error al guardar la póliza de cierre anual de impuestos. ");
        return -1;
    }
    // One movement number, taken once, ties all lines of this closing together.
    const int mov = SiguienteNumMovimiento();
    // Fixes everything the lines have in common, leaving side, account and amount to the caller;
    // true means AltaContabilidad returned an id above 0.
    auto posta = [&](const QString &tipo, int cuenta, qv::Currency importe) {
        return AltaContabilidad(dbmAdministrativo->IDEmpresa, mov, tipo, cuenta, importe, idPoliza,
                                QStringLiteral("Cierre Anual Impuestos"), 0, QString(), QStringLiteral("Cierre Anual"),
                                1, fecha, ejercicio, 12, 0, descripcion, qv::Currency(), false, QString(), QString(),
                                idPoliza, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0) > 0;
    };
    // Starts true so that a year without charges, which posts no line at all, still commits its
    // header and returns 1.
    bool ok = true;
    // The assignment inside the condition runs only for amounts above zero, and the first failed
    // line stops the loop. With 100, 0, 250, 0 and 50, three credits are posted and the charge
    // below is 400.
    for (const Sub &s : subs)
        if (s.cargos.raw() > 0 && !(ok = posta(QStringLiteral("Abono"), s.id, s.cargos))) break;
    if (ok && total.raw() > 0) ok = posta(QStringLiteral("Cargo"), utilidad, total);
    if (!ok) {
        MensajeError += QStringLiteral("Error al guardar los movimientos del cierre anual de impuestos. ");
        return -1;  // the unit of work takes the new entry away
    }
    cierre.commit();
    return 1;
}

namespace {

using stpw::From;

// pEjercicio is the one parameter without a source, so it is the one value the caller supplies;
// company, branch and user are filled from the session. Codes -4 and -5 share a text, so the
// message alone does not tell them apart.
const stpw::Wrapper wGenPolCierreRes{
    .procedure = "stpGenPolCierreRes;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pEjercicio",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-1, "Falta indicar la empresa. "},
              {-2, "Falta indicar el ejercicio. "},
              {-3, "No se localizó la cuenta de Utilidad del Ejercicio. "},
              {-4, "No se encontró el tipo de póliza. "},
              {-5, "No se encontró el tipo de póliza. "},
              {-6, "No se registró correctamente la póliza. "},
              {-7, "No se registraron correctamente los movimientos en la contabilidad. "},
              {-8, "No se registró el movimiento de Utilidad o pérdida del Ejercicio. "}},
    .defaultText = "Error desconocido. Error al registrar la póliza de Cierre Anual de Resultados. ",
};

// Carries no code table and reports nothing, so a caller learns the outcome from the returned
// number alone.
const stpw::Wrapper wCierreMensualIVA{
    .procedure = "stpCierreMensualIVA;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pEjercicio", "pMes",
               {"pUsuario", From::NomUsuario}},
    .report = stpw::Report::Nothing,
};

}  // namespace

int Tfunc::GenPolCierreRes(int ejercicio) {
    return Ejecuta(wGenPolCierreRes, {ejercicio});
}

// The values follow the order of the parameters that have no source in the wrapper: year first,
// then month.
int Tfunc::CierreMensualIVA(int ejercicio, int mes) {
    return Ejecuta(wCierreMensualIVA, {ejercicio, mes});
}

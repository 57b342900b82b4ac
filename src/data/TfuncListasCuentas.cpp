// Account and subaccount lists of the company's chart: major accounts, the
// subaccounts under one major account (optionally narrowed by one of the
// chart's module flags), and the drop-down items of the grids' account cells.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"

using namespace qv::listas;

namespace {

// The middle part of the subaccount statements. It starts with a space and ends without one, so it
// can follow a column list directly and whatever comes after it must begin with a space. Major and
// title accounts are excluded, leaving the accounts below idctamayor.
const QString Subcuentas = QStringLiteral(
    " FROM vista_cuentas_contables WHERE idempresa = :idempresa AND idctamayor = :idctamayor"
    " AND esctamayor = 0 AND esctatitulo = 0");

// Supplies the two placeholders that Subcuentas contains; the two must change together. The
// company is read at each call, so a change of company takes effect with the next list.
Valores empresaYMayor(int idCtaMayor) {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}, {QStringLiteral("idctamayor"), idCtaMayor}};
}

// " AND <flag> = 1" when a flag is named; `siempre` refuses a blank name too.
QString condicionFiltro(const QString &columna, bool siempre) {
    // With siempre false a blank or all-space name means no narrowing and adds nothing to the
    // statement. With siempre true the blank name goes on to columnaFiltro like any other.
    if (!siempre && columna.trimmed().isEmpty()) return {};
    // A column name cannot be bound as a value, so it becomes part of the SQL text and has to pass
    // through columnaFiltro first. The parameter is called columna because the name columnaFiltro,
    // used by the callers, would hide that function here.
    return QStringLiteral(" AND %1 = 1").arg(columnaFiltro(columna));
}

// Used to read the result by column name. The SELECT texts spell the same names out by hand, so
// renaming a column means changing both places.
const QString Nombre = QStringLiteral("nomcuentacontable");
const QString Id = QStringLiteral("idcuentacontable");

// Names and ids of a group of subaccounts, plus further columns.
void llenaSubcuentasConDatos(int idCtaMayor, std::vector<ListasParalelas::Miembro> miembros, const QStringList &extras,
                             const QString &columnaFiltro) {
    // The members must come as names, ids, numbers, fixed names and then one list per entry in
    // extras, in that order, since the row below is filled by position.
    ListasParalelas grupo(std::move(miembros));
    const QString filtro = condicionFiltro(columnaFiltro, false);  // checked before the lists are touched
    QString sql = QStringLiteral("SELECT nomcuentacontable, idcuentacontable, numcuentacontable, nomcuentafijo");
    // Extras become part of the statement unchecked and unbound, so they must be fixed column
    // names, as both callers give. With esexenta and sinrfc the statement reads six columns, and
    // six members are needed.
    for (const QString &e : extras) sql += QStringLiteral(", ") + e;
    sql += Subcuentas + filtro + QStringLiteral(" ORDER BY nomcuentacontable");
    const QString numero = QStringLiteral("numcuentacontable"), fijo = QStringLiteral("nomcuentafijo");
    llena(func->Conexion(), grupo, sql, empresaYMayor(idCtaMayor),
          [&](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              // Four cells in member order, then one for each extra in the same order as in the
              // SELECT. One cell too few or too many would put the lists out of step.
              fila << valor(q, Nombre) << texto(q, Id) << valor(q, numero) << valor(q, fijo);
              for (const QString &e : extras) fila << texto(q, e);
          });
    grupo.publica(0);
}

// The drop-down items of a grid cell: " " and then one column of every
// subaccount.  The query opens before the items are replaced, so a failure
// leaves them as they were; nothing is chosen.
void llenaGrid(int idCtaMayor, Lista &listaGrid, const QString &columna, const QString &columnaFiltro) {
    const QString filtro = condicionFiltro(columnaFiltro, false);
    ListasParalelas grupo({{listaGrid, QStringLiteral(" ")}});
    // columna goes directly into both SELECT and ORDER BY; the two callers pass fixed names, and
    // any new one must do so too. Items are thus sorted by the very text shown in the cell.
    llena(
        func->Conexion(), grupo,
        QStringLiteral("SELECT %1").arg(columna) + Subcuentas + filtro + QStringLiteral(" ORDER BY %1").arg(columna),
        empresaYMayor(idCtaMayor),
        [&](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << valor(q, columna); },
        Limpieza::DespuesDeAbrir);
    grupo.publica(-1, -1);
}

}  // namespace

bool Tfunc::LlenaCuentasMayor(Lst &nombres, Lst &ids, const QString &columnaFiltro) {
    ListasParalelas grupo({{nombres, QStringLiteral("[Seleccione]")}, {ids, QStringLiteral("0")}});
    // Clears before the filter name is checked, so a refused name leaves the lists cleared.
    // llenaSubcuentasConDatos checks first and keeps the old contents in that case.
    grupo.limpia();
    // Passes true, so the filter is not optional here: a blank name is not taken as "all major
    // accounts".
    const QString filtro = condicionFiltro(columnaFiltro, true);
    llena(Conexion(), grupo,
          QStringLiteral("SELECT nomcuentacontable, idcuentacontable FROM vista_cuentas_contables "
                         "WHERE idempresa = :idempresa AND esctamayor = 1 AND esctatitulo = 0") +
              filtro + QStringLiteral(" ORDER BY nomcuentacontable"),
          {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}},
          [](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << valor(q, Nombre) << texto(q, Id); });
    grupo.publica(0);
    return true;
}

// Follows the steps of LlenaCuentasMayor for the accounts under one major account, with the same
// required flag. The leading name is empty here, not "[Seleccione]", while its id is "0" in both.
bool Tfunc::LlenaSubCuentas(int idCtaMayor, Lst &nombres, Lst &ids, const QString &columnaFiltro) {
    ListasParalelas grupo({{nombres, QString()}, {ids, QStringLiteral("0")}});
    grupo.limpia();
    const QString filtro = condicionFiltro(columnaFiltro, true);
    llena(Conexion(), grupo,
          QStringLiteral("SELECT nomcuentacontable, idcuentacontable") + Subcuentas + filtro +
              QStringLiteral(" ORDER BY nomcuentacontable"),
          empresaYMayor(idCtaMayor),
          [](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << valor(q, Nombre) << texto(q, Id); });
    grupo.publica(0);
    return true;
}

// The extras esexenta and sinrfc stand in the order of the last two lists, exentas and sinRFC. A
// blank columnaFiltro returns all subaccounts of the major account.
bool Tfunc::LlenaSubCuentasFiltro(int idCtaMayor, Lst &nombres, Lst &ids, Lst &numeros, Lst &nomFijos, Lst &exentas,
                                  Lst &sinRFC, const QString &columnaFiltro) {
    llenaSubcuentasConDatos(idCtaMayor,
                            {{nombres, QStringLiteral("[Seleccione]")},
                             {ids, QStringLiteral("0")},
                             {numeros, QString()},
                             {nomFijos, QString()},
                             {exentas, QString()},
                             {sinRFC, QString()}},
                            {QStringLiteral("esexenta"), QStringLiteral("sinrfc")}, columnaFiltro);
    return true;
}

// The same as LlenaSubCuentasFiltro with a third extra; tasaCero is last in the members and
// estasacero last in the columns, and they must stay paired.
bool Tfunc::LlenaSubCuentasTasaCero(int idCtaMayor, Lst &nombres, Lst &ids, Lst &numeros, Lst &nomFijos, Lst &exentas,
                                    Lst &sinRFC, Lst &tasaCero, const QString &columnaFiltro) {
    llenaSubcuentasConDatos(idCtaMayor,
                            {{nombres, QStringLiteral("[Seleccione]")},
                             {ids, QStringLiteral("0")},
                             {numeros, QString()},
                             {nomFijos, QString()},
                             {exentas, QString()},
                             {sinRFC, QString()},
                             {tasaCero, QString()}},
                            {QStringLiteral("esexenta"), QStringLiteral("sinrfc"), QStringLiteral("estasacero")},
                            columnaFiltro);
    return true;
}

bool Tfunc::LlenaSubCuentasSucursal(int idCtaMayor, Lst &nombres) {
    ListasParalelas grupo({{nombres, QStringLiteral("[Seleccione]")}});
    Valores valores = empresaYMayor(idCtaMayor);
    // Third value for the :idsucursal condition appended after Subcuentas; the list is narrowed to
    // the current branch as well as the company.
    valores.emplace_back(QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal);
    llena(Conexion(), grupo,
          QStringLiteral("SELECT nomcuentacontable") + Subcuentas +
              QStringLiteral(" AND idsucursal = :idsucursal ORDER BY nomcuentacontable"),
          valores, [](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << texto(q, Nombre); });
    grupo.publica(0);
    return true;
}

bool Tfunc::LlenaSubCuentasSinFluctuacion(int idCtaMayor, Lst &nombres) {
    ListasParalelas grupo({{nombres, QStringLiteral("[Seleccione]")}});
    Valores valores = empresaYMayor(idCtaMayor);
    valores.emplace_back(QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal);
    // Drops names with "FLUCT." anywhere in them: "BANCO FLUCT. CAMBIARIA" is left out,
    // "FLUCTUACION" stays because it lacks the full stop. A NULL name is dropped too, since NOT
    // LIKE on NULL is not true in SQL.
    valores.emplace_back(QStringLiteral("fluct"), QStringLiteral("%FLUCT.%"));
    llena(Conexion(), grupo,
          QStringLiteral("SELECT nomcuentacontable") + Subcuentas +
              QStringLiteral(" AND idsucursal = :idsucursal AND nomcuentacontable NOT LIKE :fluct"
                             " ORDER BY nomcuentacontable"),
          valores, [](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << valor(q, Nombre); });
    grupo.publica(0);
    return true;
}

// One item for each subaccount, without DISTINCT, so a fixed name shared by two accounts appears
// twice. The order is by id and not by the text shown.
bool Tfunc::LlenaNomCuentaFijo(int idCtaMayor, Lst &nomFijos) {
    ListasParalelas grupo({{nomFijos, QStringLiteral(" ")}});
    // Server order, made stable by the id so both engines agree.
    llena(Conexion(), grupo,
          QStringLiteral("SELECT nomcuentafijo") + Subcuentas + QStringLiteral(" ORDER BY idcuentacontable"),
          empresaYMayor(idCtaMayor), [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              fila << texto(q, QStringLiteral("nomcuentafijo"));
          });
    grupo.publica(0);
    return true;
}

// Offers the fixed names sorted by text, unlike LlenaNomCuentaFijo, and a blank flag name means no
// narrowing.
bool Tfunc::LlenaGridNomCuentaFijo(int idCtaMayor, Lst &listaGrid, const QString &columnaFiltro) {
    llenaGrid(idCtaMayor, listaGrid, QStringLiteral("nomcuentafijo"), columnaFiltro);
    return true;
}

// Differs from LlenaGridNomCuentaFijo only in the column shown, here the account's own name.
bool Tfunc::LlenaGridSubCuentas(int idCtaMayor, Lst &listaGrid, const QString &columnaFiltro) {
    llenaGrid(idCtaMayor, listaGrid, Nombre, columnaFiltro);
    return true;
}

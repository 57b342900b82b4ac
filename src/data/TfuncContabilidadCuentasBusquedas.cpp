// Chart-of-accounts lookups: accounts by fixed name, name, position or
// number, and readers of an account's attributes.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/SubcuentasPorNomFijo.h"
#include "data/TfuncListas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The statement sent as db::queueAnswer sends it; `clave`: a row by its key,
// its plan kept (db::Query::setPlanKept).
qv::db::Answer pide(qv::db::Connection &c, const QString &sql,
                    std::initializer_list<std::pair<const char *, QVariant>> params, bool clave = false) {
    qv::db::Query q(c, sql);
    q.setPlanKept(clave);
    // Values are bound by name, so the order of the pairs is free, but each name must match a
    // placeholder in the text.
    for (const auto &[n, v] : params) q.bind(QString::fromLatin1(n), v);
    // The statement is only queued here. Its answer has to be awaited, on the connection it was
    // queued on, before it is read; this lets a caller queue several lookups and wait once.
    return qv::db::queueAnswer(q);
}

// The first column of the first row as an integer; 0 when none or null.
// Read at once, in one wait with what was left queued and a unit's BEGIN
// (db::answerNow).
int entero(qv::db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params) {
    const qv::db::Answer a = pide(c, sql, params);
    qv::db::await(c, a);
    return Tfunc::IDDeAnswer(a);
}

// A lookup that filters and answers on the chart's own columns reads the
// chart itself: the view's joins (major account, title, filters, register,
// person data) change no row of it, and planning them cost more than the
// read, on every run.
const QString Sub = QStringLiteral("esctamayor = 0 AND esctatitulo = 0");
// Both fragments are pasted into statements through arg and use bare column names, so they fit the
// chart as well as vista_cuentas_contables. In a statement that joins the chart with itself the
// bare names would be ambiguous, which is why the join further down spells its conditions out.
const QString Mayor = QStringLiteral("esctamayor = 1 AND esctatitulo = 0");

}  // namespace

// Reads the first column of the first row. Not answered, no rows and null all become 0, so a
// caller cannot tell them apart and should take 0 as "no account".
int Tfunc::IDDeAnswer(const qv::db::Answer &a) {
    if (!a.answered() || a.rowCount() == 0 || a.isNull(0, 0)) return 0;
    return int(a.integer(0, 0));
}

// A major account's fixed name is matched without regard to case: the windows
// spell some of them in mixed case ("IVA por Recuperar") while charts keep them
// upper-cased, and the names were always compared that way.
qv::db::Answer Tfunc::PideCuentaPorNomFijo(const QString &nomFijo) {
    // The text is static because the fixed fragment is all that is filled in; names and ids are
    // bound on each call. ORDER BY with LIMIT 1 makes the lowest id win when a name is repeated.
    static const QString sql =
        QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                       "AND idsucursal = :s AND %1 AND UPPER(nomcuentafijo) = UPPER(:n) "
                       "ORDER BY idcuentacontable LIMIT 1")
            .arg(Mayor);
    return pide(Conexion(), sql,
                {{"e", dbmAdministrativo->IDEmpresa}, {"s", dbmAdministrativo->IDSucursal}, {"n", nomFijo}}, true);
}

// Runs on the linked company's connection, so its answer must be awaited there and not on the
// default one. It has no branch condition, so a match in any branch of the company counts.
qv::db::Answer Tfunc::PideCuentaLigadaPorNomFijo(const QString &nomFijo) {
    return pide(Conexion(stpw::Carrier::LinkedCompany),
                QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                               "AND esctamayor = 1 AND UPPER(nomcuentafijo) = UPPER(:n) ORDER BY idcuentacontable "
                               "LIMIT 1"),
                {{"e", dbmAdministrativo->IDEmpresa}, {"n", nomFijo}}, true);
}

// The waiting form of PideCuentaPorNomFijo, for callers that need one id at once. Code that needs
// several can queue the Pide forms and wait for them together.
int Tfunc::IDCuentaPorNomFijo(const QString &nomFijo) {
    const qv::db::Answer a = PideCuentaPorNomFijo(nomFijo);
    qv::db::await(Conexion(), a);
    return IDDeAnswer(a);
}

int Tfunc::IDCuentaLigadaPorNomFijo(const QString &nomFijo) {
    const qv::db::Answer a = PideCuentaLigadaPorNomFijo(nomFijo);
    qv::db::await(Conexion(stpw::Carrier::LinkedCompany), a);
    // A negative id is turned into 0, so callers see either a usable id or 0.
    return std::max(0, IDDeAnswer(a));
}

// Searches the account's own name, not its fixed name, and compares it as written, without the
// UPPER used for fixed names of major accounts.
int Tfunc::IDCuentaPorNombre(const QString &nombre) {
    return entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                                 "AND idsucursal = :s AND %1 AND nomcuentacontable = :n ORDER BY idcuentacontable "
                                 "LIMIT 1")
                      .arg(Mayor),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"s", dbmAdministrativo->IDSucursal}, {"n", nombre}});
}

// A subaccount by its major account and fixed name: a row by its key, its
// plan kept (db::Query::setPlanKept), as the two of the linked company.
qv::db::Answer Tfunc::PideSubCuentaPorNomFijo(int idCtaMayor, const QString &nomFijo) {
    // Unlike the lookup of major accounts, the fixed name is compared as it stands, so the
    // caller's spelling has to agree with the chart's. The major account's id is part of the
    // search, because the same fixed name can occur under several of them.
    static const QString sql =
        QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                       "AND idsucursal = :s AND %1 AND idctamayor = :m AND nomcuentafijo = :n "
                       "ORDER BY idcuentacontable LIMIT 1")
            .arg(Sub);
    return pide(
        Conexion(), sql,
        {{"e", dbmAdministrativo->IDEmpresa}, {"s", dbmAdministrativo->IDSucursal}, {"m", idCtaMayor}, {"n", nomFijo}},
        true);
}

// idCtaMayor has to be an id from the linked company's chart, as IDCuentaLigadaPorNomFijo returns
// it; an id from the own chart would search under an unrelated account. The branch is not part of
// the search.
qv::db::Answer Tfunc::PideSubCuentaLigadaPorNomFijo(int idCtaMayor, const QString &nomFijo) {
    static const QString sql =
        QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e AND %1 "
                       "AND idctamayor = :m AND nomcuentafijo = :n ORDER BY idcuentacontable LIMIT 1")
            .arg(Sub);
    return pide(Conexion(stpw::Carrier::LinkedCompany), sql,
                {{"e", dbmAdministrativo->IDEmpresa}, {"m", idCtaMayor}, {"n", nomFijo}}, true);
}

int Tfunc::IDSubCuentaPorNomFijo(int idCtaMayor, const QString &nomFijo) {
    const qv::db::Answer a = PideSubCuentaPorNomFijo(idCtaMayor, nomFijo);
    qv::db::await(Conexion(), a);
    return IDDeAnswer(a);
}

// The await names the linked connection again because that is where the statement was queued.
int Tfunc::IDSubCuentaLigadaPorNomFijo(int idCtaMayor, const QString &nomFijo) {
    const qv::db::Answer a = PideSubCuentaLigadaPorNomFijo(idCtaMayor, nomFijo);
    qv::db::await(Conexion(stpw::Carrier::LinkedCompany), a);
    return IDDeAnswer(a);
}

// Finds in one step what otherwise takes two, the major account and then its subaccount. It reads
// the view because the major account's fixed name is not a column of the subaccount's own row. The
// branch is not part of the search.
int Tfunc::IDSubCuentaPorNomFijoMayor(const QString &nomFijo, const QString &nomFijoMayor) {
    return entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e AND %1 "
                                 "AND nomcuentafijo = :n AND nomctamayorfijo = :m ORDER BY idcuentacontable LIMIT 1")
                      .arg(Sub),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"n", nomFijo}, {"m", nomFijoMayor}});
}

// @choice bank commissions are looked for under "GASTOS ADMINISTRATIVOS" and,
// where a chart keeps them with the financial expenses (the demo firm's),
// under "GASTOS FINANCIEROS"; every window that posts them asks here.
const std::vector<std::pair<QString, QString>> &qv::data::lugaresComisionesBancarias() {
    // The order is the order of preference: a subaccount under administrative expenses wins over
    // one under financial expenses. Being static, the list outlives the call, so returning a
    // reference is valid.
    static const std::vector<std::pair<QString, QString>> lugares = {
        {QStringLiteral("Comisiones bancarias"), QStringLiteral("GASTOS ADMINISTRATIVOS")},
        {QStringLiteral("Comisiones bancarias"), QStringLiteral("GASTOS FINANCIEROS")}};
    return lugares;
}

// Looks at the positions from desde up to, but not including, desde + cuantas, and stops at the
// end of ids. With ids {0, 0, 41, 57}, desde 1 and cuantas 2 it returns 41; with cuantas 1 it
// returns 0. This lets several groups of alternative places share one query.
int qv::data::primeraEncontrada(const std::vector<int> &ids, std::size_t desde, std::size_t cuantas) {
    for (std::size_t i = desde; i < desde + cuantas && i < ids.size(); ++i)
        if (ids[i] > 0) return ids[i];
    return 0;
}

// Asks place by place and stops at the first hit, so the second query runs only when the first
// finds nothing.
int Tfunc::IDSubCuentaComisionesBancarias() {
    for (const auto &[nombre, mayor] : qv::data::lugaresComisionesBancarias())
        if (const int id = IDSubCuentaPorNomFijoMayor(nombre, mayor); id > 0) return id;
    return 0;
}

// The result has one id per place, in the order of lugares. An empty list returns early, since it
// would produce an IN () without members, which is not valid SQL.
std::vector<int> qv::data::subcuentasPorNomFijoMayor(const std::vector<std::pair<QString, QString>> &lugares) {
    if (lugares.empty()) return {};
    const qv::db::Answer a = pideSubcuentasPorNomFijoMayor(lugares);
    qv::db::await(func->Conexion(), a);
    return subcuentasDe(a, lugares);
}

qv::db::Answer qv::data::pideSubcuentasPorNomFijoMayor(const std::vector<std::pair<QString, QString>> &lugares) {
    // On the chart itself, the names as lists: each subaccount of those
    // names under a major account of those names, its pair picked out
    // below.  The view's other joins add nothing an id and fixed names need,
    // and planning them, or the pairs as alternatives, cost more than the
    // read.  Every place names its major account.
    QStringList nombres, mayores;
    // One numbered placeholder per place: two places give ":n0, :n1" for the subaccounts and ":m0,
    // :m1" for the major accounts. The values themselves are bound below and never enter the text.
    for (std::size_t i = 0; i < lugares.size(); ++i) {
        nombres << QStringLiteral(":n%1").arg(i);
        mayores << QStringLiteral(":m%1").arg(i);
    }
    // Two separate lists also match crossed pairs, such as the first name under the second major
    // account; subcuentasDe drops those. Grouping with MIN leaves one row per pair, holding the
    // lowest id.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT c.nomcuentafijo, m.nomcuentafijo AS nomctamayorfijo, MIN(c.idcuentacontable) "
                                   "AS id FROM \"catalogo cuentas contables\" m JOIN \"catalogo cuentas contables\" c "
                                   "ON c.idctamayor = m.idcuentacontable WHERE c.nomcuentafijo IN (%1) AND m.idempresa "
                                   "= :e AND m.nomcuentafijo IN (%2) AND c.idempresa = :e AND c.esctamayor = 0 AND "
                                   "c.esctatitulo = 0 GROUP BY c.nomcuentafijo, m.nomcuentafijo")
                        .arg(nombres.join(QStringLiteral(", ")), mayores.join(QStringLiteral(", "))));
    // The few accounts of those fixed names in the company's chart.
    q.setPlanKept(true);
    // The company appears twice in the statement, for the major account and for the subaccount,
    // and this one bind serves both.
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (std::size_t i = 0; i < lugares.size(); ++i) {
        q.bind(QStringLiteral("n%1").arg(i), lugares[i].first);
        q.bind(QStringLiteral("m%1").arg(i), lugares[i].second);
    }
    return qv::db::queueAnswer(q);
}

std::vector<int> qv::data::subcuentasDe(const qv::db::Answer &a, const std::vector<std::pair<QString, QString>> &lugares) {
    // Every place starts at 0, so a place without a row in the answer stays at "not found" and the
    // positions keep matching lugares.
    std::vector<int> ids(lugares.size(), 0);
    const qv::db::MemTable &t = a.rows();
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString nombre = t.fieldAt(r, QStringLiteral("nomcuentafijo")).asString();
        const QString mayor = t.fieldAt(r, QStringLiteral("nomctamayorfijo")).asString();
        const qv::db::Field f = t.fieldAt(r, QStringLiteral("id"));
        const int id = f.isNull() ? 0 : f.asInteger();
        // The loop goes on after a match so that a pair listed twice gets its id in both
        // positions. For the two bank-commission places, a single row under GASTOS FINANCIEROS
        // with id 88 gives {0, 88}, from which primeraEncontrada over both positions takes 88.
        for (std::size_t i = 0; i < lugares.size(); ++i)
            if (lugares[i].first == nombre && lugares[i].second == mayor) ids[i] = id;
    }
    return ids;
}

// Counterpart of IDSubCuentaPorNomFijo for the account's own name, which is compared exactly as
// written.
int Tfunc::IDSubCuentaPorNombre(int idCtaMayor, const QString &nombre) {
    return entero(
        Conexion(),
        QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                       "AND idsucursal = :s AND %1 AND idctamayor = :m AND nomcuentacontable = :n "
                       "ORDER BY idcuentacontable LIMIT 1")
            .arg(Sub),
        {{"e", dbmAdministrativo->IDEmpresa}, {"s", dbmAdministrativo->IDSucursal}, {"m", idCtaMayor}, {"n", nombre}});
}

// Should two subaccounts of the major account share a position, the lowest id is returned. The
// branch is not part of the search.
int Tfunc::IDSubCuentaPorPosicion(int idCtaMayor, int posicion) {
    return entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e AND %1 "
                                 "AND idctamayor = :m AND posicion = :p ORDER BY idcuentacontable LIMIT 1")
                      .arg(Sub),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"m", idCtaMayor}, {"p", posicion}});
}

// Returns an id only when the major account has exactly one subaccount. None and several both give
// 0, so 0 does not mean that the major account is empty.
int Tfunc::IDSubCuentaUnica(int idCtaMayor) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                               "WHERE idempresa = :e AND idsucursal = :s AND %1 AND idctamayor = :m "
                                               "ORDER BY nivelcuenta, posicion LIMIT 2")
                                    .arg(Sub));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("m"), idCtaMayor);
    q.open();
    if (q.eof()) return 0;
    const int id = q.field(QStringLiteral("idcuentacontable")).asInteger();
    q.next();
    // The statement fetches at most two rows, enough to tell one from several without counting. If
    // a second row exists, the id already read is discarded.
    return q.eof() ? id : 0;
}

int Tfunc::TotalSubCuentas(int idCtaMayor, const QString &columnaFiltro) {
    // Trimming and lower-casing come before the test, so the form that is tested is the very form
    // that enters the SQL text.
    const QString col = columnaFiltro.trimmed().toLower();
    // A column name cannot be bound as a parameter, so it must be a known one before it is put
    // into the text. An empty name means no filter; an unknown one gives 0 without a query, the
    // same as a count of none.
    if (!col.isEmpty() && !qv::listas::esColumnaFiltro(col)) return 0;
    // The column is one of the known filter names, never the caller's text as given.
    return std::max(0, entero(Conexion(),
                              QStringLiteral("SELECT COUNT(*) AS total FROM vista_cuentas_contables "
                                             "WHERE idctamayor = :m AND %1%2")
                                  .arg(Sub, col.isEmpty() ? QString() : QStringLiteral(" AND %1 = 1").arg(col)),
                              {{"m", idCtaMayor}}));
}

// Here the filter is required: an empty name has no way around the test as it has in
// TotalSubCuentas. The account must have the flag set to 1, so one with the right name but without
// the flag is not found.
int Tfunc::IDSubCuentaFiltroPorNombre(int idCtaMayor, const QString &columnaFiltro, const QString &nombre) {
    const QString col = columnaFiltro.trimmed().toLower();
    if (!qv::listas::esColumnaFiltro(col)) return 0;
    return entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e "
                                 "AND idctamayor = :m AND %1 AND %2 = 1 AND nomcuentacontable = :n "
                                 "ORDER BY idcuentacontable LIMIT 1")
                      .arg(Sub, col),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"m", idCtaMayor}, {"n", nombre}});
}

// Position 0, a null position and an unknown account all come back as 0.
int Tfunc::PosicionCuentaPorID(int idCuenta) {
    return std::max(
        0,
        entero(Conexion(), QStringLiteral("SELECT posicion FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
               {{"c", idCuenta}}));
}

int Tfunc::DatosCuentaPorID(int idCuenta, QString &numCuenta, QString &nomCuenta) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idcuentacontable, numcuentacontable, nomcuentacontable "
                                               "FROM vista_cuentas_contables WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("c"), idCuenta);
    q.open();
    // Both outputs are emptied before the row is looked at, so an unknown account leaves no text
    // from an earlier call in the caller's variables.
    numCuenta.clear();
    nomCuenta.clear();
    if (q.eof()) return 0;
    numCuenta = q.field(QStringLiteral("numcuentacontable")).asString();
    nomCuenta = q.field(QStringLiteral("nomcuentacontable")).asString();
    return q.field(QStringLiteral("idcuentacontable")).asInteger();
}

// Takes the id of any account and reads its major account's number and name from the same row of
// the view. The returned id is that of the account asked for, not of its major account; 0 means it
// was not found.
int Tfunc::DatosCtaMayorPorID(int idCuenta, QString &numCtaMayor, QString &nomCtaMayor) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idcuentacontable, numctamayor, nomctamayor "
                                               "FROM vista_cuentas_contables WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("c"), idCuenta);
    q.open();
    numCtaMayor.clear();
    nomCtaMayor.clear();
    if (q.eof()) return 0;
    numCtaMayor = q.field(QStringLiteral("numctamayor")).asString();
    nomCtaMayor = q.field(QStringLiteral("nomctamayor")).asString();
    return q.field(QStringLiteral("idcuentacontable")).asInteger();
}

// An unknown account or a null flag reads as false, because entero turns both into 0.
bool Tfunc::CuentaEsExenta(int idCuenta) {
    return entero(Conexion(),
                  QStringLiteral("SELECT esexenta FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                  {{"c", idCuenta}}) != 0;
}

bool Tfunc::CuentaEsTasaCero(int idCuenta) {
    return entero(Conexion(),
                  QStringLiteral("SELECT estasacero FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                  {{"c", idCuenta}}) != 0;
}

// When an account has several detail rows, the one with the lowest detail id decides. No detail
// row and a null idrfc both give 0.
int Tfunc::IDRFCCuenta(int idCuenta) {
    return entero(Conexion(),
                  QStringLiteral("SELECT idrfc FROM \"cuentas contables detalles\" WHERE idcuentacontable = :c "
                                 "ORDER BY idcuentacontabledetalle LIMIT 1"),
                  {{"c", idCuenta}});
}

// MAX over no rows is null, which becomes 0, so the first number of a series can be taken as the
// result plus one. With ejercicio 2024 and mes 0 the whole year is searched. When several types
// share the class text, only the one with the lowest id is considered.
int Tfunc::UltimoNumPoliza(int ejercicio, int mes, const QString &tipoPoliza) {
    // The type by its class text; year and month only narrow when above 0.
    return entero(Conexion(),
                  QStringLiteral("SELECT MAX(p.numpoliza) AS n FROM polizas p WHERE p.idtipopoliza = "
                                 "(SELECT MIN(idtipopoliza) FROM \"tipos polizas\" WHERE tipopoliza = :t) "
                                 "AND (:y <= 0 OR p.ejercicio = :y) AND (:m <= 0 OR p.mes = :m)"),
                  {{"t", tipoPoliza}, {"y", ejercicio}, {"m", mes}});
}

// Neither the major nor the subaccount condition is applied; the level takes their place, so an
// account of any kind can match. Number, name and level must all agree.
int Tfunc::IDCuentaPorNumNom(const QString &numCuenta, const QString &nomCuenta, int nivelCuenta) {
    return std::max(
        0, entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                                 "AND idsucursal = :s AND numcuentacontable = :num AND nomcuentacontable = :nom "
                                 "AND nivelcuenta = :niv ORDER BY idcuentacontable LIMIT 1"),
                  {{"e", dbmAdministrativo->IDEmpresa},
                   {"s", dbmAdministrativo->IDSucursal},
                   {"num", numCuenta},
                   {"nom", nomCuenta},
                   {"niv", nivelCuenta}}));
}

// Adds the parent to the search of IDCuentaPorNumNom, which separates accounts that repeat number,
// name and level under different parents.
int Tfunc::IDCuentaPorNumNomAntecesor(const QString &numCuenta, const QString &nomCuenta, int nivelCuenta,
                                      int idAntecesor) {
    return std::max(0,
                    entero(Conexion(),
                           QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                                          "AND idsucursal = :s AND numcuentacontable = :num "
                                          "AND nomcuentacontable = :nom AND nivelcuenta = :niv AND idantecesor = :a "
                                          "ORDER BY idcuentacontable LIMIT 1"),
                           {{"e", dbmAdministrativo->IDEmpresa},
                            {"s", dbmAdministrativo->IDSucursal},
                            {"num", numCuenta},
                            {"nom", nomCuenta},
                            {"niv", nivelCuenta},
                            {"a", idAntecesor}}));
}

// Reads the sample chart, kept in a schema of its own, so the id returned belongs to that chart
// and must not be used where one of the company's chart is expected. There is no branch condition.
int Tfunc::IDCuentaMuestraPorNumNom(const QString &numCuenta, const QString &nomCuenta, int nivelCuenta) {
    return std::max(
        0, entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM conta_general.vista_catalogo_muestra "
                                 "WHERE idempresa = :e AND numcuentacontable = :num "
                                 "AND nomcuentacontable = :nom AND nivelcuenta = :niv "
                                 "ORDER BY idcuentacontable LIMIT 1"),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"num", numCuenta}, {"nom", nomCuenta}, {"niv", nivelCuenta}}));
}

// Number and level are left out: the name under a given parent is enough to identify the account.
// idAntecesor has to be an id of the sample chart.
int Tfunc::IDCuentaMuestraPorNomAntecesor(const QString &nomCuenta, int idAntecesor) {
    return std::max(0, entero(Conexion(),
                              QStringLiteral("SELECT idcuentacontable FROM conta_general.vista_catalogo_muestra "
                                             "WHERE idempresa = :e AND nomcuentacontable = :nom AND idantecesor = :a "
                                             "ORDER BY idcuentacontable LIMIT 1"),
                              {{"e", dbmAdministrativo->IDEmpresa}, {"nom", nomCuenta}, {"a", idAntecesor}}));
}

// Returns 1 whether or not the account exists, so the result does not say that it was found.
int Tfunc::FiltrosCuentaPorID(int idCuenta, FiltrosCuenta &filtros) {
    // Reset first, so that an unknown account leaves the structure at its defaults and not with
    // the flags of the account read before.
    filtros = FiltrosCuenta();
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT idcuentacontable, filtroprovservicios, filtroprovbienes, filtrocajachica, "
                                   "filtropolizascheque, filtrofacturacion, filtronotacargocte, filtronotacredcte, "
                                   "filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, "
                                   "filtroprovextranjeros, filtroacreeddiv, filtroactivos "
                                   "FROM vista_cuentas_contables WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("c"), idCuenta);
    q.open();
    if (q.eof() || q.field(QStringLiteral("idcuentacontable")).asInteger() <= 0) return 1;
    // Reads one flag of the current row; a null counts as not set, so accounts whose filters were
    // never filled in read as false.
    auto b = [&](const char *c) {
        const qv::db::Field f = q.field(QString::fromLatin1(c));
        return !f.isNull() && f.asInteger() != 0;
    };
    filtros.provServicios = b("filtroprovservicios");
    filtros.provBienes = b("filtroprovbienes");
    filtros.cajaChica = b("filtrocajachica");
    filtros.polizasCheque = b("filtropolizascheque");
    filtros.facturacion = b("filtrofacturacion");
    filtros.notaCargoCte = b("filtronotacargocte");
    filtros.notaCredCte = b("filtronotacredcte");
    filtros.notaCargoProv = b("filtronotacargoprov");
    filtros.notaCredProv = b("filtronotacredprov");
    filtros.bancos = b("filtrobancos");
    filtros.gastosFlete = b("filtrogastosflete");
    filtros.provExtranjeros = b("filtroprovextranjeros");
    filtros.acreedDiv = b("filtroacreeddiv");
    filtros.activos = b("filtroactivos");
    return 1;
}

// First means first by account name, not the largest or oldest balance. 0 means that no debtor of
// the company has an amount above zero.
int Tfunc::PrimerCuentaDeudorConSaldo() {
    return entero(Conexion(),
                  QStringLiteral("SELECT idcuentacontable FROM vista_deudores_diversos WHERE saldoapagar > 0 "
                                 "AND idempresa = :e ORDER BY nomcuentacontable LIMIT 1"),
                  {{"e", dbmAdministrativo->IDEmpresa}});
}

#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace qv::db {
class Connection;
}

// The two-sided statements that support the balance of a balance-sheet
// account: each movement goes to the left side (what raises the balance) or
// the right one, paired row by row, with account heading rows, group breaks
// that restart the running balance and a closing "Saldo Total" row.  The
// families differ only in the constants of their row of `familias()` and in
// the texts of each side's cells; the layout below is the same for all.  No
// widget: the window and the benchmark write the rows into their models.
namespace qv::soporte {

// What starts a new group of rows (and a running balance from zero).
enum class Grupo { Ninguno, Anio, AnioMes, AnioBimestre, Documento, Deudor, Anticipo };

// Where the account heading row writes the subaccount's name.
enum class Encabezado { Ninguno, ColumnaSola, Unido, TodasLasColumnas };

struct Familia {
    const char *nombre;  // the family, as the grid is called
    const char *titulo;  // the statement's title (row 1)
    int columnas;
    int filasEncabezado;                     // title and column-heading rows
    int colIzquierda, colDerecha, colSaldo;  // the amount columns
    bool ladoPorCargo;                       // a cargo above zero goes left (else an abono)
    int izqDesde, izqHasta, derDesde, derHasta;
    Encabezado encabezado;
    int encabezadoDesde, encabezadoHasta;  // the heading cell and its merge
    bool reinicia;                         // a new subaccount restarts the balance
    Grupo grupo;
    bool deudora;  // balance = cargos − abonos (else the reverse)
};

// The statement families in the order of the window's tabs.
const std::vector<Familia> &familias();
// The family of a grid ("grdDeudoresEmp"), nullptr for none.
const Familia *familiaDeRejilla(const QString &rejilla);
// The family of a major account (its name in any case, trimmed), or under
// the two tax majors of the subaccount's fixed name; nullptr for none.
const Familia *familiaDe(const QString &nombreMayor, const QString &nombreFijo = {});

// The texts of a side's cells, each with its column: a handful per movement,
// kept in a plain list (a statement may hold a hundred thousand of them).
using Celdas = std::vector<std::pair<int, QString>>;

// One ledger movement as a family's query gives it, with the texts of the
// cells of its side already chosen (column → text, amounts not included).
struct Movimiento {
    int idCuenta = 0;
    QString cuenta;
    QDate fecha;
    qint64 cargo = 0, abono = 0;  // ten-thousandths
    QString documento;
    int idDocumento = 0;
    int idGrupo = 0;  // sundry debtor or advance
    Celdas celdas;
};

struct Renglon {
    QStringList celdas;
    bool negrita = false;
    bool subrayado = false;              // the ISPT year totals
    int unirDesde = -1, unirHasta = -1;  // a merge, when given
};

struct Estado {
    std::vector<Renglon> renglones;  // below the heading rows
    qint64 total = 0;
    // The last row of each group before a new one (row numbers of the
    // grid, heading rows counted), for the Infonavit credits' cut rows.
    QList<int> filasCorte;
};

// Lays out a family's movements in query order.
Estado arma(const Familia &f, const std::vector<Movimiento> &movimientos);

// The nómina period of a text such as "3 Semanal [01/01/2024 - 07/01/2024]":
// its number (the text up to two characters after the first blank) and its
// dates (between the first brackets).
QString numeroPeriodo(const QString &texto);
QString fechasPeriodo(const QString &texto);

// The cells of one side of a family's row from the row of its query
// (column name → text, dates as "dd/mm/yyyy"); `izquierda` as `arma` chose.
Celdas celdasDeLado(const Familia &f, const QHash<QString, QString> &fila, bool izquierda);
// The same over a reader of the row's columns by name.
using LectorColumna = std::function<QString(const char *columna)>;
Celdas celdasDeLado(const Familia &f, const LectorColumna &columna, bool izquierda);
// The side a movement takes in a family.
bool vaALaIzquierda(const Familia &f, qint64 cargo, qint64 abono);

// The period of a run: every movement up to and including `fechaCorte`
// ("A la Fecha"), or the months mesIni..mesFin of one year.
struct Periodo {
    bool porPeriodo = false;
    QDate fechaCorte;
    int ejercicio = 0, mesIni = 0, mesFin = 0;
};

// The text of a family's movement query over `numSubcuentas` subaccount
// ids (bound as :c0, :c1...) and the period (:hasta, and :desde by period);
// empty for a family without one or without subaccounts.
QString consultaMovimientos(const Familia &f, int numSubcuentas, bool porPeriodo);

// The ids of the subaccounts of the major account that bear those names, in
// their order.
QList<int> idsSubcuentas(db::Connection &conn, int idMayor, const QStringList &subcuentas);

// The movements of a family's statement in its order, with the cells of
// their sides: the ids of the subaccounts named under the major account,
// then one query over the ledger with those ids and the period as bound
// values.  `consulta` gets the movement query's text (empty when no
// subaccount bears those names).
std::vector<Movimiento> leeMovimientos(db::Connection &conn, const Familia &f, int idMayor,
                                       const QStringList &subcuentas, const Periodo &p, QString *consulta = nullptr);

}  // namespace qv::soporte

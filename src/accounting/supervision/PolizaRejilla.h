#pragma once

#include <QSet>
#include <QString>

class MarcoReporte;
class ModeloRejilla;
class QTableView;
namespace qv::db {
class Query;
}

// One journal entry laid out as it is printed, below the three title rows of
// an entry grid (company, title, column headers): major-account rows with
// their subaccount rows and the closing "SUMAS IGUALES" row.  Two layouts:
//  - movimientos: CTA, SUB, NOMBRE DE CUENTA, CARGOS, ABONOS; one row per
//    movement, the major account's row where it changes;
//  - resumen: CTA, SUB, NOMBRE DE CUENTA, PARCIAL, DEBE, HABER; one row per
//    account and movement side with its sum in PARCIAL, the major account's
//    own debit and credit sums in its first row only.
// Every window that shows an entry (supervision, nómina, capture line,
// write-off) fills its grid through this class.
class PolizaRejilla {
public:
    enum Disposicion { Movimientos, Resumen };
    // Columns of each layout.
    enum { CTA = 0, SUB = 1, NOMBRE = 2, CARGOS = 3, ABONOS = 4 };
    enum { PARCIAL = 3, DEBE = 4, HABER = 5 };

    PolizaRejilla(ModeloRejilla &modelo, Disposicion disposicion);

    static int Columnas(Disposicion d) { return d == Movimientos ? 5 : 6; }
    static QStringList Encabezados(Disposicion d);
    static QList<int> Anchos(Disposicion d);

    // Lays out an entry grid in the summary layout: company, title and
    // headers as its three title rows, amounts right-aligned, its borders.
    static void PreparaResumen(MarcoReporte &marco, QTableView *grid, const QString &empresa, const QString &titulo);
    // The same in the movement layout (CARGOS and ABONOS right-aligned);
    // the window sets its own borders.
    static ModeloRejilla *PreparaMovimientos(MarcoReporte &marco, QTableView *grid, const QString &empresa,
                                             const QString &titulo);

    // Leaves the three title rows (the start of every fill).
    void Limpia();

    // Movement layout: one movement of the current row of `q` (columns
    // tipomovimiento, esctamayor, idctamayor, numctamayor, nomctamayor,
    // posicion, nomcuentacontable, importe).  The major account changes by
    // name or by id, as the window reads it.
    void Movimiento(const qv::db::Query &q, bool mayorPorId = false);
    // The same for a movement already read (the month view keeps its
    // accounts apart from its movements).
    struct Mov {
        QString tipo;  // "Cargo" or "Abono"
        bool enMayor = false;
        qint64 idMayor = 0;
        QString numMayor, nomMayor, posicion, nombre;
        qint64 importe = 0;
    };
    void Movimiento(const Mov &mov, bool mayorPorId = false);
    // Starts a new block of movements (the cheque window's month view): the
    // major account compared next is "none" again and the sums start at 0.
    void NuevoBloque();

    // Summary layout: every row of a query built by ConsultaResumen (a major
    // account that comes back gets its row again, without sums) or by
    // ConsultaPorCuenta (a major account that comes back gets no second
    // row; its further subaccounts follow where they fall).
    void Grupos(qv::db::Query &q);
    void GruposMayorUnaVez(qv::db::Query &q);
    // A whole summary entry into `m`: its rows from the open query `q`
    // (Grupos or GruposMayorUnaVez) and "SUMAS IGUALES".
    static void LlenaResumen(ModeloRejilla &m, qv::db::Query &q, bool mayorUnaVez = false);

    // The closing row: "SUMAS IGUALES" with the debit and credit sums of
    // the rows written since the last block started; gives its row.
    int SumasIguales();

    qint64 Cargos() const { return cargos_; }
    qint64 Abonos() const { return abonos_; }

    // The grouped entry over `desde` (the FROM and WHERE of the movements,
    // the ledger table `contabilidad` as "conta", values bound): one row per
    // account and movement side, ordered cargos first, with the major
    // account's whole debit and credit sums (cargomayor, abonomayor) given
    // by the same query, so an entry is read in one go.
    static QString ConsultaResumen(const QString &desde);
    // The same entry summed per account, both sides together, ordered by
    // the account's nature (creditor accounts first), major account and
    // position: the layout of the closing entries.
    static QString ConsultaPorCuenta(const QString &desde);

    // The closing entries of the current company and branch as the closing
    // routines leave them: the entries of type `idTipoPoliza` of the year
    // (and of the month, when given), whose movements carry the type's name
    // as document and the entry as document id, summed per account into
    // each grid (summary layout, major accounts once) with "SUMAS IGUALES".
    static void LlenaPolizaDeCierre(const QList<ModeloRejilla *> &rejillas, const QString &documento, int idTipoPoliza,
                                    int ejercicio, int mes = 0);

private:
    void grupos(qv::db::Query &q, bool mayorUnaVez);
    static QString consulta(const QString &desde, bool porCuenta);
    // The positions of the movement layout's columns in the query last
    // read: a long month view reads its values by position, not by name.
    struct Posiciones {
        const qv::db::Query *consulta = nullptr;
        int tipo = -1, enMayor = -1, idMayor = -1, numMayor = -1, nomMayor = -1, posicion = -1, nombre = -1,
            importe = -1;
    };
    const Posiciones &posiciones(const qv::db::Query &q);

    int fila(bool negrita = false);
    void importe(int fila, const QString &tipo, qint64 valor);

    ModeloRejilla &m_;
    Disposicion d_;
    QString mayorAnterior_;
    qint64 cargos_ = 0, abonos_ = 0;
    qint64 posicionAnterior_ = 0;
    QSet<QString> mayoresEscritos_;
    Posiciones pos_;
};

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class Tfunc;

namespace qv::db {
class Connection;
class Transaction;
}  // namespace qv::db

namespace qv::importacion {

// The state of the import window that the import routines share.
struct EstadoAltaArchivos {
    QString TipoArchivo;
    bool HayErrores = false;
    QString TextoErrores;
    bool EsQUILMER = false;
    QString TipoMoneda = QStringLiteral("Pesos");
    int IDMoneda = 0;
    // "Utilizar Fecha Americana": the document workbooks' dates are
    // month/day/year.
    bool FechaAmericana = false;
    // "Verificar Clientes": the QUILMER sales import checks every customer
    // before it writes.
    bool VerificarClientes = true;
};

// The file grid as the routines read it: data rows from 1, columns from 1
// (workbook column A), every cell as text.
struct ArchivoLeido {
    int filas = 0;
    int columnas = 0;
    std::function<QString(int columna, int fila)> celda;
    // Writes a cell back (the types that complete the grid itself).
    std::function<void(int columna, int fila, const QString &texto)> ponCelda;
};

// The error grid a run leaves: titles and widths (pixels) of its columns,
// and one row per rejected record (its identifying values, then the reason).
struct ErroresImportacion {
    QStringList titulos;
    QList<int> anchos;
    // At most kListadas rows, then one that counts the rest ("… y N filas
    // más con errores"): a sheet of a million bad rows is not a million
    // lines to read.
    static constexpr int kListadas = 1000;
    QList<QStringList> filas;
    int omitidas = 0;
    // Lists a rejected row (its identifying values, then the reason), or
    // counts it in the last row once kListadas are listed; true when listed.
    bool agrega(QStringList fila);
    // False for the types that use neither the error grid nor the closing
    // step (the grid stays as it was).
    bool usada = true;
};

// The output grid of a lookup type: its titles and one row per document
// found; `usada` when the run built it (the grid stays as it was otherwise).
struct ReporteImportacion {
    QStringList titulos;
    QList<QStringList> filas;
    bool usada = false;
};

// How a run ended: no routine for the type, every row read (the window's
// closing step follows), stopped at a rejected row as the type says, or
// cancelled by the user before a record.
enum class FinImportacion { SinRutina, Completa, Detenida, Cancelada };

// The run of one import type over the file grid: the dispatcher and one
// routine per type (a family told once, such as the classification
// catalogues, is one routine over a table of its members).
//
// A run writes on the business connection in one transaction (on
// PostgreSQL, one of RegistrosPorLote records each, committed as each batch
// fills), committed at the end (one level inside a caller's own
// transaction), with a savepoint around each
// record: a rejected record (a wrapper's refusal, a database error, a cell
// that is no number) leaves nothing of itself and is listed in the error
// grid; the records before it stay.  The
// progress callback is called before each record; when it throws (the
// user's cancel, qv::ui::Cancelada) the run keeps the records done, leaves
// out the one not begun and ends as Cancelada.  The wrappers' statements
// are prepared once per connection, the lookups once per run.
class ImportacionFletes;
class ImportacionGuias;
class ImportacionDocumentos;
class InformacionFacturas;

class Importacion {
public:
    Importacion(Tfunc &f, qv::db::Connection &c, EstadoAltaArchivos &estado);

    // True when the type has a routine here.
    static bool TieneRutina(const QString &tipo);

    FinImportacion Ejecuta(const ArchivoLeido &archivo, ErroresImportacion &errores,
                           const std::function<void(qint64 hecho, qint64 total)> &avance = {});

    // Records written by the last run; the file row a cancel stopped before;
    // the message of a run that stopped without the error grid.
    int Registradas = 0;
    int FilaCancelada = 0;
    // The document types that write their records in blocks (the sales
    // invoices, the deposit vouchers) do so; false: each record through its
    // own save.
    bool DocumentosEnBloque = true;
    QString Aviso;
    // The output grid a lookup type filled ("Obtener Info Facturas").
    ReporteImportacion Reporte;

private:
    // The freight masters (permit holders, drivers, trucks) and the invoice
    // payment lookup are routines of their own over this run.
    friend class ImportacionFletes;
    friend class ImportacionGuias;
    friend class ImportacionDocumentos;
    friend class InformacionFacturas;
    // Rechazada goes on or ends the run as the type says; Detiene always
    // ends it.
    enum class Paso { Omitida, Registrada, Rechazada, Detiene, Sola };
    // One record: fills `identidad` with the row's identifying values first,
    // then checks and writes, giving the reason of a refusal in `mensaje`.
    using Registro = std::function<Paso(int fila, QStringList &identidad, QString &mensaje)>;

    // With `nivelAlEscribir` the record's level is not opened before each
    // row: the record opens it through abreNivel() before its first
    // statement (a document of several rows once, at its last row), and a
    // row that never opens it touches no table.
    FinImportacion corre(bool sigueTrasError, const Registro &registro, bool nivelAlEscribir = false);
    // The records (documents, for the document routines) of one committed
    // batch of corre().
    static constexpr int RegistrosPorLote = 500;
    void abreNivel();
    FinImportacion correPorDocumento(bool sigueTrasError, const Registro &registro) {
        return corre(sigueTrasError, registro, true);
    }
    // The same run written in blocks of rows, for the catalogues whose
    // record is one row: `revisa` reads a row and makes the record's checks
    // without writing (Registrada: its values go into the block; Sola: a row
    // the checks cannot clear alone, written and judged by `registro`, the
    // record's own write); `escribe` writes a block in one statement or COPY.
    // A block the database refuses goes row by row through `registro`.  The
    // records end as corre's do: each whole or not at all, listed in the
    // error grid, the run stopped or going on as the type says.
    using Revision = std::function<Paso(int fila, QStringList &identidad, QString &mensaje, QVariantList &valores)>;
    using Bloque = std::function<void(const std::vector<QVariantList> &filas)>;
    static constexpr int FilasPorBloque = 5000;
    // With `analiza` (records whose checks read the tables the run writes)
    // the statistics are refreshed for the records written alone, as corre's
    // are (blocks' checks do not depend on them).  With `porLotes` the run
    // is committed as corre's is, every RegistrosPorLote records or more,
    // the cut falling where no block is pending.
    FinImportacion correPorBloques(bool sigueTrasError, const Revision &revisa, const Registro &registro,
                                   const Bloque &escribe, bool analiza = false, bool porLotes = false);
    // One record of a run at its own level; false when the run stops there.
    bool registraUna(int fila, bool sigueTrasError, const Registro &registro, FinImportacion &fin,
                     bool nivelAlEscribir = false);
    void rechaza(QStringList identidad, const QString &mensaje);
    // A routine's error grid at its start: titles, widths, no rows.
    void preparaErrores(std::initializer_list<const char *> titulos, std::initializer_list<int> anchos);
    FinImportacion Catalogo(int miembro);
    FinImportacion CartaPorte(int miembro);
    FinImportacion Clientes();
    FinImportacion Proveedores();
    FinImportacion ClientesQuilmer();
    FinImportacion ObtenerNombres();
    FinImportacion SucursalesCompras();
    FinImportacion Fletes(int miembro);
    FinImportacion TablaTrabajo(bool primera);
    FinImportacion ProveedoresQuilmer();
    // A row of the two QUILMER layouts (Quilmer<Parte> tells them apart)
    // read into its party with the checks that read: Omitida, Rechazada, or
    // Registrada for a party ready to write.  `enEspera` answers for the
    // parties of the run checked and not yet written: whether one holds the
    // party's number (`numero`) or its name.
    template <class Parte, class Guardado>
    Paso LeeQuilmer(int fila, QStringList &identidad, QString &mensaje, Parte &p, Guardado &guardado,
                    const std::function<bool(const Parte &p, bool numero)> &enEspera);
    FinImportacion Productos();
    FinImportacion ProductosPrecios();
    FinImportacion Vendedores();
    FinImportacion ClientesVendedores();

    // A check pass over one row: `revisa` gives the row's refusal (empty when
    // it passes); a cell that is no number or date refuses it with its own
    // text.
    QString revisaFila(int fila, const std::function<QString()> &revisa) const;
    QString texto(int col, int fila) const;
    // A row without any text is no record: every routine passes it over.
    bool filaEnBlanco(int fila) const;
    // An integer cell: blank is 0; anything else that is no whole number
    // throws with the row and column named.
    int entero(int col, int fila) const;
    int enteroRedondeado(int col, int fila) const;
    // A date cell ("dd/mm/yyyy"): blank is the run's day; anything else that
    // is no date throws with the row and column named.
    QDateTime fechaOHoy(int col, int fila) const;

    Tfunc &f_;
    qv::db::Connection &c_;
    EstadoAltaArchivos &estado_;
    const ArchivoLeido *archivo_ = nullptr;
    ErroresImportacion *errores_ = nullptr;
    std::function<void(qint64, qint64)> avance_;
    // The level of the record corre() is running, while it runs.
    std::optional<qv::db::Transaction> *nivel_ = nullptr;
    // The login state a record carries, read once per run.
    struct Sesion {
        int idEmpresa = 0, idSucursal = 0;
        QString usuario;
        QDate hoy;
    } sesion_;
};

}  // namespace qv::importacion

/*
 * Compares a workbook of invoices or credit notes with the same kind of documents in the database
 * and returns the rows where the two differ. One column layout per kind drives both the heading
 * check and the cell reading, and the reading does not check headings itself, so that check has to
 * come first. Workbook rows and database rows become the same document type and meet through text
 * keys. One comparison goes from workbook to books and weighs amounts; the other goes from books
 * to workbook and weighs presence only. Nothing is kept between calls except constant tables.
 */
#include "reports/ConciliacionArchivos.h"

#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace qv::documents;

using qv::Currency;
using TipoConc = ConciliacionArchivos::Tipo;
using DocConc = ConciliacionArchivos::Documento;

namespace {

// What a workbook column holds.  A free column is neither checked nor read;
// the note's own date is read when it is one and never refused.
enum class CampoHoja { Fecha, Serie, Numero, Folio, Sucursal, Importe, Nota, Proveedor, Rfc, FechaNota, Libre };

// One column of a layout; its place in the list is the sheet column it describes, so inserting an
// entry shifts every column after it. An empty heading list means the heading of that column is
// not checked.
struct ColumnaHoja {
    CampoHoja campo;
    QStringList encabezados;  // the accepted headings, in capitals
    // UTF-8 text added to the user's message when the heading is not one of those accepted;
    // ValidaEncabezados decodes it with fromUtf8 because of the accents.
    const char *mensaje;
};

// Headings are compared after trimming and capitalising the cell, so an entry written here in
// lower case would never match.
const QStringList kEncFecha{QStringLiteral("FECHA")};
const QStringList kEncFactura{QStringLiteral("FACTURA"), QStringLiteral("NUM FACTURA")};
const QStringList kEncSucursal{QStringLiteral("SUC"), QStringLiteral("SUCURSAL")};
const QStringList kEncImporte{QStringLiteral("IMPORTE")};
const QStringList kEncNota{QStringLiteral("N.C."), QStringLiteral("NOTA"), QStringLiteral("NUM NOTA")};
const QStringList kEncProveedor{QStringLiteral("PROVEEDOR"), QStringLiteral("NOM PROVEEDOR")};
const QStringList kEncRfc{QStringLiteral("RFC"), QStringLiteral("R.F.C.")};

// The layout of each kind's workbook, column A first.
const QList<ColumnaHoja> &Disposicion(TipoConc t) {
    // This is the only layout that has series and number in separate columns; LeeRenglones joins
    // them into the folio.
    static const QList<ColumnaHoja> facturacion{
        {CampoHoja::Fecha, kEncFecha, " La columna No. 1 debe ser la fecha de la factura. "},
        {CampoHoja::Serie, {QStringLiteral("SERIE")}, " La columna No. 2 debe ser la serie de la factura. "},
        {CampoHoja::Numero,
         {QStringLiteral("FACTURA"), QStringLiteral("FOLIO")},
         " La columna No. 3 debe ser el número de la factura. "},
        {CampoHoja::Sucursal, kEncSucursal, " La columna No. 4 debe ser la sucursal de la factura. "},
        {CampoHoja::Importe,
         {QStringLiteral("IMPORTE"), QStringLiteral("TOTAL")},
         " La columna No. 5 debe ser el importe de la factura. "},
    };
    // Column D, the note's date, has no accepted headings and no message, so any title over it
    // passes. The folio is already whole in column B.
    static const QList<ColumnaHoja> notasVentas{
        {CampoHoja::Fecha, kEncFecha, " La columna No. 1 debe ser la fecha de la factura. "},
        {CampoHoja::Folio, kEncFactura, " La columna No. 2 debe ser el número de la factura. "},
        {CampoHoja::Importe, kEncImporte, " La columna No. 3 debe ser el importe de la factura. "},
        {CampoHoja::FechaNota, {}, ""},
        {CampoHoja::Nota, kEncNota, " La columna No. 5 debe ser el número de la nota. "},
        {CampoHoja::Sucursal, kEncSucursal, " La columna No. 6 debe ser la sucursal de la factura. "},
    };
    static const QList<ColumnaHoja> compras{
        {CampoHoja::Fecha, kEncFecha, " La columna No. 1 debe ser la fecha de la factura. "},
        {CampoHoja::Folio, kEncFactura, " La columna No. 2 debe ser el número de la compra. "},
        {CampoHoja::Sucursal, kEncSucursal, " La columna No. 3 debe ser la sucursal de la compra. "},
        {CampoHoja::Proveedor, kEncProveedor, " La columna No. 4 debe ser el proveedor de la compra. "},
        {CampoHoja::Rfc, kEncRfc, " La columna No. 5 debe ser el rfc del proveedor. "},
        {CampoHoja::Importe, kEncImporte, " La columna No. 6 debe ser el importe de la compra. "},
    };
    static const QList<ColumnaHoja> notasCompras{
        {CampoHoja::Fecha, kEncFecha, " La columna No. 1 debe ser la fecha de la compra. "},
        {CampoHoja::Folio, kEncFactura, " La columna No. 2 debe ser el número de la compra. "},
        {CampoHoja::Importe, kEncImporte, " La columna No. 3 debe ser el importe de la compra. "},
        {CampoHoja::FechaNota, {}, ""},
        {CampoHoja::Nota, kEncNota, " La columna No. 5 debe ser el número de la nota. "},
        {CampoHoja::Sucursal, kEncSucursal, " La columna No. 6 debe ser la sucursal de la factura. "},
        {CampoHoja::Proveedor, kEncProveedor, " La columna No. 7 debe ser el proveedor de la compra. "},
        {CampoHoja::Rfc, kEncRfc, " La columna No. 8 debe ser el rfc del proveedor. "},
    };
    // The last kind leaves the switch and takes the return after it, so every path returns a
    // layout.
    switch (t) {
        case TipoConc::Facturacion:
            return facturacion;
        case TipoConc::NotasVentas:
            return notasVentas;
        case TipoConc::Compras:
            return compras;
        case TipoConc::NotasCompras:
            break;
    }
    return notasCompras;
}

// A row with no cells at all counts as blank too, as does one holding only spaces.
bool renglonVacioHoja(const QStringList &renglon) {
    for (const QString &c : renglon)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

// The keys both comparisons look a document up by: the folio (with the note
// number for notes) and, for purchases, the supplier's name or, failing
// that, its RFC.  Names and RFCs compare without regard to case.
constexpr QChar kSepConcilia(0x1f);

// For notes the key is the note number, the separator and the folio: note "12" on invoice "3"
// stays apart from note "1" on invoice "23", which plain joining would confuse. Letter case is
// kept here, so "a120" and "A120" are different folios.
QString claveFolioConcilia(TipoConc t, const DocConc &d) {
    const QString folio = d.folio.trimmed();
    return t == TipoConc::NotasVentas || t == TipoConc::NotasCompras ? d.nota.trimmed() + kSepConcilia + folio : folio;
}

// Sales match on the folio key alone. Purchases add the supplier's name in capitals, because two
// suppliers can use the same folio.
QString clavePrincipal(TipoConc t, const DocConc &d) {
    const QString folio = claveFolioConcilia(t, d);
    return ConciliacionArchivos::TipoParte(t) == u"Proveedor" ? folio + kSepConcilia + d.proveedor.trimmed().toUpper()
                                                              : folio;
}

// Purchases only: the folio with the RFC.
QString claveAlterna(TipoConc t, const DocConc &d) {
    // The doubled separator keeps this key apart from the one by name, since DiferenciasBorrar
    // puts both in one set: folio "55" gives "55", one separator and the name there, but "55", two
    // separators and the RFC here.
    return claveFolioConcilia(t, d) + kSepConcilia + kSepConcilia + d.rfc.trimmed().toUpper();
}

// FechaDeCelda turns an empty cell into 01/01/1900, so that day and anything earlier print as
// blank, as does an invalid date.
QString textoFecha(const QDate &d) {
    return d.isValid() && d > QDate(1900, 1, 1) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A difference row under the kind's columns.
ConciliacionArchivos::Fila filaDiferencia(TipoConc t, const DocConc &d, const QString &diferencia = {}) {
    // The cells of each case must stay in the order of EncabezadosDiferencias and ColumnasImporte,
    // which describe the same columns separately.
    const QString importe = formato::miles(d.importe);
    switch (t) {
        case TipoConc::Facturacion:
            // Only sales invoices show the difference; the other kinds ignore that argument. A row
            // for a document missing on the other side leaves it blank.
            return {textoFecha(d.fecha), d.folio, d.sucursal, importe, diferencia};
        case TipoConc::NotasVentas:
            return {textoFecha(d.fecha), d.folio, importe, textoFecha(d.fechaNota), d.nota, d.sucursal};
        case TipoConc::Compras:
            return {textoFecha(d.fecha), d.folio, d.sucursal, d.proveedor, d.rfc, importe};
        case TipoConc::NotasCompras:
            break;
    }
    return {textoFecha(d.fecha), d.folio, importe, textoFecha(d.fechaNota), d.nota, d.sucursal, d.proveedor, d.rfc};
}

// The column name goes through Latin-1, so plain ASCII names are expected here.
QString textoCampo(qv::db::Query &q, const char *campo) {
    return q.field(QString::fromLatin1(campo)).asString();
}

}  // namespace

// TipoDeTexto casts a position in this list straight to the enum, so the order here must be the
// enum's order.
const QStringList &ConciliacionArchivos::Tipos() {
    static const QStringList tipos{QStringLiteral("FACTURACION"), QStringLiteral("NOTAS DE CRÉDITO (VENTAS)"),
                                   QStringLiteral("COMPRAS"), QStringLiteral("NOTAS DE CRÉDITO (COMPRAS)")};
    return tipos;
}

// The text is trimmed and capitalised before the search, so "compras " is found. When nothing
// matches, `tipo` keeps the value it had.
bool ConciliacionArchivos::TipoDeTexto(const QString &texto, TipoConc &tipo) {
    const qsizetype i = Tipos().indexOf(texto.trimmed().toUpper());
    if (i < 0) return false;
    tipo = static_cast<Tipo>(i);
    return true;
}

// This text does two jobs: it is bound as the tipofactura value in both queries, and comparing it
// with "Proveedor" decides whether keys include the supplier. Changing the wording changes both.
QString ConciliacionArchivos::TipoParte(TipoConc t) {
    return t == TipoConc::Facturacion || t == TipoConc::NotasVentas ? QStringLiteral("Cliente")
                                                                    : QStringLiteral("Proveedor");
}

// Each title given here, apart from the note's date which is not checked, is among those
// Disposicion accepts in the same position. Keep the two in step, or a workbook made with these
// titles would be refused.
QStringList ConciliacionArchivos::EncabezadosArchivo(TipoConc t) {
    switch (t) {
        case TipoConc::Facturacion:
            return {QStringLiteral("FECHA"), QStringLiteral("SERIE"), QStringLiteral("FACTURA"), QStringLiteral("SUC"),
                    QStringLiteral("IMPORTE")};
        case TipoConc::NotasVentas:
            return {QStringLiteral("FECHA"),      QStringLiteral("FACTURA"), QStringLiteral("IMPORTE"),
                    QStringLiteral("FECHA N.C."), QStringLiteral("N.C."),    QStringLiteral("SUC")};
        case TipoConc::Compras:
            return {QStringLiteral("FECHA"),     QStringLiteral("FACTURA"), QStringLiteral("SUC"),
                    QStringLiteral("PROVEEDOR"), QStringLiteral("RFC"),     QStringLiteral("IMPORTE")};
        case TipoConc::NotasCompras:
            break;
    }
    return {QStringLiteral("FECHA"),      QStringLiteral("FACTURA"), QStringLiteral("IMPORTE"),
            QStringLiteral("FECHA N.C."), QStringLiteral("N.C."),    QStringLiteral("SUC"),
            QStringLiteral("PROVEEDOR"),  QStringLiteral("RFC")};
}

QStringList ConciliacionArchivos::EncabezadosDiferencias(TipoConc t) {
    // Series and number are already one folio in a difference row, so SERIE drops out and
    // DIFERENCIA is added at the end.
    if (t == TipoConc::Facturacion)
        return {QStringLiteral("FECHA"), QStringLiteral("FACTURA"), QStringLiteral("SUC"), QStringLiteral("IMPORTE"),
                QStringLiteral("DIFERENCIA")};
    return EncabezadosArchivo(t);
}

// Positions count from 1 within EncabezadosDiferencias: for sales invoices 4 is IMPORTE and 5 is
// DIFERENCIA, for purchases 6 is IMPORTE, and for both kinds of notes it is 3.
QList<int> ConciliacionArchivos::ColumnasImporte(TipoConc t) {
    switch (t) {
        case TipoConc::Facturacion:
            return {4, 5};
        case TipoConc::Compras:
            return {6};
        case TipoConc::NotasVentas:
        case TipoConc::NotasCompras:
            break;
    }
    return {3};
}

// Every failure adds its text to `mensaje` rather than stopping at the first, so the user sees all
// the wrong columns at once.
bool ConciliacionArchivos::ValidaEncabezados(TipoConc t, const QList<QStringList> &hoja, QString &mensaje) {
    mensaje.clear();
    bool falla = false;
    // Row 0 holds the headings, so at least one more row is needed, and a lone second row that is
    // blank counts as no data.
    if (hoja.size() < 2 || (hoja.size() == 2 && renglonVacioHoja(hoja[1]))) {
        mensaje += QStringLiteral(" No está cargado el archivo. ");
        falla = true;
    }
    // value() gives an empty list for an empty sheet and an empty string for a short row, so
    // missing headings fail the comparison below instead of reading out of range.
    const QStringList encabezados = hoja.value(0);
    const QList<ColumnaHoja> &columnas = Disposicion(t);
    for (int c = 0; c < columnas.size(); ++c) {
        if (columnas[c].encabezados.isEmpty()) continue;
        if (columnas[c].encabezados.contains(encabezados.value(c).trimmed().toUpper())) continue;
        mensaje += QString::fromUtf8(columnas[c].mensaje);
        falla = true;
    }
    return !falla;
}

// Rows are gathered in a local list and handed over only at the end: after a false return
// `renglones` is empty and `error` names the cell, never a partial reading.
bool ConciliacionArchivos::LeeRenglones(TipoConc t, const QList<QStringList> &hoja, QList<DocConc> &renglones,
                                        QString &error) {
    renglones.clear();
    error.clear();
    QList<DocConc> leidos;
    const QList<ColumnaHoja> &columnas = Disposicion(t);
    // Reading starts after the headings and ends at the first blank row, so anything below a gap,
    // such as totals, is not read.
    for (int r = 1; r < hoja.size() && !renglonVacioHoja(hoja[r]); ++r) {
        DocConc d;
        d.renglon = r;
        QString serie, numero;
        for (int c = 0; c < columnas.size(); ++c) {
            // A row shorter than the layout gives empty cells rather than an index error.
            const QString celda = hoja[r].value(c).trimmed();
            switch (columnas[c].campo) {
                case CampoHoja::Fecha:
                    // An empty date cell is accepted as 01/01/1900; only text that cannot be read
                    // as a date stops the reading.
                    if (!FechaDeCelda(celda, d.fecha)) {
                        error = QStringLiteral("La fecha '%1' del renglón %2 del archivo no es una fecha válida.")
                                    .arg(celda)
                                    .arg(r + 1);
                        return false;
                    }
                    break;
                case CampoHoja::Importe:
                    if (!ImporteDeCelda(celda, d.importe)) {
                        error = QStringLiteral(
                                    "El importe '%1' del renglón %2 del archivo no es un valor numérico "
                                    "válido.")
                                    .arg(celda)
                                    .arg(r + 1);
                        return false;
                    }
                    break;
                case CampoHoja::Serie:
                    serie = celda;
                    break;
                case CampoHoja::Numero:
                    numero = celda;
                    break;
                case CampoHoja::Folio:
                    d.folio = celda;
                    break;
                case CampoHoja::Sucursal:
                    d.sucursal = celda;
                    break;
                case CampoHoja::Nota:
                    d.nota = celda;
                    break;
                case CampoHoja::Proveedor:
                    d.proveedor = celda;
                    break;
                case CampoHoja::Rfc:
                    d.rfc = celda;
                    break;
                case CampoHoja::FechaNota: {
                    QDate f;
                    // A date that cannot be read leaves fechaNota unset, and DiferenciasCargar
                    // then takes the one in the books.
                    if (!celda.isEmpty() && FechaDeCelda(celda, f)) d.fechaNota = f;
                    break;
                }
                case CampoHoja::Libre:
                    break;
            }
        }
        // A sales invoice's folio is its series followed by its number.
        if (t == TipoConc::Facturacion) d.folio = serie + numero;
        leidos << d;
    }
    renglones = leidos;
    return true;
}

// Reads the company branch's documents of the kind without limits of date or currency, so a
// workbook row can find its document whatever its period. The order matters, since
// DiferenciasCargar keeps the first document under each key.
QList<DocConc> ConciliacionArchivos::DocumentosParaBuscar(qv::db::Connection &cnn, TipoConc t, int idEmpresa,
                                                          int idSucursal) {
    QString sql;
    if (EsFactura(t)) {
        // The supplier's name as the supplier master has it; purchases read
        // in the order the lookup by RFC takes the first of.
        sql = QStringLiteral(
            "SELECT f.idfactura, f.numfaccomp, COALESCE(p.nomproveedor, '') AS nomproveedor, f.rfcproveedor, "
            "f.fechafactura AS fecha, f.totalpagar AS importe, f.estadofactura AS estado "
            "FROM facturas f LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor "
            "WHERE f.idempresa = :empresa AND f.idsucursal = :sucursal AND f.tipofactura = :tipo");
        sql += t == TipoConc::Compras ? QStringLiteral(" ORDER BY f.nomproveedor, f.serie, f.numfactura, f.idfactura")
                                      : QStringLiteral(" ORDER BY f.idfactura");
    } else {
        // The join to the details gives one document per invoice a note touches, so a note on
        // three invoices gives three keys. A note without details still gives one, with an empty
        // folio.
        sql = QStringLiteral(
            "SELECT n.idnota, n.numnotacomp, COALESCE(fa.numfaccomp, '') AS numfaccomp, "
            "COALESCE(p.nomproveedor, '') AS nomproveedor, COALESCE(p.rfc, '') AS rfcproveedor, n.fecha, "
            "n.totalpagar AS importe, n.estadonota AS estado "
            "FROM notas n LEFT JOIN \"notas detalles\" nd ON nd.idnota = n.idnota "
            "LEFT JOIN facturas fa ON fa.idfactura = nd.idfactura "
            "LEFT JOIN proveedores p ON p.idproveedor = n.idproveedor "
            "WHERE n.idempresa = :empresa AND n.idsucursal = :sucursal AND n.tipofactura = :tipo "
            "ORDER BY n.serie, n.numnota, fa.serie, fa.numfactura, n.idnota");
    }
    qv::db::Query q(cnn, sql);
    q.bind(QStringLiteral("empresa"), idEmpresa);
    q.bind(QStringLiteral("sucursal"), idSucursal);
    q.bind(QStringLiteral("tipo"), TipoParte(t));
    q.open();
    QList<DocConc> docs;
    for (; !q.eof(); q.next()) {
        DocConc d;
        d.folio = textoCampo(q, "numfaccomp");
        if (!EsFactura(t)) d.nota = textoCampo(q, "numnotacomp");
        d.proveedor = textoCampo(q, "nomproveedor");
        d.rfc = textoCampo(q, "rfcproveedor");
        d.fecha = q.field(QStringLiteral("fecha")).asDate();
        // The query brings a single date for a note, and it serves as both dates of the document.
        if (!EsFactura(t)) d.fechaNota = d.fecha;
        d.importe = q.field(QStringLiteral("importe")).asCurrency();
        // Cancelled documents stay in the list so that they are still found; DiferenciasCargar
        // counts their amount as zero.
        d.cancelado = textoCampo(q, "estado").trimmed().toUpper() == u"CANCELADO";
        docs << d;
    }
    return docs;
}

// Reads the documents of one currency within a range of dates, either months of a year or
// everything up to a cutoff day, and optionally of one purchase branch.
QList<DocConc> ConciliacionArchivos::DocumentosDelPeriodo(qv::db::Connection &cnn, TipoConc t, const Filtro &f) {
    QDate desde(1900, 1, 1), hasta;
    if (f.porPeriodo) {
        // Months outside the year are pulled in at the open end: a first month of 0 becomes
        // January and a last month of 13 becomes December.
        desde = QDate(f.ejercicio, std::max(f.mesInicial, 1), 1);
        // The upper limit is the first day after the range and is left out by the query: months 3
        // to 5 of 2024 read from 01/03/2024 up to, but not including, 01/06/2024. This way times
        // on the last day are included.
        hasta = QDate(f.ejercicio, std::min(f.mesFinal, 12), 1).addMonths(1);
    } else {
        hasta = f.fechaCorte.addDays(1);
    }
    // An impossible month, an unset cutoff date or a reversed range gives an empty list without
    // touching the database.
    if (!desde.isValid() || !hasta.isValid() || desde >= hasta) return {};
    QString sql;
    if (EsFactura(t)) {
        sql = QStringLiteral(
            "SELECT f.numfaccomp, f.nomproveedor, f.rfcproveedor, f.fechafactura AS fecha, "
            "f.totalpagar AS importe, COALESCE(sc.clavesucursalcomp, '') AS clavesucursalcomp, "
            "COALESCE(sc.nomsucursalcomp, '') AS nomsucursalcomp "
            "FROM facturas f LEFT JOIN \"sucursales compras\" sc ON sc.idsucursalcomp = f.idsucursalcomp "
            "WHERE f.tipofactura = :tipo AND f.idempresa = :empresa AND f.idsucursal = :sucursal "
            "AND f.idmoneda = :moneda AND f.fechafactura >= :desde AND f.fechafactura < :hasta");
        sql += t == TipoConc::Compras ? QStringLiteral(" ORDER BY f.nomproveedor, f.serie, f.numfactura, f.idfactura")
                                      : QStringLiteral(" ORDER BY f.serie, f.numfactura, f.idfactura");
    } else {
        sql = QStringLiteral(
            "SELECT n.numnotacomp, COALESCE(fa.numfaccomp, '') AS numfaccomp, "
            "COALESCE(p.nomproveedor, '') AS nomproveedor, COALESCE(p.rfc, '') AS rfcproveedor, n.fecha, "
            "COALESCE(nd.totalpagar, 0) AS importe, COALESCE(sc.clavesucursalcomp, '') AS clavesucursalcomp, "
            "COALESCE(sc.nomsucursalcomp, '') AS nomsucursalcomp "
            "FROM notas n LEFT JOIN \"notas detalles\" nd ON nd.idnota = n.idnota "
            "LEFT JOIN facturas fa ON fa.idfactura = nd.idfactura "
            "LEFT JOIN proveedores p ON p.idproveedor = n.idproveedor "
            "LEFT JOIN \"sucursales compras\" sc ON sc.idsucursalcomp = fa.idsucursalcomp "
            "WHERE n.tipofactura = :tipo AND n.idempresa = :empresa AND n.idsucursal = :sucursal "
            "AND n.idmoneda = :moneda AND n.fecha >= :desde AND n.fecha < :hasta "
            "ORDER BY n.serie, n.numnota, fa.serie, fa.numfactura, n.idnota");
    }
    // Both statements use the same six parameter names, so one set of bindings serves either; a
    // parameter added to one has to be added to the other.
    qv::db::Query q(cnn, sql);
    q.bind(QStringLiteral("tipo"), TipoParte(t));
    q.bind(QStringLiteral("empresa"), f.idEmpresa);
    q.bind(QStringLiteral("sucursal"), f.idSucursal);
    q.bind(QStringLiteral("moneda"), f.idMoneda);
    q.bind(QStringLiteral("desde"), desde);
    q.bind(QStringLiteral("hasta"), hasta);
    q.open();
    // The branch of purchase is compared here, in capitals as the user
    // reads it (the database's UPPER leaves accented letters alone).
    const QString sucursal = f.nomSucursal.trimmed().toUpper();
    QList<DocConc> docs;
    for (; !q.eof(); q.next()) {
        // An empty branch name lets all rows through. With a name given, documents without a
        // purchase branch carry an empty one and are left out.
        if (!sucursal.isEmpty() && textoCampo(q, "nomsucursalcomp").trimmed().toUpper() != sucursal) continue;
        DocConc d;
        d.folio = textoCampo(q, "numfaccomp");
        d.sucursal = textoCampo(q, "clavesucursalcomp");
        d.proveedor = textoCampo(q, "nomproveedor");
        d.rfc = textoCampo(q, "rfcproveedor");
        d.fecha = q.field(QStringLiteral("fecha")).asDate();
        d.importe = q.field(QStringLiteral("importe")).asCurrency();
        if (!EsFactura(t)) {
            d.nota = textoCampo(q, "numnotacomp");
            d.fechaNota = d.fecha;
        }
        docs << d;
    }
    return docs;
}

// Lists the workbook rows the books lack or hold with another amount. Each row is looked up on its
// own, so a row repeated in the workbook is compared twice with the same document.
QList<ConciliacionArchivos::Fila> ConciliacionArchivos::DiferenciasCargar(TipoConc t, const QList<DocConc> &renglones,
                                                                          const QList<DocConc> &libros) {
    // The first document of the books under each key, as the books are read.
    QHash<QString, const DocConc *> principal, alterna;
    const bool proveedor = TipoParte(t) == u"Proveedor";
    // QHash::insert keeps the last: walked backwards so the first stays.
    for (auto it = libros.crbegin(); it != libros.crend(); ++it) {
        // The hashes point into `libros` instead of copying, which holds because the list is
        // neither changed nor released during the call.
        principal.insert(clavePrincipal(t, *it), &*it);
        if (proveedor) alterna.insert(claveAlterna(t, *it), &*it);
    }
    QList<Fila> filas;
    for (const DocConc &r : renglones) {
        const DocConc *libro = principal.value(clavePrincipal(t, r));
        // The supplier's name may be written differently in the workbook, so a purchase not found
        // by name gets a second chance by RFC.
        if (!libro && proveedor) libro = alterna.value(claveAlterna(t, r));
        if (!libro) {
            filas << filaDiferencia(t, r);
            continue;
        }
        // Workbook less books: 1160 against 1000 gives 160, and 900 against 1000 gives -100.
        // Against a cancelled document the whole workbook amount is the difference, so such a row
        // passes only when its amount is zero.
        const Currency diferencia = r.importe - (libro->cancelado ? Currency() : libro->importe);
        if (diferencia.isZero()) continue;
        // A note the workbook gives no date of is dated as the books have it.
        DocConc fila = r;
        // The test goes through textoFecha, so a date of 01/01/1900 counts as missing just like an
        // unset one.
        if (textoFecha(fila.fechaNota).isEmpty()) fila.fechaNota = libro->fechaNota;
        filas << filaDiferencia(t, fila, t == TipoConc::Facturacion ? formato::miles(diferencia) : QString());
    }
    return filas;
}

// Lists the documents of the books that the workbook does not mention. Amounts are not compared
// here; that belongs to DiferenciasCargar.
QList<ConciliacionArchivos::Fila> ConciliacionArchivos::DiferenciasBorrar(TipoConc t, const QList<DocConc> &renglones,
                                                                          const QList<DocConc> &libros) {
    QSet<QString> enArchivo;
    const bool proveedor = TipoParte(t) == u"Proveedor";
    for (const DocConc &r : renglones) {
        enArchivo.insert(clavePrincipal(t, r));
        if (proveedor) enArchivo.insert(claveAlterna(t, r));
    }
    QList<Fila> filas;
    for (const DocConc &d : libros) {
        if (enArchivo.contains(clavePrincipal(t, d))) continue;
        // One match by name or by RFC is enough to keep a purchase off the list.
        if (proveedor && enArchivo.contains(claveAlterna(t, d))) continue;
        filas << filaDiferencia(t, d);
    }
    return filas;
}

// Tries written dates first and a spreadsheet day number last; `fecha` is left untouched when
// neither fits.
bool ConciliacionArchivos::FechaDeCelda(const QString &texto, QDate &fecha) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        fecha = QDate(1900, 1, 1);
        return true;
    }
    // The day alone: a time after it (" 10:30" or "T10:30:00") is left out.
    const QString dia = t.section(QRegularExpression(QStringLiteral("[ T]")), 0, 0);
    // Day comes before month in the slashed forms, so 03/04/2024 is 3 April. The second form takes
    // days and months without a leading zero, such as 3/4/2024.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd-MM-yyyy"}) {
        const QDate d = QDate::fromString(dia, QString::fromLatin1(formato));
        if (d.isValid()) {
            fecha = d;
            return true;
        }
    }
    // A spreadsheet's day number (1 = 31/12/1899 in the 1900 date system).
    bool ok = false;
    const double serie = t.toDouble(&ok);
    // 45292 is 01/01/2024, and 45292.75 is the same day because the cast drops the time. The upper
    // limit keeps the result within the year 9999.
    if (ok && serie >= 1 && serie < 2958466) {
        fecha = QDate(1899, 12, 30).addDays(qint64(serie));
        return true;
    }
    return false;
}

bool ConciliacionArchivos::ImporteDeCelda(const QString &texto, Currency &importe) {
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2);
    }
    // Inner spaces go before the conversion, so "1 250.00" is read as "1250.00".
    t.remove(u' ');
    try {
        // Text that is not an amount is reported by exception; it becomes a plain false here so
        // that LeeRenglones can name the cell and row.
        importe = qv::importeDeTexto(t);
    } catch (const qv::TextConversionError &) {
        return false;
    }
    if (negativo) importe = Currency() - importe;
    return true;
}

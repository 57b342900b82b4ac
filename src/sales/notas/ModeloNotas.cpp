/*
 * Fills and shows the list of notes of one period, and deletes the marked ones. llena and agrega
 * share one SELECT and one reader, leeNotas, which folds the joined line rows into one row per
 * note, and both hand the complete new list to reemplaza. The kind of person chosen in llena stays
 * in cliente_, where later calls to agrega and headerData take it from, so llena should run before
 * them. Deletion itself is left to a function the caller passes in.
 */
#include "sales/notas/ModeloNotas.h"

#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"

#include <QBrush>
#include <QColor>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

// A table has no children, so a valid parent has no columns.
int ModeloNotas::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : NumColumnas;
}

// The empty row (idNota 0) keeps its check box and alignment but shows no text and no colour.
QVariant ModeloNotas::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(filas_.size())) return {};
    const FilaNota &f = filas_[size_t(index.row())];
    const bool guardada = f.idNota > 0;
    switch (role) {
        case Qt::CheckStateRole:
            return index.column() == ColMarca ? marcaDe(f) : QVariant();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            return guardada && index.column() != ColMarca ? QVariant(QBrush(QColor(216, 228, 248))) : QVariant();
        case Qt::ToolTipRole:
            // Only the three long texts (person, invoices, concept) have a tooltip; they fall
            // through to the display case, so tooltip and cell show the same text.
            if (index.column() < ColPersona || index.column() > ColConcepto) return {};
            [[fallthrough]];
        case Qt::DisplayRole:
            if (!guardada) return QString();
            switch (index.column()) {
                case ColNumero:
                    return QString::number(f.numNota);
                case ColFecha:
                    return f.fecha.toString(QStringLiteral("dd/MM/yyyy"));
                case ColPersona:
                    return f.persona;
                case ColFacturas:
                    return f.facturas;
                case ColConcepto:
                    return f.concepto;
                case ColSubtotal:
                    return conMascara(f.subtotal);
                case ColPorcIVA:
                    return QStringLiteral("% ") + plano(f.porcIVA);
                case ColIVA:
                    return conMascara(f.iva);
                case ColTotal:
                    return conMascara(f.total);
                case ColIDNota:
                    return QString::number(f.idNota);
                default:
                    return {};
            }
        default:
            return {};
    }
}

QVariant ModeloNotas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= NumColumnas)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by Columna, so a new column needs its title at the same position. The entry of
    // ColPersona is blank because its title depends on cliente_ and is answered before the table
    // is used.
    static const char *const titulos[NumColumnas] = {
        "",      "Nota No.", "Fecha", "",      "Aplicado a Factura(s) No.", "Concepto", "Subtotal",
        "% IVA", "IVA",      "Total", "IDNota"};
    if (section == ColPersona) return cliente_ ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    return QString::fromUtf8(titulos[section]);
}

namespace {

// The notes `q` selects (the columns below, with their lines in line
// order), one row each; `cliente` picks the customer's name or the
// supplier's.
std::vector<FilaNota> leeNotas(db::Query &q, bool cliente) {
    // Works by change of id, so the rows of a note must be adjacent and in line order. Rows (7,
    // A1), (7, A2), (9, B3) give two notes, with "A1,A2" and "B3" as invoices; concept and IVA
    // rate come from the first row of each.
    std::vector<FilaNota> leidas;
    QStringList facturas;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("idnota")).asInteger();
        if (leidas.empty() || leidas.back().idNota != id) {
            // The invoices of a note are complete only when the next one starts, which is why the
            // last note is closed separately after the loop.
            if (!leidas.empty()) leidas.back().facturas = facturas.join(u',');
            facturas.clear();
            FilaNota f;
            f.idNota = id;
            f.numNota = q.field(QStringLiteral("numnota")).asInteger();
            f.fecha = q.field(QStringLiteral("fecha")).asDateTime().date();
            f.persona = q.field(cliente ? QStringLiteral("nomcliente") : QStringLiteral("nomproveedor")).asString();
            f.subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
            f.iva = q.field(QStringLiteral("iva")).asCurrency();
            f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
            f.concepto = q.field(QStringLiteral("nomcuentacontable")).asString();
            f.porcIVA = q.field(QStringLiteral("porcentajeiva")).asCurrency();
            leidas.push_back(f);
        }
        // The note's own row was added above, so skipping here loses only the invoice text, not
        // the note.
        if (q.field(QStringLiteral("numfactura")).isNull()) continue;  // a note without lines
        const QString completo = q.field(QStringLiteral("numfaccomp")).asString().trimmed();
        facturas << (completo.isEmpty() ? QString::number(q.field(QStringLiteral("numfactura")).asInteger())
                                        : completo);
    }
    if (!leidas.empty()) leidas.back().facturas = facturas.join(u',');
    return leidas;
}

// Ends in a blank and an open WHERE, so that callers append further "AND" terms and their order.
// Each caller must bind :empresa and :sucursal. The LEFT JOIN lets notes without lines through.
const char *const kSelectNotas =
    "SELECT n.idnota, n.numnota, n.fecha, n.nomcliente, n.nomproveedor, n.subtotal, n.iva, n.totalpagar, "
    "d.numfactura, d.numfaccomp, d.nomcuentacontable, d.porcentajeiva "
    "FROM vista_notas n LEFT JOIN vista_notas_detalles d ON d.idnota = n.idnota "
    "WHERE n.idempresa = :empresa AND n.idsucursal = :sucursal ";

}  // namespace

void ModeloNotas::llena(db::Connection &c, int idEmpresa, int idSucursal, int ejercicio, int mes,
                        const QString &tipoNota, const QString &tipoPersona) {
    // Set before the read because leeNotas picks the name column by it. Anything other than
    // "PROVEEDOR", in any case, counts as customer.
    cliente_ = tipoPersona.trimmed().toUpper() != QLatin1String("PROVEEDOR");
    // The period as a date range (the index on the date serves it); the
    // lines come with their note, in line order.
    const QDate desde(ejercicio, mes, 1);
    std::vector<FilaNota> leidas;
    // An impossible month such as 13 makes the date invalid; no query runs and the list is
    // replaced by an empty one.
    if (desde.isValid()) {
        db::Query q(c, QLatin1String(kSelectNotas) +
                           QStringLiteral("AND n.fecha >= :desde AND n.fecha < :hasta AND n.tiponota = :tipo "
                                          "AND n.tipofactura = :persona "
                                          "ORDER BY n.numcliente, n.numproveedor, n.numnota, n.idnota, "
                                          "d.idnotadetalle"));
        q.bind(QStringLiteral("empresa"), idEmpresa).bind(QStringLiteral("sucursal"), idSucursal);
        // The end is exclusive: month 12 runs from 1 December up to, but not including, 1 January
        // of the next year, so a time late on the last day still falls inside.
        q.bind(QStringLiteral("desde"), desde).bind(QStringLiteral("hasta"), desde.addMonths(1));
        q.bind(QStringLiteral("tipo"), tipoNota).bind(QStringLiteral("persona"), tipoPersona);
        leidas = leeNotas(q, cliente_);
    }
    reemplaza(std::move(leidas));
}

// Neither period nor kind of note is checked, and the row goes to the end instead of its sorted
// place until llena runs again.
bool ModeloNotas::agrega(db::Connection &c, int idEmpresa, int idSucursal, int idNota, const QString &persona) {
    db::Query q(c, QLatin1String(kSelectNotas) + QStringLiteral("AND n.idnota = :nota ORDER BY d.idnotadetalle"));
    q.bind(QStringLiteral("empresa"), idEmpresa).bind(QStringLiteral("sucursal"), idSucursal);
    q.bind(QStringLiteral("nota"), idNota);
    std::vector<FilaNota> leida = leeNotas(q, cliente_);
    if (leida.empty()) return false;
    leida.front().persona = persona;
    std::vector<FilaNota> filas = filas_;
    // The placeholder row goes away once there is a real note to show.
    if (filas.size() == 1 && filas.front().idNota <= 0) filas.clear();
    filas.push_back(leida.front());
    reemplaza(std::move(filas));
    return true;
}

// Deletes in two passes: the loop asks `elimina` for each marked stored note, and quitaMarcadas
// then takes out the rows still marked.
QString ModeloNotas::eliminaMarcadas(const std::function<bool(const FilaNota &, QString &)> &elimina) {
    QString avisos;
    for (int i = 0; i < int(filas_.size()); ++i) {
        const FilaNota &f = filas_[size_t(i)];
        if (!f.marcada || f.idNota <= 0) continue;
        QString error;
        if (elimina(f, error)) continue;
        avisos += error + QLatin1Char(' ') + QString::number(f.numNota) + QStringLiteral(". ");
        // Unmarking is what keeps a refused note in the list. For note 15 refused with "Nota
        // aplicada" the answer gains "Nota aplicada 15. ".
        marca(i, false);
    }
    quitaMarcadas();
    return avisos;
}

Currency ModeloNotas::totalNotas() const {
    // Marked notes count as well, until they are deleted; the empty row adds nothing.
    Currency t;
    for (const FilaNota &f : filas_) t = t + f.total;
    return t;
}

}  // namespace qv::sales

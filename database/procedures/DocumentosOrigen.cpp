// Source documents of an invoice: the list of a company's documents of one
// kind (invoices, pre-invoices or pro-formas, remissions, quotations) and one
// document with its header repeated on each of its lines, as the invoice and
// waybill windows copy it into their capture.
#include "database/procedures/ContabilidadComun.h"
#include "platform/db/MemTable.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// One kind of document: its tables and the columns that differ among them.
struct Origen {
    // Key that origen() compares with the normalised text, so it is written in capitals and
    // without accents.
    const char *tipo;
    // These strings are pasted into the SQL and rely on its aliases: d is the document, x its
    // line, c the client, cmp the client's payment method row, p the product and cu the unit
    // catalogue. filtro is a complete condition for the list query, which joins only d and c, so
    // it cannot refer to cmp, p or cu.
    const char *tabla, *id, *numero, *fecha, *serie, *detalles, *filtro;
    // Header expressions that not every table has.
    const char *diasCondPago, *idMoneda, *condPago, *referencia, *requisicion, *proveedor, *predial, *ubicacion,
        *ordenCompra, *usoCFDI, *formaPago, *metodoPago;
    // Line expressions.
    const char *numProducto, *nomUnidad, *idProdServ, *idUnidad, *idObjImp, *porcRetLoc, *importeRetLoc;
};

// Values are matched to fields by position, and since all of them are plain strings, two swapped
// ones still compile. Where a kind has no such column, '' or 0 takes its place, so that each kind
// returns the same set of columns. Remissions and quotations take the CFDI use, payment form and
// payment method from the client's row (cmp) and the product and unit keys from the product (p);
// pre-invoices and invoices take them from their own header and lines.
const Origen Origenes[] = {
    {"REMISION", "remisiones", "idremision", "numremision", "fecharemision", "prefijo", "remisiones detalles",
     "d.tiporemision = 'Cliente' AND d.estadoremision = 'Activo'", "d.diascondpago", "d.idmoneda", "d.condpago",
     "''", "d.numrequisicion", "d.numproveedorcompra", "d.numpredial", "d.ubicacion", "d.ordencompra",
     "cmp.idcatusocfdi", "cmp.idcatformapago", "cmp.idcatmetodopago", "x.numproducto", "x.unimedproducto",
     "COALESCE(p.idcatalogoprodserv, 0)", "COALESCE(p.idcatclaveunidad, 0)", "0", "0", "0"},
    {"COTIZACION", "cotizaciones", "idcotizacion", "numcotizacion", "fechacotizacion", "serie",
     "cotizaciones detalles", "d.tipocotizacion = 'Cliente' AND d.eliminado = 0", "d.diascondpago", "d.idmoneda",
     "d.condpago", "''", "d.numrequisicion", "d.numproveedorcompra", "d.numpredial", "d.ubicacion", "d.ordencompra",
     "cmp.idcatusocfdi", "cmp.idcatformapago", "cmp.idcatmetodopago", "x.numproducto", "x.unimedproducto",
     "COALESCE(p.idcatalogoprodserv, 0)", "COALESCE(p.idcatclaveunidad, 0)", "0", "0", "0"},
    {"PREFACTURA", "prefacturas", "idprefactura", "numprefactura", "fecha", "serie", "prefacturas detalles",
     "d.tipoprefactura = :tipo", "0", "COALESCE(c.idmoneda, 0)", "d.condicionesdepago", "d.referencia", "''", "''",
     "''", "''", "d.ordencompra", "d.idcatusocfdi", "d.idcatformapago", "d.idcatmetodopago",
     "COALESCE(p.numproducto, 0)", "COALESCE(cu.nomunidad, '')", "x.idcatprodserv", "x.idcatclaveunidad",
     "x.idcatobjimp", "x.porcretloc", "x.importeretloc"},
    {"FACTURA", "facturas", "idfactura", "numfactura", "fechafactura", "serie", "facturas detalles",
     "d.tipofactura = 'Cliente' AND d.eselectronica = 1", "d.diascondpago", "d.idmoneda", "d.condpago",
     "d.referencia", "''", "''", "''", "''", "''", "d.idcatusocfdi", "d.idcatformapago", "d.idcatmetodopago",
     "x.numproducto", "x.unimedproducto", "x.idcatprodserv", "x.idcatclaveunidad", "x.idcatobjimp", "x.porcretloc",
     "x.importeretloc"},
};

// Finds the table entry for the kind the caller typed, or nullptr when there is none. The pointer
// refers to the static table, so nobody frees it. filtroTipo receives the text to compare with
// tipoprefactura, which matters only for the kind whose filter contains :tipo.
const Origen *origen(const QString &tipo, QString &filtroTipo) {
    QString t = tipo.trimmed().toUpper();
    // Lets accented names match the keys: "Cotización" becomes "COTIZACIÓN" with toUpper() and
    // then "COTIZACION".
    t.replace(QChar(u'Ó'), QLatin1Char('O')).replace(QChar(u'Í'), QLatin1Char('I'));
    filtroTipo = tipo.trimmed();
    if (t == QLatin1String("PROFORMA")) {
        // Pro-formas and pre-invoices share the prefacturas table and differ by tipoprefactura.
        // The value to look for is set to one exact spelling, so "PROFORMA" or "proforma" from the
        // caller both search for "Proforma".
        filtroTipo = QStringLiteral("Proforma");
        t = QStringLiteral("PREFACTURA");
    } else if (t == QLatin1String("PREFACTURA")) {
        filtroTipo = QStringLiteral("Prefactura");
    }
    for (const Origen &o : Origenes)
        if (t == QLatin1String(o.tipo)) return &o;
    return nullptr;
}

// Turns the table's C strings into QString for arg(); QStringLiteral works only on literals.
QString S(const char *s) {
    return QString::fromLatin1(s);
}

// The query's rows become the procedure's result rows.
void devuelve(db::ProcContext &ctx, db::Query &q) {
    db::MemTable &t = ctx.rows();
    const QStringList columnas = q.fieldNames();
    // The columns are set before the loop, so a query without rows still gives the caller its
    // column names.
    t.setColumns(columnas);
    for (; !q.eof(); q.next()) {
        std::vector<QVariant> v;
        v.reserve(columnas.size());
        // Values are fetched by name, so two result columns with the same name could not be told
        // apart. This is why the SELECTs below give an alias to columns that the header and the
        // line have in common.
        for (const QString &c : columnas) v.push_back(q.field(c).value());
        t.appendRow(std::move(v));
    }
}

// @choice "A la fecha" lists the documents of the reference date's year up to
// the end of that day, newest first; "Por numero" the documents with the
// typed number, whatever their date.  Both within the company and, for the
// documents a branch issues, within the login branch: one branch never
// copies another's remission or invoice.
int repTipoDocumento(db::ProcContext &ctx) {
    QString filtroTipo;
    const Origen *o = origen(ctx.text(QStringLiteral("pTipoDocumento")), filtroTipo);
    if (!o) return -1;
    // Pre-invoices are the company's and have no branch.
    const bool porSucursal = QLatin1String(o->tabla) != QLatin1String("prefacturas");
    // Any other text, even an empty one, means the search by date.
    const bool porNumero = ctx.text(QStringLiteral("pTipoBusqueda")).trimmed().compare(
                               QLatin1String("Por numero"), Qt::CaseInsensitive) == 0;
    // The multi-argument arg() replaces all the markers in one pass and does not look for markers
    // inside the inserted text. The description shown is the first one in alphabetical order among
    // the lines, not that of the first line; a document without lines is still listed, with an
    // empty description.
    const QString sql =
        QStringLiteral(
            "SELECT d.%1 AS serie, d.%2 AS numdocumento, d.%3 AS fechadocumento, "
            "COALESCE(c.numcliente, 0) AS numcliente, COALESCE(c.nomcliente, '') AS nomcliente, "
            "COALESCE((SELECT MIN(x.descripcion) FROM \"%4\" x WHERE x.%5 = d.%5), '') AS descripcion, "
            "d.subtotal, d.iva, d.totalpagar, d.%5 AS iddocumento "
            "FROM %6 d LEFT JOIN clientes c ON c.idcliente = d.idcliente "
            "WHERE d.idempresa = :e AND %7 AND %8%9 ORDER BY d.%3 DESC, d.%2 DESC")
            .arg(S(o->serie), S(o->numero), S(o->fecha), S(o->detalles), S(o->id), S(o->tabla), S(o->filtro),
                 porNumero ? QStringLiteral("d.%1 = :n").arg(S(o->numero))
                           : QStringLiteral("d.%1 >= :desde AND d.%1 < :hasta").arg(S(o->fecha)),
                 porSucursal ? QStringLiteral(" AND d.idsucursal = :s") : QString());
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEmpresa")));
    // Each value is bound under the same condition that put its placeholder into the text: :s only
    // with a branch, :tipo only for pre-invoices, and :n or the two dates according to the search.
    if (porSucursal) q.bind(QStringLiteral("s"), ctx.value(QStringLiteral("pIDSucursal")));
    if (S(o->filtro).contains(QLatin1String(":tipo"))) q.bind(QStringLiteral("tipo"), filtroTipo);
    if (porNumero) {
        // Text that is not a whole number converts to 0, so the search then looks for documents
        // numbered 0.
        q.bind(QStringLiteral("n"), ctx.text(QStringLiteral("pNumDocComp")).trimmed().toLongLong());
    } else {
        const QDate ref = ctx.date(QStringLiteral("pFecha"));
        // For 15 March 2024 the range runs from 1 January 2024 up to, but not including, 16 March.
        // The open upper end keeps documents dated on the 15th with a time of day, which a
        // comparison with the bare date would drop.
        q.bind(QStringLiteral("desde"), QDate(ref.year(), 1, 1));
        q.bind(QStringLiteral("hasta"), ref.addDays(1));
    }
    q.open();
    devuelve(ctx, q);
    // Finding nothing is not an error: the answer is 1 with no rows, while -1 means an unknown
    // kind of document.
    return 1;
}

// Returns one document as a row per line, each carrying the full header, so the caller can read
// the header from any of them. An id that does not exist and a document without lines both give 1
// and no rows, because the lines come in through an inner join.
int repTipoDocumentoPorID(db::ProcContext &ctx) {
    QString filtroTipo;
    const Origen *o = origen(ctx.text(QStringLiteral("pTipoDocumento")), filtroTipo);
    if (!o) return -1;
    // The header part of the SELECT, the same for each kind except for the nine marked
    // expressions. COALESCE replaces the nulls of a LEFT JOIN that found nothing, so a missing
    // client or catalogue row reads as '' or 0.
    const QString cabecera = QStringLiteral(
        "%1 AS diascondpago, %2 AS idmoneda, COALESCE(m.tipomoneda, '') AS tipomoneda, d.tipocambio, d.idcliente, "
        "COALESCE(c.idmoneda, 0) AS idmonedacte, COALESCE(mc.tipomoneda, '') AS tipomonedacte, "
        "COALESCE(c.idcuentacontable, 0) AS idctacliente, COALESCE(c.idcuentacontabledlls, 0) AS idctaclientedlls, "
        "COALESCE(c.tipopersona, '') AS tipopersonacte, COALESCE(c.rfc, '') AS rfccliente, "
        "COALESCE(c.nomcliente, '') AS nomcliente, COALESCE(c.numcliente, 0) AS numcliente, "
        "COALESCE(c.domicilio, '') AS domiciliocliente, COALESCE(c.numexterior, '') AS numextcliente, "
        "COALESCE(c.numinterior, '') AS numintcliente, COALESCE(c.colonia, '') AS coloniacliente, "
        "COALESCE(CAST(c.codigopostal AS TEXT), '') AS cpcliente, COALESCE(c.localidad, '') AS localidadcliente, "
        "COALESCE(c.delegacion, '') AS delegacioncte, COALESCE(c.estado, '') AS estadocliente, "
        "COALESCE(c.pais, '') AS paiscliente, COALESCE(c.email, '') AS emailcte, "
        "COALESCE(c.telefono1, '') AS tel1cte, COALESCE(c.telefono2, '') AS tel2cte, "
        "COALESCE(c.telefono3, '') AS tel3cte, COALESCE(c.idcatregimen, 0) AS idregimencte, "
        "COALESCE(r.cveregimen, '') AS cveregimencte, COALESCE(r.descripcion, '') AS nomregimencte, "
        "COALESCE(u.cveusocfdi, '') AS cveusocfdi, COALESCE(mp.cvemetodopago, '') AS cvemetodopago, "
        "COALESCE(fp.cveformapago, '') AS cveformapago, %3 AS condpago, %4 AS ordencompra, %5 AS referencia, "
        "%6 AS numrequisicion, %7 AS numproveedorcompra, %8 AS numpredial, %9 AS ubicacion, "
        "d.observaciones")
                                .arg(S(o->diasCondPago), S(o->idMoneda), S(o->condPago), S(o->ordenCompra),
                                     S(o->referencia), S(o->requisicion), S(o->proveedor), S(o->predial),
                                     S(o->ubicacion));
    // The "det" ending separates the amounts and rates of the line from those of the document, for
    // instance importedet and subtotaldet.
    const QString lineas = QStringLiteral(
        "x.idproducto, x.idcuentacontable, x.porcentajeiva AS porcentajeivadet, x.descripcion, "
        "%1 AS numproducto, COALESCE(ps.claveprodserv, '') AS claveprodserv, x.cantidad, x.preciounitario, "
        "%2 AS nomunidad, COALESCE(cu.claveunidad, '') AS claveunidad, %3 AS idcatprodserv, "
        "%4 AS idcatclaveunidad, %5 AS idcatobjimp, COALESCE(oi.cveobjetoimp, '') AS cveobjetoimp, "
        "x.importedescto AS importedesctodet, x.importe AS importedet, x.subtotal AS subtotaldet, "
        "x.porcentajeieps AS porcentajeiepsdet, x.ieps AS iepsdet, %6 AS porcretlocdet, "
        "%7 AS importeretlocdet")
                               .arg(S(o->numProducto), S(o->nomUnidad), S(o->idProdServ), S(o->idUnidad),
                                    S(o->idObjImp), S(o->porcRetLoc), S(o->importeRetLoc));
    // The order of the joins matters, since a condition may use only tables already joined: %6 can
    // be an expression on c, %7 to %9 can be columns of cmp, and the product key below can come
    // from p. The second text is added after the first has been filled in, so its markers start
    // again at %1. Lines come out in the order of their own id; a new entry in Origenes with
    // another detail table also needs its id column here, as the last branch assumes quotations.
    // One row per line holds while each joined table matches at most once.
    const QString sql =
        QStringLiteral("SELECT %1, %2 FROM %3 d JOIN \"%4\" x ON x.%5 = d.%5 "
                       "LEFT JOIN clientes c ON c.idcliente = d.idcliente "
                       "LEFT JOIN \"clientes metodo pago\" cmp ON cmp.idcliente = d.idcliente "
                       "LEFT JOIN monedas m ON m.idmoneda = %6 "
                       "LEFT JOIN monedas mc ON mc.idmoneda = c.idmoneda "
                       "LEFT JOIN \"cat regimenfiscal\" r ON r.idcatregimenfiscal = c.idcatregimen "
                       "LEFT JOIN \"cat usocfdi\" u ON u.idcatusocfdi = %7 "
                       "LEFT JOIN \"cat formapago\" fp ON fp.idcatformapago = %8 "
                       "LEFT JOIN \"cat metodopago\" mp ON mp.idcatmetodopago = %9 "
                       "LEFT JOIN productos p ON p.idproducto = x.idproducto ")
            .arg(cabecera, lineas, S(o->tabla), S(o->detalles), S(o->id), S(o->idMoneda), S(o->usoCFDI),
                 S(o->formaPago), S(o->metodoPago)) +
        QStringLiteral("LEFT JOIN \"cat claveprodserv\" ps ON ps.idcatalogoprodserv = %1 "
                       "LEFT JOIN \"cat claveunidad\" cu ON cu.idcatclaveunidad = %2 "
                       "LEFT JOIN conta_general.\"cat objetoimp\" oi ON oi.idcatobjetoimp = %3 "
                       "WHERE d.%4 = :id ORDER BY x.%5")
            .arg(S(o->idProdServ), S(o->idUnidad), S(o->idObjImp), S(o->id),
                 S(o->detalles) == QLatin1String("prefacturas detalles") ? QStringLiteral("idprefacturadetalle")
                 : S(o->detalles) == QLatin1String("facturas detalles")  ? QStringLiteral("idfacturadetalle")
                 : S(o->detalles) == QLatin1String("remisiones detalles") ? QStringLiteral("idremisiondetalle")
                                                                           : QStringLiteral("idcotizaciondetalle"));
    db::Query q(ctx.conn, sql);
    // The document is found by its id alone, within the table chosen by the kind; the same number
    // may exist in several of those tables, so both parameters have to go together.
    q.bind(QStringLiteral("id"), ctx.value(QStringLiteral("pIDDocumento")));
    q.open();
    devuelve(ctx, q);
    return 1;
}

}  // namespace

void registraDocumentosOrigen() {
    auto &r = db::ProcedureRegistry::instance();
    // pNumDocComp is declared as text because the typed number is trimmed and converted inside the
    // procedure, and only when the search is by number.
    r.add(QStringLiteral("stpRepTipoDocumento"),
          {{"pTipoDocumento", K::Text},
           {"pTipoBusqueda", K::Text},
           {"pNumDocComp", K::Text},
           {"pFecha", K::DateTime},
           {"pFechaIni", K::DateTime},
           {"pFechaFin", K::DateTime},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64}},
          repTipoDocumento);
    r.add(QStringLiteral("stpRepTipoDocumentoporID;1"), {{"pTipoDocumento", K::Text}, {"pIDDocumento", K::Int64}},
          repTipoDocumentoPorID);
}

}  // namespace qv::procedures

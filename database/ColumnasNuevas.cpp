#include "database/ColumnasNuevas.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace qv::database {
namespace {

// A column a table gained after databases were already built with it.
struct ColumnaNueva {
    const char *tabla;   // as written in a statement
    const char *nombre;  // the table's name unquoted
    const char *columna;
    const char *definicion;
};

const ColumnaNueva columnasNuevas[] = {
    // The CFDI data chosen for one invoice.
    {"facturas", "facturas", "cveperiodicidadglobal", "TEXT NOT NULL DEFAULT ''"},
    {"facturas", "facturas", "cvemesesglobal", "TEXT NOT NULL DEFAULT ''"},
    {"facturas", "facturas", "aniofacglobal", "INTEGER NOT NULL DEFAULT 0"},
    {"facturas", "facturas", "cveregimenreceptor", "TEXT NOT NULL DEFAULT ''"},
    // The retail complement an invoice's CFDI 3.3 carries.
    {"facturas", "facturas", "detallista", "INTEGER NOT NULL DEFAULT 0"},
    // A line's price beyond four decimals.
    {"\"facturas detalles\"", "facturas detalles", "preciounitarioexacto", "TEXT NOT NULL DEFAULT ''"},
    // The taxes of a payment's paid parts, for its payments complement: NULL
    // in the payments saved before (their reader works them out).
    {"\"facturas complpago\"", "facturas complpago", "impretiva", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "impretisr", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "impieps", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "basetrasiva16", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "imptrasiva16", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "basetrasiva8", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "imptrasiva8", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "basetrasiva0", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "imptrasiva0", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "basetrasivaexento", "BIGINT"},
    {"\"facturas complpago\"", "facturas complpago", "tipocambiodia", "BIGINT"},
    // The sealed document a later stamp sends when its file is lost.
    {"\"facturas xml\"", "facturas xml", "xmlsellado", "TEXT"},
    {"\"notas xml\"", "notas xml", "xmlsellado", "TEXT"},
    // The addresses and the addressee a foreign-trade complement states.
    {"\"facturas comext\"", "facturas comext", "calleemisor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "estadoemisor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "paisemisor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "cpemisor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "callereceptor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "estadoreceptor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "paisreceptor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "cpreceptor", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "nomdestinatario", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "numregidtrib", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "calledestinatario", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "estadodestinatario", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "paisdestinatario", "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas comext\"", "facturas comext", "cpdestinatario", "TEXT NOT NULL DEFAULT ''"},
    // The foreign receiver's tax id the complement states (blank in those
    // saved before it was kept, and for a receiver with a Mexican RFC).
    {"\"facturas comext\"", "facturas comext", "numregidtribreceptor", "TEXT NOT NULL DEFAULT ''"},
    // A carta porte location's municipality key and locality name.
    {"\"facturas carta porte ubicaciones\"", "facturas carta porte ubicaciones", "clavemunicipio",
     "TEXT NOT NULL DEFAULT ''"},
    {"\"facturas carta porte ubicaciones\"", "facturas carta porte ubicaciones", "nombrelocalidad",
     "TEXT NOT NULL DEFAULT ''"},
    // The invoice made from a quotation.
    {"cotizaciones", "cotizaciones", "idfactura", "INTEGER NOT NULL DEFAULT 0"},
    // A loan between companies whose linked half is not confirmed yet.
    {"\"prestamos entre empresas\"", "prestamos entre empresas", "pendiente", "VARCHAR(10) NOT NULL DEFAULT ''"},
};

bool tieneColumna(db::Connection &c, const ColumnaNueva &col) {
    db::Query q(c, c.engine() == db::Engine::PostgreSQL
                       ? QStringLiteral("SELECT COUNT(*) AS n FROM pg_attribute WHERE attrelid = to_regclass(:tabla) "
                                        "AND attname = :columna AND NOT attisdropped")
                       : QStringLiteral("SELECT COUNT(*) AS n FROM pragma_table_info(:nombre) WHERE name = :columna"));
    if (c.engine() == db::Engine::PostgreSQL)
        q.bind(QStringLiteral("tabla"), QString::fromLatin1(col.tabla));
    else
        q.bind(QStringLiteral("nombre"), QString::fromLatin1(col.nombre));
    q.bind(QStringLiteral("columna"), QString::fromLatin1(col.columna));
    q.open();
    return q.field(QStringLiteral("n")).asInteger() > 0;
}

// An index's definition as the engine keeps it (empty when there is none).
QString definicionIndice(db::Connection &c, const QString &nombre) {
    db::Query q(c, c.engine() == db::Engine::PostgreSQL
                       ? QStringLiteral("SELECT indexdef AS d FROM pg_indexes WHERE schemaname = current_schema() "
                                        "AND indexname = :n")
                       : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE type = 'index' AND name = :n"));
    q.bind(QStringLiteral("n"), nombre);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("d")).asString();
}

// Every index named here is one a script made with CREATE INDEX, whose text
// both engines keep (SQLite keeps none only for the indexes it makes itself
// for a table's keys, which no script names).
bool tieneIndice(db::Connection &c, const QString &nombre) {
    return !definicionIndice(c, nombre).isEmpty();
}

// Indexes the scripts have added since: a remission found by its number
// alone (the document search knows no prefix: the key by prefix and number
// does not serve it), the lookups of a document by its UUID
// (upper(trim(uuid)), in any company), the register rows of a period
// with the columns the cash-basis tax reads take from them, a company's
// customer list in name order with every column it shows and hides, a
// posting's accounts looked up in its company's chart, a deposit slip's
// register rows with their dates, and a settlement's rows handing its
// balance to a sundry-creditor document.
struct IndiceNuevo {
    const char *nombre;
    const char *definicion;
};
const IndiceNuevo indicesNuevos[] = {
    {"remisiones_numero", "ON remisiones (idempresa, numremision)"},
    {"facturas_uuid_busqueda", "ON facturas (upper(trim(uuid)), tipofactura)"},
    {"notas_uuid_busqueda", "ON notas (upper(trim(uuid)), tipofactura)"},
    {"facturas_registro_fecha_pago",
     "ON \"facturas registro\" (fecharegistro, idfactura, tiporegistro, estadoregistropago, formapago, "
     "cantidadpagada, idcheque, idfichadeposito)"},
    {"clientes_lista_orden",
     "ON clientes (idempresa, nomcliente, tipocliente, numcliente, rfc, idcuentacontable, idmoneda, "
     "idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls, idcliente)"},
    {"catalogo_cuentas_empresa_id", "ON \"catalogo cuentas contables\" (idempresa, idcuentacontable)"},
    {"facturas_registro_ficha_fecha", "ON \"facturas registro\" (idfichadeposito, fecharegistro)"},
    {"caja_chica_registro_acreedor",
     "ON \"caja chica registro\" (idcajachica, iddocumento) WHERE upper(formapago) = 'ACREED DIV'"},
};

// Indexes the scripts no longer build: no query reads them, and every write
// of their table paid for them.  The ledger's lines of one petty-cash receipt
// are found through the document's own index (contabilidad_documento).
const char *const indicesRetirados[] = {
    "caja_impuestos_contabilidad_detalle",
    // The customer list's columns without the id (clientes_lista_orden
    // holds them and the id).
    "clientes_lista",
};

// Indexes the scripts no longer build because a longer one leads with the
// same columns in the same order (no condition, not unique): every query
// that could read the shorter reads the longer, and every register row
// written paid for both.
// Taken away only where the longer one is there as the scripts build it:
// its columns start with `columnas` and it has no condition.
struct IndiceCubierto {
    const char *nombre;
    const char *cubridor;
    const char *columnas;  // the shorter one's columns, as the longer's definition starts them
};
const IndiceCubierto indicesCubiertos[] = {
    {"facturas_registro_factura", "cobranza_facturas_registro_abonos", "(idfactura, tiporegistro, "},
    {"facturas_registro_cheque", "facturas_registro_cheque_fecha", "(idcheque, "},
    {"facturas_registro_fecha", "facturas_registro_fecha_pago", "(fecharegistro, "},
    {"facturas_registro_ficha", "facturas_registro_ficha_fecha", "(idfichadeposito, "},
};

}  // namespace

int ajustaIndicesNuevos(db::Connection &firma) {
    int hechos = 0;
    for (const IndiceNuevo &i : indicesNuevos) {
        const QString nombre = QString::fromLatin1(i.nombre);
        if (tieneIndice(firma, nombre)) continue;
        firma.execute(QStringLiteral("CREATE INDEX %1 %2").arg(nombre, QString::fromLatin1(i.definicion)));
        ++hechos;
    }
    for (const char *retirado : indicesRetirados) {
        const QString nombre = QString::fromLatin1(retirado);
        if (!tieneIndice(firma, nombre)) continue;
        firma.execute(QStringLiteral("DROP INDEX %1").arg(nombre));
        ++hechos;
    }
    for (const IndiceCubierto &i : indicesCubiertos) {
        const QString nombre = QString::fromLatin1(i.nombre);
        if (!tieneIndice(firma, nombre)) continue;
        const QString cubridor = definicionIndice(firma, QString::fromLatin1(i.cubridor));
        if (!cubridor.contains(QLatin1String(i.columnas)) || cubridor.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
            continue;
        firma.execute(QStringLiteral("DROP INDEX %1").arg(nombre));
        ++hechos;
    }
    if (tieneIndice(firma, QStringLiteral("facturas_acreedor_numero"))) return hechos;
    // The supplier's key kept every creditor's invoices (supplier 0) under
    // one number sequence: it now leaves them to the creditor's own key.
    db::Transaction tr(firma);
    firma.execute(QStringLiteral("DROP INDEX IF EXISTS facturas_proveedor_numero"));
    firma.execute(
        QStringLiteral("CREATE UNIQUE INDEX facturas_proveedor_numero ON facturas (idempresa, idproveedor, "
                       "serie, tipocomprobante, numfactura) WHERE tipofactura = 'Proveedor' AND numfactura > "
                       "0 AND idproveedor > 0"));
    firma.execute(
        QStringLiteral("CREATE UNIQUE INDEX facturas_acreedor_numero ON facturas (idempresa, "
                       "idcuentacontable, serie, tipocomprobante, numfactura) WHERE tipofactura = "
                       "'Proveedor' AND numfactura > 0 AND idproveedor = 0"));
    tr.commit();
    return hechos + 1;
}

int marcaDialectoParalelo(db::Connection &firma) {
    if (firma.engine() != db::Engine::PostgreSQL) return 0;
    const QString sinMarca = QStringLiteral(
        "SELECT p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ')' AS f FROM pg_proc p "
        "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND p.proname IN ('year', "
        "'month', 'day', 'numdia', 'muldiv', 'sinacentos') AND p.proparallel <> 's' ORDER BY 1");
    const auto pendientes = [&firma, &sinMarca] {
        QStringList f;
        db::Query q(firma, sinMarca);
        for (q.open(); !q.eof(); q.next()) f << q.field(QStringLiteral("f")).asString();
        return f;
    };
    if (pendientes().isEmpty()) return 0;
    db::Transaction tr(firma);
    // The schema runner's lock: another entry or an installer of the same
    // server waits, and what it marked is not marked twice.
    firma.execute(QStringLiteral("SELECT pg_advisory_xact_lock(7316429)"));
    const QStringList funciones = pendientes();
    for (const QString &f : funciones)
        firma.execute(QStringLiteral("ALTER FUNCTION public.%1 PARALLEL SAFE").arg(f));
    tr.commit();
    return int(funciones.size());
}

int agregaColumnasNuevas(db::Connection &firma) {
    QList<const ColumnaNueva *> faltan;
    for (const ColumnaNueva &col : columnasNuevas)
        if (!tieneColumna(firma, col)) faltan.append(&col);
    if (faltan.isEmpty()) return 0;
    db::Transaction tr(firma);
    for (const ColumnaNueva *col : faltan)
        firma.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                          .arg(QString::fromLatin1(col->tabla), QString::fromLatin1(col->columna),
                               QString::fromLatin1(col->definicion)));
    tr.commit();
    return int(faltan.size());
}

}  // namespace qv::database

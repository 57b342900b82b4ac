// The readers the isolation test runs: every named query and every list
// filler of the data layer, each with arguments a window would pass.
#include "tests/aislamiento/Lectores.h"

#include "tests/support/ValoresTexto.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/money/Currency.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "taxes/Poliza3Porc.h"

#include <gtest/gtest.h>
#include <QDate>

#include <algorithm>

namespace qv::test {

using db::Query;
using Lst = qv::ui::Lista;

namespace {

// What a window would pass, read from company 1 branch 1's own rows: "@x" in
// a query's parameters is the first value of its query here (a text quoted).
// A reader asked for a record the firm does not hold proves nothing.
struct Marca {
    // Written without the "@". It has to be unique, since marca() stops at the first match, and it
    // may be the beginning of another name because enlaza() replaces the longer ones first.
    const char *nombre;
    // Only the first column of the first row is used. The statement is run again each time the
    // mark is needed, so it follows what the database holds at that moment and nothing is cached
    // between readers.
    const char *sql;
};
// These macros are string literals that the compiler joins with their neighbours, so the spaces at
// their edges matter. This one has no parentheses: it can be followed by more AND conditions, but
// an OR inside it would change the meaning of the statements that use it.
#define DE_EMPRESA "idempresa = 1 AND idsucursal = 1"
// A subquery in parentheses, so it can stand both as a selected value and on the right of an
// equals sign. The marks built on it all describe one invoice, so that a supplier and an invoice
// number passed together, as FacturasProvNum does with "@provfac" and "@numfacprov", belong to the
// same row.
#define FAC_PROV "(SELECT MIN(idfactura) FROM facturas WHERE " DE_EMPRESA " AND tipofactura = 'Proveedor')"
// The supplier is the first of the company, with no condition on the branch. Number, name, RFC,
// type and currency are read from this one supplier, because queries such as ProveedoresporNum ask
// for several of them at once and would find nothing if they came from different rows.
#define PROV "(SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1)"
// The lowest major account that has at least one subaccount which is neither a major account nor a
// title. "mayor", "fijosub" and "nomsub" share it, so the subaccount that SubCuenta or
// SubCuentaNom looks for really hangs from the major account given with it.
#define MAYOR                                                                       \
    "(SELECT MIN(idctamayor) FROM \"catalogo cuentas contables\" WHERE " DE_EMPRESA \
    " AND esctamayor = 0 AND esctatitulo = 0 AND idctamayor > 0)"
// Begins at FROM so that each mark can put its own column in front. The fixed order with LIMIT 1
// makes "doc", "iddoc" and "mayordoc" land on the same ledger line, which ContabilidadDoc needs
// because it filters by the three together.
#define LINEA_DOC                                                                               \
    "FROM vista_contabilidad WHERE idempresa = 1 AND documentoref = '' AND iddocumentoref = 0 " \
    "AND documento <> '' ORDER BY idcontabilidad LIMIT 1"
// The first ledger line that refers to another document. "docref" and "iddocref" are two columns
// of that same line, as the Contabilidad query asks for the pair.
#define LINEA_REF "FROM contabilidad WHERE idempresa = 1 AND documentoref <> '' ORDER BY idcontabilidad LIMIT 1"
// Asks for a line whose subaccount and major account both carry a fixed name, as CuentaIVADoc
// searches by the major account's fixed name. The three marks that use it read the same line, so
// the document, its id and the account agree.
#define LINEA_IVA                                                                                     \
    "FROM vista_contabilidad WHERE idempresa = 1 AND nomcuentafijo <> '0' AND nomctamayorfijo <> '' " \
    "AND documento <> '' ORDER BY idcontabilidad LIMIT 1"
// The order of the entries does not matter to enlaza(), which sorts them by length. An entry may
// come back empty in two ways, a MIN over no rows giving null or a LIMIT 1 giving no row, and
// valorDe() turns both into 0. Marks used together in one query should be derived from the same
// record, as the shared macros do, or the query may match nothing. Names with spaces, such as
// "bancos cuentas", need the escaped double quotes.
const Marca Marcas[] = {
    // The ledger subaccount of company 1 branch 1's first bank account, the
    // one the fixture's cheque and deposit are on.
    {"banco", "SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE " DE_EMPRESA},
    {"nombanco", "SELECT nombanco FROM vista_bancos_cuentas WHERE " DE_EMPRESA " AND estadoregistro = 'Activo' "
                 "ORDER BY idbancocuenta LIMIT 1"},
    {"ctabanco", "SELECT cuentabancaria FROM vista_bancos_cuentas WHERE " DE_EMPRESA " AND estadoregistro = 'Activo' "
                 "ORDER BY idbancocuenta LIMIT 1"},
    {"cheque", "SELECT MIN(idcheque) FROM cheques WHERE " DE_EMPRESA},
    {"deposito", "SELECT MIN(iddeposito) FROM depositos WHERE " DE_EMPRESA},
    {"ficha", "SELECT MIN(idficha) FROM \"fichas deposito\" WHERE " DE_EMPRESA},
    // The sales major account, whose subaccounts name the products sold.
    {"ventas", "SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE " DE_EMPRESA
               " AND esctamayor = 1 AND nomcuentafijo = 'VENTAS'"},
    // A subaccount with a fluctuation account of its own.
    {"fluctuada",
     "SELECT MIN(f.idcuentacontable) FROM \"cuentas contables fluctuacion\" f JOIN "
     "\"catalogo cuentas contables\" c ON c.idcuentacontable = f.idcuentacontable "
     "WHERE c.idempresa = 1 AND c.idsucursal = 1"},
    // The first payment receipt.
    {"recibopago", "SELECT MIN(idfactura) FROM facturas WHERE " DE_EMPRESA " AND tipocomprobante = 'pago'"},
    {"factura", "SELECT MIN(idfactura) FROM facturas WHERE " DE_EMPRESA " AND tipofactura = 'Cliente'"},
    {"clasificacion",
     "SELECT clasificacionfac FROM vista_facturas_datos_principales WHERE idfactura = "
     "(SELECT MIN(idfactura) FROM facturas WHERE " DE_EMPRESA " AND tipofactura = 'Cliente')"},
    {"facprov", "SELECT " FAC_PROV},
    {"provfac", "SELECT idproveedor FROM facturas WHERE idfactura = " FAC_PROV},
    {"numfacprov", "SELECT numfactura FROM facturas WHERE idfactura = " FAC_PROV},
    {"folioprov", "SELECT numfaccomp FROM vista_facturas_datos_principales WHERE idfactura = " FAC_PROV},
    {"uuidprov",
     "SELECT MIN(upper(trim(uuid))) FROM facturas WHERE " DE_EMPRESA " AND tipofactura = 'Proveedor' AND uuid <> ''"},
    {"tipoprovfac", "SELECT tipoproveedor FROM vista_facturas_datos_principales WHERE idfactura = " FAC_PROV},
    {"monprovfac", "SELECT idmonedaprov FROM vista_facturas_datos_principales WHERE idfactura = " FAC_PROV},
    {"provpend", "SELECT MIN(idproveedor) FROM facturas WHERE " DE_EMPRESA
                 " AND tipofactura = 'Proveedor' AND estadoregistro = 'Pendiente de pago'"},
    {"proveedor", "SELECT " PROV},
    {"numprov", "SELECT numproveedor FROM proveedores WHERE idproveedor = " PROV},
    {"nomprov", "SELECT nomproveedor FROM proveedores WHERE idproveedor = " PROV},
    {"rfcprov", "SELECT rfc FROM proveedores WHERE idproveedor = " PROV},
    {"tipoprov", "SELECT tipoproveedor FROM proveedores WHERE idproveedor = " PROV},
    {"monprov", "SELECT idmoneda FROM proveedores WHERE idproveedor = " PROV},
    {"nota", "SELECT MIN(idnota) FROM notas WHERE " DE_EMPRESA},
    {"notaelec",
     "SELECT CASE WHEN eselectronica <> 0 THEN 'true' ELSE 'false' END FROM notas WHERE idnota = "
     "(SELECT MIN(idnota) FROM notas WHERE " DE_EMPRESA ")"},
    {"poliza", "SELECT MIN(idpoliza) FROM polizas WHERE " DE_EMPRESA},
    {"remision", "SELECT MIN(idremision) FROM remisiones WHERE " DE_EMPRESA},
    {"recibo", "SELECT MIN(idrecibo) FROM recibos WHERE " DE_EMPRESA},
    {"camion", "SELECT MIN(idcamion) FROM camiones WHERE " DE_EMPRESA},
    {"liquidacion", "SELECT MIN(idliquidacion) FROM \"liquidaciones de camiones\" WHERE " DE_EMPRESA},
    {"informe", "SELECT MIN(idinformecarga) FROM \"informe carga\" WHERE " DE_EMPRESA},
    {"cartaporte", "SELECT MIN(c.idfacturacartaporte) FROM \"facturas carta porte\" c JOIN facturas f "
                   "ON f.idfactura = c.idfactura WHERE f.idempresa = 1 AND f.idsucursal = 1"},
    {"transporte", "SELECT MIN(t.idtransporte) FROM transportes t JOIN remisiones r ON r.idremision = t.iddocumento "
                   "WHERE t.documento = 'Remision' AND r.idempresa = 1 AND r.idsucursal = 1"},
    {"mayor", "SELECT " MAYOR},
    {"fijosub", "SELECT nomcuentafijo FROM \"catalogo cuentas contables\" WHERE " DE_EMPRESA
                " AND esctamayor = 0 AND esctatitulo = 0 AND idctamayor = " MAYOR " ORDER BY idcuentacontable LIMIT 1"},
    {"nomsub", "SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE " DE_EMPRESA
               " AND esctamayor = 0 AND esctatitulo = 0 AND idctamayor = " MAYOR " ORDER BY idcuentacontable LIMIT 1"},
    {"mayormuestra",
     "SELECT MIN(idctamayor) FROM conta_general.vista_catalogo_muestra WHERE esctamayor = 0 AND esctatitulo = 0 "
     "AND idctamayor > 0"},
    {"doc", "SELECT documento " LINEA_DOC},
    {"iddoc", "SELECT iddocumento " LINEA_DOC},
    {"mayordoc", "SELECT idctamayor " LINEA_DOC},
    {"docref", "SELECT documentoref " LINEA_REF},
    {"iddocref", "SELECT iddocumentoref " LINEA_REF},
    {"ivadoc", "SELECT documento " LINEA_IVA},
    {"idivadoc", "SELECT iddocumento " LINEA_IVA},
    {"mayorivadoc", "SELECT nomctamayorfijo " LINEA_IVA},
    {"ctaconta", "SELECT idcuentacontable FROM contabilidad WHERE idempresa = 1 ORDER BY idcontabilidad LIMIT 1"},
    {"tipoconta", "SELECT tipopoliza FROM contabilidad WHERE idempresa = 1 ORDER BY idcontabilidad LIMIT 1"},
    {"anioconta", "SELECT ejercicio FROM contabilidad WHERE idempresa = 1 ORDER BY idcontabilidad LIMIT 1"},
    {"mesconta", "SELECT mes FROM contabilidad WHERE idempresa = 1 ORDER BY idcontabilidad LIMIT 1"},
    {"caja", "SELECT MIN(idcajachica) FROM \"caja chica\" WHERE " DE_EMPRESA " AND tipocaja = 'Caja'"},
    {"chofer", "SELECT MIN(idchofer) FROM choferes WHERE " DE_EMPRESA},
    {"cotizacion", "SELECT MIN(idcotizacion) FROM cotizaciones WHERE " DE_EMPRESA},
    {"numfactura",
     "SELECT numfactura FROM facturas WHERE idfactura = "
     "(SELECT MIN(idfactura) FROM facturas WHERE " DE_EMPRESA " AND tipofactura = 'Cliente')"},
    {"vendedor", "SELECT MIN(idvendedor) FROM vendedores WHERE " DE_EMPRESA},
    {"facnotario",
     "SELECT MIN(n.idfacturanotario) FROM \"facturas notarios\" n JOIN facturas f ON f.idfactura = n.idfactura "
     "WHERE f.idempresa = 1 AND f.idsucursal = 1"},
    {"impuesto", "SELECT MIN(idimpuesto) FROM impuestos WHERE " DE_EMPRESA},
    {"cobranza", "SELECT MIN(tipocobranza) FROM vista_cobranzas"},
    {"nomcliente", "SELECT nomcliente FROM clientes WHERE idempresa = 1 ORDER BY idcliente LIMIT 1"},
    {"moncliente", "SELECT idmoneda FROM clientes WHERE idempresa = 1 ORDER BY idcliente LIMIT 1"},
    {"nomvendedor", "SELECT nomvendedor FROM vendedores WHERE " DE_EMPRESA " ORDER BY idvendedor LIMIT 1"},
    {"rfcchofer", "SELECT rfc FROM choferes WHERE " DE_EMPRESA " ORDER BY idchofer LIMIT 1"},
    {"tipoprod", "SELECT tipoproducto FROM productos WHERE " DE_EMPRESA " AND esfijo = 0 ORDER BY idproducto LIMIT 1"},
    {"ladoprod", "SELECT tipofactura FROM productos WHERE " DE_EMPRESA " AND esfijo = 0 ORDER BY idproducto LIMIT 1"},
    {"numprod", "SELECT numproducto FROM productos WHERE " DE_EMPRESA " AND esfijo = 0 ORDER BY idproducto LIMIT 1"},
    {"nomprod", "SELECT nomproducto FROM productos WHERE " DE_EMPRESA " AND esfijo = 0 ORDER BY idproducto LIMIT 1"},
    {"cteprod", "SELECT idcliente FROM productos WHERE " DE_EMPRESA " AND esfijo = 0 ORDER BY idproducto LIMIT 1"},
};
#undef LINEA_IVA
#undef LINEA_REF
#undef LINEA_DOC
#undef MAYOR
#undef PROV
#undef FAC_PROV
#undef DE_EMPRESA

// The value of "@x" as the parameters' text has it ("0" where the firm holds
// none).
QByteArray valorDe(const char *sql) {
    // The result is text ready to be pasted into a parameter list, so its form follows the type of
    // the value: a text gets single quotes, a truth value and a number do not. An account named
    // BANCOS becomes 'BANCOS' with its quotes, and an id 12 becomes a bare 12.
    Query b(func->Conexion(), QString::fromUtf8(sql));
    b.open();
    // The two tests cover different cases: no row at all, and a row whose value is null, which is
    // what MIN gives over an empty set. An id of 0 keeps the parameter list well formed and lets
    // the query run without finding a record.
    if (b.eof() || b.value(0).isNull()) return "0";
    const QVariant v = b.value(0);
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString();
        // A text that reads true or false is left without quotes so that it is taken as a truth
        // value. "notaelec" relies on this: its CASE returns one of these two words, to be bound
        // to pEsElectronica.
        if (t == QLatin1String("true") || t == QLatin1String("false")) return t.toUtf8();
        return '\'' + t.toUtf8() + '\'';
    }
    // Whatever is not a text is written as a whole number, which suits the ids, years and months
    // of the table. A mark for an amount with decimals or for a date would need a branch of its
    // own.
    return QByteArray::number(v.toLongLong());
}

}  // namespace

// Works in three steps: the marks in the text are replaced by values read from the database, the
// finished text is split into names and values, and each value is bound. If the first major
// account is 12, "pIDCtaMayor=@mayor" becomes "pIDCtaMayor=12" and 12 is bound to pIDCtaMayor. The
// query is not opened here.
void enlaza(Query &q, const char *texto) {
    QByteArray t(texto);
    // The longest names first: "@facprov" before a shorter name it begins with.
    QList<const Marca *> marcas;
    // Pointers are sorted instead of copies. They stay valid because the table is a constant that
    // lasts as long as the program.
    for (const Marca &m : Marcas) marcas << &m;
    // Without this order "@mayor" would also match the beginning of "@mayormuestra", leaving
    // something like "12muestra" in the text. The same goes for "@doc" and "@docref", or "@recibo"
    // and "@recibopago". Names of equal length cannot begin one another unless they are the same,
    // so their relative order is of no importance.
    std::sort(marcas.begin(), marcas.end(),
              [](const Marca *a, const Marca *b) { return qstrlen(a->nombre) > qstrlen(b->nombre); });
    for (const Marca *m : marcas) {
        // The "@" is part of what is searched, so a parameter name that happens to contain a
        // mark's name is left alone.
        const QByteArray clave = '@' + QByteArray(m->nombre);
        // The check comes first so that a mark's statement is run only when the text uses it. The
        // replacement covers all its appearances, with a single read of the database.
        if (t.contains(clave)) t.replace(clave, valorDe(m->sql));
    }
    // A name the query does not have is passed over without a message. If a parameter is renamed
    // in the query but not in the list below, it is left unbound here, so the two have to be
    // changed together.
    for (const auto &[nombre, valor] : valoresDeTexto(t.constData()))
        if (q.hasParam(nombre)) q.bind(nombre, valor);
}

// Another company's rows show as rows more, or as another row where one is
// taken (LIMIT 1).
QString vuelca(Query &q) {
    // Expects an open query and reads from its current row to the end, so the caller finds it
    // exhausted afterwards. Each row becomes a line with its fields separated by "|". A null field
    // and an empty text look the same in the result.
    QStringList filas;
    // Taken once from the field names, which are known even when there are no rows. A query
    // without rows gives an empty string.
    const int columnas = int(q.fieldNames().size());
    for (; !q.eof(); q.next()) {
        QStringList f;
        for (int i = 0; i < columnas; ++i) f << q.value(i).toString();
        filas << f.join(u'|');
    }
    // Rows are sorted because SQL promises no order without ORDER BY, and two equal readings could
    // otherwise differ. Repeated rows are kept, so a row that appears twice still shows as one
    // more than before.
    filas.sort();
    return filas.join(u'\n');
}

namespace {

// One line for each list, in the order given and without sorting, so a change in the order of the
// entries changes the text as well. An empty list still takes its line: two empty lists give a
// single line break and not an empty string. The pointers are used only during the call and must
// not be null.
QString vuelca(const std::initializer_list<const Lst *> listas) {
    QStringList out;
    for (const Lst *l : listas) out << l->items().join(u'|');
    return out.join(u'\n');
}

// Here the rows keep the order of the model, since in a report the position of a row is part of
// what is read. Compare the query version above, which sorts them.
QString vuelca(const ModeloRejilla &m) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList f;
        // celda() takes the column first and the row second, the other way round from the grid's
        // item() further down.
        for (int c = 0; c < m.columnCount(); ++c) f << m.celda(c, r);
        out << f.join(u'|');
    }
    return out.join(u'\n');
}

// N hidden lists, as a window's combo boxes hold them, and their texts.
template <int N>
struct Listas {
    // Default-built and therefore empty. Readers create a new Listas on each run, so nothing from
    // an earlier run, perhaps made for another state of the database, can remain in the text.
    Lst l[N];
    // The index is not checked against N. The number written in Listas<N> has to cover the highest
    // index used in the call below it.
    Lst &operator[](int i) { return l[i]; }
    // Gives the same format as the version for a list of pointers: a line per list, entries
    // separated by "|". All N lists are written, so a list that the reader never received still
    // adds an empty line.
    QString texto() const {
        QStringList out;
        for (const Lst &x : l) out << x.items().join(u'|');
        return out.join(u'\n');
    }
};

// Walks the grid from row 0, so if the grid keeps its headings in that row they are part of the
// text too.
QString vuelca(const qv::ui::Grid &g) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList f;
        // A cell that was never given an item returns null, and it is written as an empty field.
        // Each line then has as many fields as the grid has columns, and the values after the gap
        // do not shift to the left.
        for (int c = 0; c < g.columnCount(); ++c) f << (g.item(r, c) ? g.item(r, c)->text() : QString());
        out << f.join(u'|');
    }
    return out.join(u'\n');
}

// Finds a major account's id from its fixed name through the data layer itself, instead of through
// the table of marks. It is called inside the readers, so the id is looked up when the reader runs
// and not when the list of readers is built.
int mayor(const char *nomFijo) {
    return func->IDCuentaPorNomFijo(QString::fromLatin1(nomFijo));
}

// The value of the "@x" of that name, as a number (0 where the firm holds
// none).
int marca(const char *nombre) {
    // Compares the whole name, unlike enlaza(), which searches inside a text. It serves only marks
    // that hold a number, such as "banco" and "ficha": a text comes back from valorDe() with
    // quotes around it and would convert to 0.
    for (const Marca &m : Marcas)
        if (qstrcmp(m.nombre, nombre) == 0) return valorDe(m.sql).toInt();
    // A misspelt name fails the test here. Otherwise the 0 returned would look the same as a firm
    // that does not hold the record.
    ADD_FAILURE() << nombre << ": no es una marca de la tabla";
    return 0;
}

}  // namespace

// Expands to the first two members of an entry: the query's name as text and a function that
// returns the query. QRY(Monedas) gives "Monedas" and a function returning qry->Monedas. Because
// "qry" is read inside the function, the list can be built before the data module exists, and the
// function must be called only once it does. What comes back is a reference to the module's own
// query, so binding or opening it acts on the shared object.
#define QRY(x) #x, []() -> Query & { return qry->x; }

// Each entry joins a query with the parameter text that enlaza() understands, and the text is
// empty where no values are supplied. In that text, strings go in single quotes, while numbers,
// true, false and dates go bare, and parameters are separated by spaces. The values must lead to a
// record that exists, so a fixed value such as pNumCompra=1 depends on the test data, while a mark
// such as "@nota" follows whatever the firm holds.
const QList<Consulta> &consultas() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Only the marks' names are stored here; their values are read at each enlaza().
    // Parameters that must agree use marks of the same record: ProductosporNum takes type, side,
    // customer and number from the first product with esfijo = 0. The wide ranges, such as 2010 to
    // 2030 for FacturasCte, are there to take in rows whatever their year, while others are kept
    // to 2024.
    static const QList<Consulta> lista = {
        {QRY(EmisorDocumento), ""},
        {QRY(EmpresasporID), ""},
        {QRY(SucursalesporID), ""},
        {QRY(UsuariosporReg), "pIDRegimen=1 pIDContador=1"},
        {QRY(UsuariosporCorp), "pNomCliente='DEMO' pIDContador=1"},
        {QRY(EmpresasFolios), ""},
        {QRY(EmpresasCorreo), ""},
        {QRY(PACsporID), "pIDPAC=1"},
        {QRY(Monedas), "pTipoMoneda='Pesos'"},
        {QRY(MetodosPago), ""},
        {QRY(UnidadesMed), ""},
        {QRY(UnidadesMedEmp), ""},
        {QRY(TipoOperacion), "pTipoOperacion='Pago a terceros'"},
        {QRY(ClientesTotReg), ""},
        {QRY(ClientesporID), "pIDCliente=1"},
        {QRY(ProveedoresporID), "pIDProveedor=1"},
        {QRY(VendedoresporID), "pIDVendedor=1"},
        {QRY(ProveedoresporNum), "pNumProveedor=@numprov pTipoProveedor=@tipoprov pIDMoneda=@monprov"},
        {QRY(VendedoresporNum), "pNumVendedor=1"},
        {QRY(VendedoresporNom), "pNomVendedor=@nomvendedor"},
        {QRY(RFC), "pRFC='XAXX010101000'"},
        {QRY(ClientesporNum), "pNumCliente=1 pIDMoneda=1"},
        {QRY(ProveedoresTotReg), ""},
        {QRY(UltCompraCte), "pIDCliente=1"},
        {QRY(ProveedoresporRFC), "pRFC=@rfcprov pTipoProveedor=@tipoprov pIDMoneda=@monprov"},
        {QRY(ProductosporNum),
         "pTipoProducto=@tipoprod pTipoFactura=@ladoprod pIDCliente=@cteprod pEsFijo=false pNumProducto=@numprod"},
        {QRY(RFCList), ""},
        {QRY(ProductosporID), "pIDProducto=1"},
        {QRY(ProductosCtas), "pIDCtaMayor=@ventas"},
        {QRY(ClientesporRFC), "pRFC='XAXX010101000' pIDMoneda=1 pTipoCliente='Cliente'"},
        {QRY(ClientesporNom), "pNomCliente=@nomcliente pIDMoneda=@moncliente"},
        {QRY(ProveedoresporNom), "pNomProveedor=@nomprov pTipoProveedor=@tipoprov pIDMoneda=@monprov"},
        {QRY(ProductosporNom),
         "pTipoProducto=@tipoprod pTipoFactura=@ladoprod pNomProducto=@nomprod pIDCliente=@cteprod pEsFijo=false"},
        {QRY(ClientesList), "pIDMoneda=1"},
        {QRY(ProveedoresList), "pTipoProveedor='Bienes' pIDMoneda=1"},
        {QRY(RFCporID), "pIDRFC=1"},
        {QRY(ComisionesPend), "pIDVendedor=@vendedor"},
        {QRY(ComisionesporNum), "pNumFactura=@numfactura pNumComision=1"},
        {QRY(ClientesMetPago), "pIDCliente=1"},
        {QRY(ProvListporTipoProv), "pTipoProveedor='Bienes'"},
        {QRY(FacturasCteNum), "pNumFactura=1 pEsElectronica=true pSerie='A'"},
        {QRY(FacturasDet), "pIDFactura=1"},
        {QRY(FacturasCte),
         "pEjercicioIni=2010 pEjercicioFin=2030 pMesIni=1 pMesFin=12 pIDMonedaCte=1 pTipoProducto=@clasificacion"},
        {QRY(FacturasporID), "pIDFactura=1"},
        {QRY(NotasDet), "pIDNota=@nota"},
        {QRY(FacturasReg), "pIDFactura=1"},
        {QRY(FacturasCompl), "pIDFactura=1"},
        {QRY(TasasIVAFac), "pIDFactura=1"},
        {QRY(TasasIEPSFac), "pIDFactura=@factura"},
        {QRY(TasasIVANota), "pIDNota=@nota"},
        {QRY(FacCteNumComp), "pNumFactura='A1'"},
        {QRY(FacArrendamiento), "pIDFactura=@factura"},
        {QRY(FacCteNumCElec), "pNumFactura='A1' pEsElectronica=true"},
        {QRY(NotaCteNum), "pTipoNota='Crédito' pSerie='NC' pNumNota=1 pEsElectronica=@notaelec"},
        {QRY(NotaCompl), "pIDNota=@nota"},
        {QRY(FacDetalle), "pIDFacturaDet=1"},
        {QRY(FacNotariosInm), "pIDFacturaNotario=@facnotario"},
        {QRY(FacNotariosEnaj), "pIDFacturaNotario=@facnotario"},
        {QRY(FacNotariosAdq), "pIDFacturaNotario=@facnotario"},
        {QRY(FacNotarios), "pIDFacturaNotario=@facnotario"},
        {QRY(Notas),
         "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pTipoNota='Crédito' pTipoFactura='Cliente'"},
        {QRY(FacComplPago), "pIDFactura=@recibopago"},
        {QRY(FacturasProvPend), "pIDProveedor=@provpend pIDEmpresa=1 pIDSucursal=1"},
        {QRY(FacturasProvNum), "pIDProveedor=@provfac pNumFactura=@numfacprov"},
        {QRY(FacturasProvporUUID), "pUUID=@uuidprov"},
        {QRY(RemisionesCteNum), "pNumRemision=1 pSerie='R'"},
        {QRY(RemisionesDet), "pIDRemision=@remision"},
        {QRY(RecibosCteNum), "pNumRecibo=1"},
        {QRY(RecibosDet), "pIDRecibo=@recibo"},
        {QRY(UltRecibo), ""},
        {QRY(UltRemision), ""},
        {QRY(FacturasProv),
         "pEjercicioIni=2010 pEjercicioFin=2030 pMesIni=1 pMesFin=12 pTipoProveedor=@tipoprovfac "
         "pIDMoneda=@monprovfac"},
        {QRY(RecibosCte), "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(RemisionesCte), "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(RemisionesReg), "pIDRemision=@remision"},
        {QRY(ComprasRep), ""},
        {QRY(ComprasPendPago), "pIDProveedor=@provfac"},
        {QRY(ComprasporNum), "pNumCompra=1"},
        {QRY(FacturasProvNumComp), "pIDProveedor=@provfac pNumFactura=@folioprov"},
        {QRY(CotizacionesCompl), "pIDCotizacion=@cotizacion"},
        {QRY(CotizacionesCteNum), "pNumCotizacion=1 pSerie='C'"},
        {QRY(CotizacionesDet), "pIDCotizacion=@cotizacion"},
        {QRY(RecibosReg), "pIDRecibo=@recibo"},
        {QRY(FacturasProvID), "pIDProveedor=@provfac pIDFactura=@facprov"},
        {QRY(PrefacturaporID), "pIDPrefactura=1"},
        {QRY(BancosList), ""},
        {QRY(BancosNomCta), "pClave=@nombanco pCuentaBancaria=@ctabanco"},
        {QRY(ChequesNumMax), "pIDBancoCuenta=@banco"},
        {QRY(BancosID), "pIDBancoCuenta=@banco"},
        {QRY(DepositosList), "pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=@banco pMes=6"},
        {QRY(CobranzasTipo), "pTipoCobranza=@cobranza"},
        {QRY(BancoCve), "pNomBanco='BANAMEX'"},
        {QRY(Depositos), "pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=@banco pMes=6"},
        {QRY(DepositosFichas), "pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=@banco pMes=6"},
        {QRY(UltFicha), ""},
        {QRY(BancosCtasporNum), "pNumBanco=1"},
        {QRY(CajaChicaporNum), "pNumCajaChica=1 pEjercicio=2024 pMes=6 pTipoCaja='Caja' pIDChofer=0"},
        {QRY(CajaChicaDet), "pIDCajaChica=@caja"},
        {QRY(TranNumMax), "pIDBancoCuenta=@banco pMes=6 pEjercicio=2024"},
        {QRY(Cheques),
         "pIDBancoCuenta=@banco pTipoCheque='Cheque' pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(ChequeNum), "pIDBancoCuenta=@banco pNumCheque=1"},
        {QRY(TarjetaNumMax), "pIDBancoCuenta=@banco pMes=6 pEjercicio=2024"},
        {QRY(ChequesporID), "pIDCheque=@cheque"},
        {QRY(AnticiposporProv), "pIDProveedor=1"},
        {QRY(ChequesConta), "pEjercicio=2024 pMes=6 pIDBancoCuenta=@banco pTipoCheque='Cheque'"},
        {QRY(AnticiposDet), "pTipoAnticipo='Proveedor' pEjercicio=2024 pMes=6 pIDMoneda=1 pTipoProveedor='Bienes'"},
        {QRY(ChequesContaporID), "pIDCheque=@cheque"},
        {QRY(ComprasPagosRep), ""},
        {QRY(ChequesCompporID), "pIDCheque=@cheque"},
        {QRY(Cobranzas), "pOtrosIngresos=false"},
        {QRY(FichasporID), "pIDFicha=1"},
        {QRY(CuentaIVADoc), "pIDDocumento=@idivadoc pNomDocumento=@ivadoc pNomCtaMayorFijo=@mayorivadoc"},
        {QRY(CtasContablesporID), "pIDCuentaContable=1"},
        {QRY(CtasMuestraporID), "pIDCuentaContable=1"},
        {QRY(SaldoCuenta), "pIDCuentaContable=1 pFechaFinal=2024-02-01"},
        {QRY(Nominas), "pEjercicio=2024 pMes=6 pTipoNomina='Quincenal' pNumPeriodo=1 pIDPeriodoTrabajo=1"},
        {QRY(Polizas), "pEjercicio=2024 pMes=6 pTipoPoliza='Diario'"},
        {QRY(PolizasDet), "pIDPoliza=@poliza"},
        {QRY(Contabilidad), "pIDDocumentoRef=@iddocref pDocumentoRef=@docref"},
        {QRY(ContabilidadDep), "pIDDeposito=@deposito"},
        {QRY(PolizaDesc), "pDescripcion='Traspaso de prueba'"},
        {QRY(SaldoCtaMay), "pIDCtaMayor=1 pFechaFinal=2024-02-01"},
        {QRY(CtaMayor), "pNomCuentaFijo='BANCOS'"},
        {QRY(SubCuenta), "pNomCuentaFijo=@fijosub pIDCtaMayor=@mayor"},
        {QRY(CtaMayorNom), "pNomCuenta='BANCOS'"},
        {QRY(CuentasContablesSub), "pIDCtaMayor=@mayor"},
        {QRY(SubCuentaNom), "pNomCuenta=@nomsub pIDCtaMayor=@mayor"},
        {QRY(SubCtasMuestra), "pIDCtaMayor=@mayormuestra"},
        {QRY(CtasMuestraTitulo), ""},
        {QRY(SubCtasList), "pIDCtaMayor=@mayor"},
        {QRY(CtasContaTitulo), ""},
        {QRY(CtasMayorList), ""},
        {QRY(ContabilidadDoc), "pDocumento=@doc pIDDocumento=@iddoc pIDCtaMayor=@mayordoc"},
        {QRY(AcreedDivActivosMax), ""},
        {QRY(ImpuestosporID), "pIDImpuesto=@impuesto"},
        {QRY(contaTot), "pIDCuentaContable=@ctaconta pTipoPoliza=@tipoconta pEjercicio=@anioconta pMes=@mesconta"},
        {QRY(LineaCapConta), "pLineaCaptura='0424ABCD123456789012'"},
        {QRY(CuentasFlucID), "pIDCuentaContable=@fluctuada"},
        {QRY(CamionesporNum), "pNumCamion=1 pTipoCamion=''"},
        {QRY(CamionporID), "pIDCamion=1"},
        {QRY(ChoferesporID), "pIDChofer=1"},
        {QRY(ChoferesporNum), "pNumChofer=1"},
        {QRY(ChoferesporRFC), "pRFC=@rfcchofer"},
        {QRY(LiquidacionesRegporID), "pIDLiquidacion=@liquidacion"},
        {QRY(LiquidacionesporNum), "pIDCamion=@camion pNumLiquidacion=1"},
        {QRY(FacComplTrans), "pIDFactura=@factura"},
        {QRY(FacturasTrans), "pIDFactura=@factura"},
        {QRY(FacDetTrans), "pIDFactura=@factura"},
        {QRY(InformeCargaDet), "pIDInforme=@informe"},
        {QRY(EmpresasTrans), ""},
        {QRY(CajaLiqChoferporNum), "pNumCajaChica=1 pTipoCaja='Liq' pIDChofer=@chofer"},
        {QRY(TransportesRem), "pIDRemision=@remision"},
        {QRY(TransportesDet), "pIDTransporte=@transporte"},
        {QRY(FacCartaPorte), "pIDFacturaCartaPorte=@cartaporte"},
        {QRY(FacCartaPorteAuto), "pIDFacturaCartaPorte=@cartaporte"},
        {QRY(FacCartaPorteMerc), "pIDFacturaCartaPorte=@cartaporte"},
        {QRY(CamionRemporID), "pIDCamion=1"},
    };
    return lista;
}

// Each entry has the name of the function it exercises and a function without parameters that runs
// it and returns everything it filled in as one text. Two runs can then be compared as plain
// strings. The name is also what identifies a reader to the caller, so it is best kept equal to
// the function it calls.
const QList<Lector> &lectores() {
    // The list holds functions and no results. Nothing is read from the database until one of them
    // is called, and calling it again reads again.
    static const QList<Lector> lista = {
        {"LlenaCondicionesPago",
         [] {
             // The list is local to the function, so it starts empty on each run and is freed once
             // its text has been made.
             Lst a;
             func->LlenaCondicionesPago(a);
             return vuelca({&a});
         }},
        {"LlenaCuentasMayor",
         [] {
             Lst a, b;
             // The last argument is the name of a filter, and the accounts come back in two lists.
             // Both are dumped, so a foreign row would show whether it reached one or the other.
             func->LlenaCuentasMayor(a, b, QStringLiteral("filtrofacturacion"));
             return vuelca({&a, &b});
         }},
        {"LlenaDeudoresDiversos",
         [] {
             Lst a, b, c;
             func->LlenaDeudoresDiversos(a, b, c);
             return vuelca({&a, &b, &c});
         }},
        {"LlenaInformesCarga",
         [] {
             Lst a;
             func->LlenaInformesCarga(a);
             return vuelca({&a});
         }},
        {"LlenaProductos",
         [] {
             // Two kinds of invoice by three kinds of product make six calls, each with ten lists,
             // so the text has sixty lines. The blocks follow the order of the loops, and that
             // order has to stay fixed for two runs to be comparable.
             QString out;
             for (const char *tipo : {"Cliente", "Proveedor"})
                 for (const char *producto : {"Producto", "Servicio", "Redaccion"}) {
                     // Declared inside the loop so that each combination starts with empty lists.
                     // Entries left from the previous combination would otherwise appear in the
                     // next block, if the function adds to what it finds.
                     Lst l[10];
                     func->LlenaProductos(QString::fromLatin1(tipo), QString::fromLatin1(producto), 0, l[0], l[1], l[2],
                                          l[3], l[4], l[5], l[6], l[7], l[8], l[9]);
                     // The line break added at the end separates this block from the next, since
                     // vuelca() puts breaks only between the lists.
                     out += vuelca({&l[0], &l[1], &l[2], &l[3], &l[4], &l[5], &l[6], &l[7], &l[8], &l[9]}) + u'\n';
                 }
             return out;
         }},
        {"LlenaProveedoresPorTipo",
         [] {
             // Three types with six lists each: eighteen lines in all. The types are asked for one
             // by one so that the rows of each can be told apart in the text.
             QString out;
             for (const char *tipo : {"Proveedor", "Acreedor", "Gastos"}) {
                 Lst l[6];
                 func->LlenaProveedoresPorTipo(l[0], l[1], l[2], l[3], l[4], l[5], QString::fromLatin1(tipo));
                 out += vuelca({&l[0], &l[1], &l[2], &l[3], &l[4], &l[5]}) + u'\n';
             }
             return out;
         }},
        {"LlenaCamionesCP",
         [] {
             Lst l[9];
             // All nine lists are passed in order and dumped in the same order, so line n of the
             // text is argument n of the call. The other readers keep this correspondence too,
             // which helps to find the argument behind a difference.
             func->LlenaCamionesCP(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8]);
             return vuelca({&l[0], &l[1], &l[2], &l[3], &l[4], &l[5], &l[6], &l[7], &l[8]});
         }},
        {"LlenaRemolquesCP",
         [] {
             Lst l[4];
             func->LlenaRemolquesCP(l[0], l[1], l[2], l[3]);
             return vuelca({&l[0], &l[1], &l[2], &l[3]});
         }},
        {"LlenaSubCuentasSinFluctuacion",
         [] {
             Lst a;
             // The account is looked up again on each run, since its id depends on the database in
             // use and only the fixed name is stable.
             func->LlenaSubCuentasSinFluctuacion(func->IDCuentaPorNomFijo(QStringLiteral("BANCOS")), a);
             return vuelca({&a});
         }},
        {"LlenaSubCuentasSucursal",
         [] {
             Lst a;
             func->LlenaSubCuentasSucursal(func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES")), a);
             return vuelca({&a});
         }},
        {"LlenaUnidadesMedida",
         [] {
             Lst a;
             func->LlenaUnidadesMedida(a);
             return vuelca({&a});
         }},
        {"LlenaCiudades",
         [] {
             Lst a, b, c;
             func->LlenaCiudades(a, b, c);
             return vuelca({&a, &b, &c});
         }},
        {"LlenaAplicacionChequesDia",
         [] {
             ModeloRejilla m(12);
             // 2024 and 6 are the year and month that many of the queries above also ask for, so
             // the readers and the queries lean on the same movements of the test data.
             func->LlenaAplicacionChequesDia(2024, 6, 15, 1, m);
             return vuelca(m);
         }},
        {"LlenaRepCobranzaImpresion",
         [] {
             ModeloRejilla m(12);
             func->LlenaRepCobranzaImpresion(1, 1, 2024, 6, 1, 1, m);
             return vuelca(m);
         }},
        {"LlenaRepCobranzaPorTipoPago",
         [] {
             ModeloRejilla m(12);
             // Takes the same arguments as the printing version just above, so a difference
             // between the two texts comes from the functions and not from what was asked.
             func->LlenaRepCobranzaPorTipoPago(1, 1, 2024, 6, 1, 1, m);
             return vuelca(m);
         }},

        {"LlenaBancosSAT",
         [] {
             // From here on the lists come from Listas<N>, which spares writing them out twice. N
             // is the number of lists that the function takes.
             Listas<4> x;
             func->LlenaBancosSAT(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaBeneficiarios",
         [] {
             Listas<1> x;
             // The state is part of the question: records that are not active are not asked for by
             // this reader.
             func->LlenaBeneficiarios(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaCamiones",
         [] {
             Listas<1> x;
             func->LlenaCamiones(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaChequesLineaCaptura",
         [] {
             Listas<2> x;
             // Asks for movements of type "Cheque" only; transfers and cards would need further
             // calls with their own type.
             func->LlenaChequesLineaCaptura(x[0], x[1], 2024, 6, 1, 0, QStringLiteral("Cheque"), QString());
             return x.texto();
         }},
        {"LlenaChequesSinConciliar",
         [] {
             Listas<2> x;
             func->LlenaChequesSinConciliar(x[0], x[1], 2024, 6, 1, 0, QStringLiteral("Cheque"), QString(), QString());
             return x.texto();
         }},
        {"LlenaChoferes",
         [] {
             Listas<3> x;
             func->LlenaChoferes(x[0], x[1], x[2], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaClavesEmpresas",
         [] {
             Listas<1> x;
             func->LlenaClavesEmpresas(x[0]);
             return x.texto();
         }},
        {"LlenaClientes",
         [] {
             Listas<9> x;
             func->LlenaClientes(QStringLiteral("Cliente"), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
             return x.texto();
         }},
        {"LlenaClientesPorTipo",
         [] {
             Listas<5> x;
             func->LlenaClientesPorTipo(QStringLiteral("Cliente"), x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCobranzas",
         [] {
             Listas<2> x;
             // Both values of the flag are tried, each with a list of its own, so the second call
             // cannot alter what the first one left. The first line of the text belongs to false
             // and the second to true.
             func->LlenaCobranzas(x[0], false);
             func->LlenaCobranzas(x[1], true);
             return x.texto();
         }},
        {"LlenaCobros",
         [] {
             Listas<1> x;
             func->LlenaCobros(x[0]);
             return x.texto();
         }},
        {"LlenaConceptosFinActivo",
         [] {
             Listas<2> x;
             func->LlenaConceptosFinActivo(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaConceptosPrestamo",
         [] {
             Listas<2> x;
             func->LlenaConceptosPrestamo(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaConsecChIVA",
         [] {
             qv::ui::Grid g;
             // marca("banco") gives the ledger subaccount of the firm's first bank account, the
             // same value that the Cheques query receives as "@banco". The range covers January to
             // December of 2024. Here the result goes into a grid, which has a vuelca() of its
             // own.
             func->LlenaConsecChIVA(1, 1, marca("banco"), 2024, 2024, 1, 12, g);
             return vuelca(g);
         }},
        {"LlenaCuentasBancarias",
         [] {
             Listas<2> x;
             // As with the collections above, the flag is tried both ways and each answer has its
             // own line.
             func->LlenaCuentasBancarias(x[0], false);
             func->LlenaCuentasBancarias(x[1], true);
             return x.texto();
         }},
        {"LlenaCuentasBancariasComplPago",
         [] {
             Listas<9> x;
             // Nine lists and then the flag. Only the false case is run here, while
             // LlenaCuentasBancarias covers both.
             func->LlenaCuentasBancariasComplPago(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], false);
             return x.texto();
         }},
        {"LlenaCuentasBancariasMoneda",
         [] {
             Listas<6> x;
             func->LlenaCuentasBancariasMoneda(x[0], x[1], x[2], x[3], x[4], x[5], false);
             return x.texto();
         }},
        {"LlenaCuentasBancoCliente",
         [] {
             Listas<8> x;
             // Asks for customer 2, whereas the queries above that take a customer's id directly
             // use customer 1. The test data has to give this customer a bank account for the
             // reader to return anything.
             func->LlenaCuentasBancoCliente(2, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
             return x.texto();
         }},
        {"LlenaDepositosGarantia",
         [] {
             Listas<5> x;
             func->LlenaDepositosGarantia(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaEntidadesFederativas",
         [] {
             Listas<1> x;
             func->LlenaEntidadesFederativas(x[0]);
             return x.texto();
         }},
        {"LlenaFichasPorFormaPago",
         [] {
             Listas<3> x;
             // The payment form is passed as its two-character key, so the leading zero has to be
             // kept: it is a text and not the number 3.
             func->LlenaFichasPorFormaPago(x[0], x[1], x[2], 2024, 6, 1, QStringLiteral("03"), QStringLiteral("Abono"));
             return x.texto();
         }},
        {"LlenaFichasSinConciliar",
         [] {
             Listas<2> x;
             func->LlenaFichasSinConciliar(x[0], x[1], 2024, 6, 1, QStringLiteral("Cobranza"), QString());
             return x.texto();
         }},
        {"LlenaFracciones",
         [] {
             Listas<1> x;
             func->LlenaFracciones(x[0]);
             return x.texto();
         }},
        {"LlenaGridNomCuentaFijo",
         [] {
             Listas<1> x;
             // The account and the filter go together: BANCOS is read with "filtrobancos", and
             // CLIENTES, in the next reader, with "filtrofacturacion". Crossing them would ask for
             // subaccounts under a filter meant for another use. Despite its name, this function
             // fills a plain list.
             func->LlenaGridNomCuentaFijo(mayor("BANCOS"), x[0], QStringLiteral("filtrobancos"));
             return x.texto();
         }},
        {"LlenaGridSubCuentas",
         [] {
             Listas<1> x;
             func->LlenaGridSubCuentas(mayor("CLIENTES"), x[0], QStringLiteral("filtrofacturacion"));
             return x.texto();
         }},
        {"LlenaGridUnidadesMedida",
         [] {
             qv::ui::Grid g;
             // This one does fill a real grid, unlike the two readers above that have "Grid" in
             // their names.
             func->LlenaGridUnidadesMedida(g);
             return vuelca(g);
         }},
        {"LlenaManiobras",
         [] {
             Listas<1> x;
             func->LlenaManiobras(x[0]);
             return x.texto();
         }},
        {"LlenaMeses",
         [] {
             Listas<1> x;
             func->LlenaMeses(x[0]);
             return x.texto();
         }},
        {"LlenaMetodosPago",
         [] {
             Listas<3> x;
             func->LlenaMetodosPago(x[0], x[1], x[2]);
             return x.texto();
         }},
        {"LlenaMonedas",
         [] {
             Listas<1> x;
             func->LlenaMonedas(x[0]);
             return x.texto();
         }},
        {"LlenaNomCuentaFijo",
         [] {
             Listas<1> x;
             // The same account as LlenaGridNomCuentaFijo but with no filter, so its text may hold
             // more entries than the filtered one.
             func->LlenaNomCuentaFijo(mayor("BANCOS"), x[0]);
             return x.texto();
         }},
        {"LlenaNominasPorPagar",
         [] {
             Listas<2> x;
             // Weekly payrolls, while the Nominas query above asks for "Quincenal". Between them
             // both periods are read, and the test data needs an unpaid weekly payroll for this
             // one to return something.
             func->LlenaNominasPorPagar(QStringLiteral("Semanal"), x[0], x[1]);
             return x.texto();
         }},
        {"LlenaPACs",
         [] {
             Listas<2> x;
             func->LlenaPACs(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaPaises",
         [] {
             Listas<1> x;
             func->LlenaPaises(x[0]);
             return x.texto();
         }},
        {"LlenaPeriodosPolizasPorPagar",
         [] {
             Listas<1> x;
             // The policy type comes from the constant in the taxes module and not from a copy of
             // its text. If that text changes, the reader goes on asking for the right type.
             func->LlenaPeriodosPolizasPorPagar(qv::taxes::Poliza3Porc::TipoPoliza, x[0]);
             return x.texto();
         }},
        {"LlenaPermisionarios",
         [] {
             Listas<1> x;
             func->LlenaPermisionarios(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaProveedores",
         [] {
             Listas<11> x;
             // Eleven lists come first and the type after them, the reverse of LlenaClientes,
             // which starts with the type. The position of the filter varies from one function to
             // another, so it is worth checking when an entry is copied.
             func->LlenaProveedores(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10],
                                    QStringLiteral("Proveedor"), 0);
             return x.texto();
         }},
        {"LlenaProveedoresMoneda",
         [] {
             Listas<3> x;
             // Narrowed by type and by currency, the latter passed as an id.
             func->LlenaProveedoresMoneda(x[0], x[1], x[2], QStringLiteral("Proveedor"), 1);
             return x.texto();
         }},
        {"LlenaRecoleccionEntrega",
         [] {
             Listas<2> x;
             // Pick-ups and deliveries are asked for separately and kept in different lists, so a
             // row placed under the wrong kind would change the text.
             func->LlenaRecoleccionEntrega(QStringLiteral("Recoleccion"), x[0]);
             func->LlenaRecoleccionEntrega(QStringLiteral("Entrega"), x[1]);
             return x.texto();
         }},
        {"LlenaRecoleccionEntregaID",
         [] {
             Listas<2> x;
             // The two lists here belong to one call, not to two kinds as in the reader above.
             // Only the pick-ups are asked for.
             func->LlenaRecoleccionEntregaID(QStringLiteral("Recoleccion"), x[0], x[1]);
             return x.texto();
         }},
        {"LlenaRegimenISR",
         [] {
             Listas<2> x;
             func->LlenaRegimenISR(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaRepCobranza",
         [] {
             ModeloRejilla m(12);
             // The shortest of the collection reports: it takes one leading argument fewer than
             // the printing version and one fewer at the end.
             func->LlenaRepCobranza(1, 2024, 6, 1, m);
             return vuelca(m);
         }},
        {"LlenaRepCobranzaFicha",
         [] {
             qv::ui::Grid g;
             // Both marks are looked up on each run. They are read independently, the slip being
             // the firm's first and not the first of that account, so the test data has to keep
             // the two together for rows to appear.
             func->LlenaRepCobranzaFicha(marca("banco"), 2024, 6, 1, marca("ficha"), g);
             return vuelca(g);
         }},
        {"LlenaSubCuentas",
         [] {
             Listas<2> x;
             func->LlenaSubCuentas(mayor("CLIENTES"), x[0], x[1], QStringLiteral("filtrofacturacion"));
             return x.texto();
         }},
        {"LlenaSubCuentasFiltro",
         [] {
             Listas<6> x;
             // Six lists filled from a single call under the filter that goes with BANCOS.
             func->LlenaSubCuentasFiltro(mayor("BANCOS"), x[0], x[1], x[2], x[3], x[4], x[5],
                                         QStringLiteral("filtrobancos"));
             return x.texto();
         }},
        {"LlenaSubCuentasTasaCero",
         [] {
             Listas<7> x;
             // Seven lists for CLIENTES, one more than the filtered reader above, with the same
             // filter that LlenaSubCuentas uses for this account.
             func->LlenaSubCuentasTasaCero(mayor("CLIENTES"), x[0], x[1], x[2], x[3], x[4], x[5], x[6],
                                           QStringLiteral("filtrofacturacion"));
             return x.texto();
         }},
        {"LlenaTarjetas",
         [] {
             Listas<1> x;
             func->LlenaTarjetas(x[0], 1);
             return x.texto();
         }},
        {"LlenaTiposCheque",
         [] {
             Listas<1> x;
             func->LlenaTiposCheque(x[0], true);
             return x.texto();
         }},
        {"LlenaTiposCobro",
         [] {
             Listas<1> x;
             func->LlenaTiposCobro(x[0]);
             return x.texto();
         }},
        {"LlenaTiposCobroID",
         [] {
             Listas<2> x;
             func->LlenaTiposCobroID(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaTiposComprobante",
         [] {
             Listas<1> x;
             func->LlenaTiposComprobante(x[0]);
             return x.texto();
         }},
        {"LlenaTiposCuentaBanco",
         [] {
             Listas<2> x;
             func->LlenaTiposCuentaBanco(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaTiposGastoND",
         [] {
             Listas<2> x;
             func->LlenaTiposGastoND(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaTiposMovimiento",
         [] {
             Listas<1> x;
             func->LlenaTiposMovimiento(x[0]);
             return x.texto();
         }},
        {"LlenaTiposOperacion",
         [] {
             Listas<1> x;
             // The same operation type that the TipoOperacion query receives, so the list and the
             // query are tested on the same group of records.
             func->LlenaTiposOperacion(x[0], QStringLiteral("Pago a terceros"));
             return x.texto();
         }},
        {"LlenaTitulosOperacion",
         [] {
             Listas<1> x;
             func->LlenaTitulosOperacion(x[0]);
             return x.texto();
         }},
        {"LlenaUbicacionesCliente",
         [] {
             Listas<12> x;
             // Twelve lists, the largest number among these readers, for the places of origin of
             // customer 2. Destinations are not read here.
             func->LlenaUbicacionesCliente(2, QStringLiteral("Origen"), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7],
                                           x[8], x[9], x[10], x[11]);
             return x.texto();
         }},
        {"LlenaCatClavePedimento",
         [] {
             Listas<4> x;
             // The readers from here on whose names begin with LlenaCat follow one pattern: the
             // catalogue's lists in order, with a filter before or after them where the catalogue
             // needs one. They are dumped like the rest, so a catalogue is held to the same
             // comparison as the firm's own rows.
             func->LlenaCatClavePedimento(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveProdServ",
         [] {
             Listas<4> x;
             func->LlenaCatClaveProdServ(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveUnidad",
         [] {
             Listas<4> x;
             func->LlenaCatClaveUnidad(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveUnidadCP",
         [] {
             Listas<4> x;
             func->LlenaCatClaveUnidadCP(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveUnidadPeso",
         [] {
             Listas<4> x;
             func->LlenaCatClaveUnidadPeso(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatColonias",
         [] {
             Listas<4> x;
             // The key is a text and comes before the lists. Without a match in the catalogue
             // loaded for the tests, the four lists would give four empty lines.
             func->LlenaCatColonias(QStringLiteral("42000"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatConfigAutotransporte",
         [] {
             Listas<6> x;
             func->LlenaCatConfigAutotransporte(x[0], x[1], x[2], x[3], x[4], x[5]);
             return x.texto();
         }},
        {"LlenaCatCveTransporte",
         [] {
             Listas<4> x;
             func->LlenaCatCveTransporte(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatEstado",
         [] {
             Listas<4> x;
             // States are asked for by the country's three-letter key; MEX is Mexico's. The
             // readers for localities and municipalities go one level down and take the key of a
             // state.
             func->LlenaCatEstado(QStringLiteral("MEX"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatExportacion",
         [] {
             Listas<4> x;
             func->LlenaCatExportacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatFiguraTransporte",
         [] {
             Listas<4> x;
             func->LlenaCatFiguraTransporte(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatFormaPago",
         [] {
             Listas<5> x;
             // Five lists and then a flag, which is left at false, so the other reading of this
             // catalogue is not covered by this entry.
             func->LlenaCatFormaPago(x[0], x[1], x[2], x[3], x[4], false);
             return x.texto();
         }},
        {"LlenaCatFraccionArancelaria",
         [] {
             Listas<5> x;
             func->LlenaCatFraccionArancelaria(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatIncoterm",
         [] {
             Listas<4> x;
             func->LlenaCatIncoterm(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatLocalidades",
         [] {
             Listas<4> x;
             // Uses the same state key as LlenaCatMunicipios, so both catalogues have to hold rows
             // for HID.
             func->LlenaCatLocalidades(QStringLiteral("HID"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMaterialPeligroso",
         [] {
             Listas<4> x;
             func->LlenaCatMaterialPeligroso(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMeses",
         [] {
             Listas<4> x;
             func->LlenaCatMeses(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMesesPeriodicidad",
         [] {
             Listas<4> x;
             // The months on offer depend on how often the invoice is issued, so the key of the
             // period is passed first. The leading zero is part of the key. LlenaCatMeses, just
             // above, reads the catalogue without this condition.
             func->LlenaCatMesesPeriodicidad(QStringLiteral("04"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMetodoPago",
         [] {
             Listas<4> x;
             // Two flags this time, both false. They are plain truth values next to each other, so
             // exchanging them would compile without a warning.
             func->LlenaCatMetodoPago(x[0], x[1], x[2], x[3], false, false);
             return x.texto();
         }},
        {"LlenaCatMoneda",
         [] {
             Listas<5> x;
             func->LlenaCatMoneda(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatMotivoCancelacion",
         [] {
             Listas<4> x;
             func->LlenaCatMotivoCancelacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMotivoTraslado",
         [] {
             Listas<4> x;
             func->LlenaCatMotivoTraslado(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMunicipios",
         [] {
             Listas<4> x;
             func->LlenaCatMunicipios(QStringLiteral("HID"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatObjetoImp",
         [] {
             Listas<4> x;
             func->LlenaCatObjetoImp(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatPais",
         [] {
             Listas<4> x;
             func->LlenaCatPais(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatPeriodicidad",
         [] {
             Listas<4> x;
             func->LlenaCatPeriodicidad(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatProdServCP",
         [] {
             Listas<5> x;
             func->LlenaCatProdServCP(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatRegimenFiscal",
         [] {
             Listas<4> x;
             // Tax regimes are narrowed by the kind of taxpayer, here a legal entity; those that
             // apply only to individuals are not asked for.
             func->LlenaCatRegimenFiscal(QStringLiteral("Moral"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatSociedadMercantil",
         [] {
             Listas<3> x;
             func->LlenaCatSociedadMercantil(x[0], x[1], x[2]);
             return x.texto();
         }},
        {"LlenaCatSubTipoRem",
         [] {
             Listas<5> x;
             func->LlenaCatSubTipoRem(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatTipoEmbalaje",
         [] {
             Listas<4> x;
             func->LlenaCatTipoEmbalaje(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatTipoMateria",
         [] {
             Listas<4> x;
             func->LlenaCatTipoMateria(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatTipoOperacion",
         [] {
             Listas<4> x;
             func->LlenaCatTipoOperacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatTipoPermiso",
         [] {
             Listas<5> x;
             func->LlenaCatTipoPermiso(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatTipoRelacion",
         [] {
             Listas<4> x;
             func->LlenaCatTipoRelacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatUnidadAduana",
         [] {
             Listas<4> x;
             func->LlenaCatUnidadAduana(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatUsoCFDI",
         [] {
             Listas<4> x;
             func->LlenaCatUsoCFDI(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatUsoCFDIPorClave",
         [] {
             Listas<4> x;
             // The key follows the lists, whereas in the catalogues filtered by state it comes
             // before them. The whole catalogue of uses is read by the entry above, and this one
             // asks for a single use.
             func->LlenaCatUsoCFDIPorClave(x[0], x[1], x[2], x[3], QStringLiteral("G03"));
             return x.texto();
         }},
        {"LlenaVendedores",
         [] {
             Listas<1> x;
             // Asks only for active salespeople, as the readers for drivers and trucks do with
             // theirs.
             func->LlenaVendedores(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
    };
    return lista;
}

// Gives, for the name of a reader, the reason why it returns no rows. The key has to be spelt
// exactly as the name in consultas(), where it comes from the argument of QRY, because the two are
// related by text alone. Renaming a query means renaming it here as well.
const QMap<QString, QString> &lectoresSinFilas() {
    // Filled inside a function that is called on the spot, so the map can be built with ordinary
    // inserts and still be constant afterwards. It is made once, on the first call.
    static const QMap<QString, QString> m = [] {
        QMap<QString, QString> r;
        // Links one reason to several names, so readers that are empty for the same cause need not
        // repeat the text. If a name were given twice, the last reason would replace the earlier
        // one, as insert() does in a QMap.
        const auto sin = [&](const char *que, std::initializer_list<const char *> nombres) {
            // The reason is decoded as UTF-8 because it may carry accents, while the names are
            // plain identifiers for which Latin-1 is enough.
            for (const char *n : nombres) r.insert(QString::fromLatin1(n), QString::fromUtf8(que));
        };
        // Only the query by customer name is excused. UsuariosporReg, which also asks for users,
        // is not in the map, so no reason is on record for it to come back empty.
        sin("los usuarios de la base central, que la firma de prueba no tiene y que no se siembran desde una "
            "empresa",
            {"UsuariosporCorp"});
        return r;
    }();
    return m;
}

}  // namespace qv::test

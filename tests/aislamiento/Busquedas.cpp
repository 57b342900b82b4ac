// The lookups of a record by its number the isolation test runs, each with
// a number company 1 branch 1 holds in the demo firm.
#include "tests/aislamiento/Lectores.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

namespace qv::test {

namespace porNumero {

// The first value of a query on the firm database (0 or blank when none).
QVariant de(const char *sql) {
    // A new query on every call, so arguments taken through n and t are read again each time a
    // lookup runs and follow whatever rows the firm holds at that moment.
    db::Query q(dbmAdministrativo->cnnAdministrativo, QString::fromUtf8(sql));
    q.open();
    // Only the first column of the first row is used, so a query that can return several rows has
    // to order them. With no row the invalid QVariant becomes 0 in n and an empty string in t.
    return q.eof() ? QVariant() : q.value(0);
}
// Converts through 64 bits and then narrows, so the ids and numbers read here must fit in an int.
// A NULL or a text that is not a number also gives 0.
int n(const char *sql) {
    return int(de(sql).toLongLong());
}
QString t(const char *sql) {
    return de(sql).toString();
}

// Company 1 branch 1's first supplier invoice, first customer invoice and the
// ledger subaccount of its first bank account.
#define FAC_PROV \
    "(SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Proveedor')"
// A macro, so that the literal joins the SELECT before it at compile time; the parentheses make it
// a scalar subquery. Without such an invoice MIN gives NULL, the comparison matches no row and the
// reading is blank.
#define FAC_CTE \
    "(SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Cliente')"
// The lowest ledger account id among the branch's bank accounts. MIN returns one row even over an
// empty set, and its NULL then reads as 0.
const char *const Banco = "SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE idempresa = 1 AND idsucursal = 1";
// Supplier, number, series, date and the rest hang from the same subquery, so together they
// describe one invoice. Taken from different invoices, they could form a combination no row has.
const char *const ProvFac = "SELECT idproveedor FROM facturas WHERE idfactura = " FAC_PROV;
const char *const NumFacProv = "SELECT numfactura FROM facturas WHERE idfactura = " FAC_PROV;
const char *const SerieFacProv = "SELECT serie FROM facturas WHERE idfactura = " FAC_PROV;
const char *const ElecFacProv = "SELECT eselectronica FROM facturas WHERE idfactura = " FAC_PROV;
const char *const AnioFacProv =
    "SELECT year(fechafactura) FROM vista_facturas_datos_principales WHERE idfactura = " FAC_PROV;
const char *const MesFacProv =
    "SELECT month(fechafactura) FROM vista_facturas_datos_principales WHERE idfactura = " FAC_PROV;
const char *const FolioFacProv = "SELECT numfaccomp FROM vista_facturas_datos_principales WHERE idfactura = " FAC_PROV;
const char *const AnioFacCte =
    "SELECT year(fechafactura) FROM vista_facturas_datos_principales WHERE idfactura = " FAC_CTE;
const char *const MesFacCte =
    "SELECT month(fechafactura) FROM vista_facturas_datos_principales WHERE idfactura = " FAC_CTE;
const char *const SucCompProv = "SELECT idsucursalcomp FROM facturas WHERE idfactura = " FAC_PROV;
const char *const SucCompCte = "SELECT idsucursalcomp FROM facturas WHERE idfactura = " FAC_CTE;
const char *const NumFacCte = "SELECT numfactura FROM facturas WHERE idfactura = " FAC_CTE;
const char *const SerieFacCte = "SELECT serie FROM facturas WHERE idfactura = " FAC_CTE;
const char *const ElecFacCte = "SELECT eselectronica FROM facturas WHERE idfactura = " FAC_CTE;
// The first payment receipt's number and series.
#define RECIBO_PAGO \
    "FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipocomprobante = 'pago' ORDER BY idfactura"
// There is no LIMIT here: the helper keeps the first row alone, and the shared ORDER BY makes
// number and series come from the same receipt.
const char *const NumPago = "SELECT numfactura " RECIBO_PAGO;
const char *const SeriePago = "SELECT serie " RECIBO_PAGO;
#undef RECIBO_PAGO
#undef FAC_CTE
#undef FAC_PROV
// The first account of the first level of company 1 branch 1's chart.
#define CUENTA                                                                                        \
    "FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND idsucursal = 1 AND nivelcuenta = 1 " \
    "ORDER BY idcuentacontable LIMIT 1"
// Number, name and parent share one filter and one order, so the three describe a single account,
// as the lookup by all of them needs.
const char *const NumCuenta = "SELECT numcuentacontable " CUENTA;
const char *const NomCuenta = "SELECT nomcuentacontable " CUENTA;
const char *const AntCuenta = "SELECT idantecesor " CUENTA;
#undef CUENTA
// The sample chart is read from its own schema with no company or branch condition, unlike the
// branch's chart above.
#define MUESTRA "FROM conta_general.vista_catalogo_muestra WHERE nivelcuenta = 1 ORDER BY idcuentacontable LIMIT 1"
const char *const NumMuestra = "SELECT numcuentacontable " MUESTRA;
const char *const NomMuestra = "SELECT nomcuentacontable " MUESTRA;
#undef MUESTRA
// Kind, invoice side, description and number have to come from the same product, because
// IDProductoPorNumDesc is given all four at once. Products with esfijo set are left out.
#define PRODUCTO "FROM productos WHERE idempresa = 1 AND idsucursal = 1 AND esfijo = 0 ORDER BY idproducto LIMIT 1"
const char *const TipoProd = "SELECT tipoproducto " PRODUCTO;
const char *const LadoProd = "SELECT tipofactura " PRODUCTO;
const char *const DescProd = "SELECT descripcion " PRODUCTO;
const char *const NumProd = "SELECT numproducto " PRODUCTO;
#undef PRODUCTO
// This is the lowest number of that kind, not the number of the record with the lowest id.
const char *const NumRemitente =
    "SELECT MIN(numcliente) FROM clientes WHERE idempresa = 1 AND tipocliente = 'Remitente'";
const char *const NumDestinatario =
    "SELECT MIN(numcliente) FROM clientes WHERE idempresa = 1 AND tipocliente = 'Destinatario'";

}  // namespace porNumero

// One lookup of a record by its number: the id it finds (and what it hands
// back), as text.
const QList<Lector> &busquedas() {
    using namespace porNumero;
    // Built once, on the first call, but no lookup runs then: each lambda captures nothing and
    // reaches func and the database when it is called. The isolation test files each result under
    // its name in one map shared with the other tables, so a repeated name would overwrite an
    // earlier reading.
    static const QList<Lector> lista = {
        {"IDCamionPorNum", [] { return QString::number(func->IDCamionPorNum(1)); }},
        {"IDChequePorNumero",
         [] { return QString::number(func->IDChequePorNumero(n(Banco), 1, 0, 2024, 6, QStringLiteral("Cheque"))); }},
        {"IDChoferPorNum", [] { return QString::number(func->IDChoferPorNum(1)); }},
        {"IDClientePorNum",
         [] {
             // Customers 1 to 5 go into one text, so a difference in the result for one of them
             // changes the whole reading.
             QString out;
             for (int numero = 1; numero <= 5; ++numero) {
                 // Starts from 0 on each pass, so nothing is carried over from the previous
                 // number.
                 int cuenta = 0;
                 out += QString::number(func->IDClientePorNum(numero, QStringLiteral("Cliente"), 1, cuenta)) + u'/' +
                        QString::number(cuenta) + u' ';
             }
             return out;
         }},
        {"IDCuentaPorNumNom", [] { return QString::number(func->IDCuentaPorNumNom(t(NumCuenta), t(NomCuenta), 1)); }},
        {"IDCuentaMuestraPorNumNom",
         [] { return QString::number(func->IDCuentaMuestraPorNumNom(t(NumMuestra), t(NomMuestra), 1)); }},
        {"IDCuentaPorNumNomAntecesor",
         [] { return QString::number(func->IDCuentaPorNumNomAntecesor(t(NumCuenta), t(NomCuenta), 1, n(AntCuenta))); }},
        {"IDDestinatarioPorNum", [] { return QString::number(func->IDDestinatarioPorNum(n(NumDestinatario))); }},
        {"IDRemitentePorNum", [] { return QString::number(func->IDRemitentePorNum(n(NumRemitente))); }},
        {"IDFacturaClientePorNum",
         [] {
             // The message is part of the reading: the same id with a different message counts as
             // a difference.
             QString mensaje;
             return QString::number(func->IDFacturaClientePorNum(1, QStringLiteral("A"), true, mensaje)) + mensaje;
         }},
        {"IDFacturaClientePorNumMes",
         [] {
             QString mensaje;
             // Each argument read with n or t is its own query on the first customer invoice, so
             // the period, series and branch asked for are those the invoice really has.
             return QString::number(func->IDFacturaClientePorNumMes(n(NumFacCte), n(AnioFacCte), n(MesFacCte),
                                                                    t(SerieFacCte), n(ElecFacCte) != 0, n(SucCompCte),
                                                                    false, mensaje)) +
                    mensaje;
         }},
        {"IDFacturaClientePorNumFacComp",
         [] {
             // The folio is fixed, not read from the firm, so this entry depends on the demo data
             // having it; the supplier counterpart below reads its folio from the first supplier
             // invoice.
             QString mensaje;
             return QString::number(func->IDFacturaClientePorNumFacComp(QStringLiteral("A1"), mensaje)) + mensaje;
         }},
        {"IDFacturaPagoPorNum", [] { return QString::number(func->IDFacturaPagoPorNum(n(NumPago), t(SeriePago))); }},
        {"IDFacturaProveedorPorNum",
         [] {
             return QString::number(func->IDFacturaProveedorPorNum(n(ProvFac), n(NumFacProv), t(SerieFacProv),
                                                                   n(ElecFacProv) != 0, n(SucCompProv)));
         }},
        {"IDFacturaProveedorPorNumMes",
         [] {
             // The first four arguments are all int: supplier, number, year and month. Swapping
             // two would still compile and would ask for another invoice.
             return QString::number(func->IDFacturaProveedorPorNumMes(n(ProvFac), n(NumFacProv), n(AnioFacProv),
                                                                      n(MesFacProv), t(SerieFacProv),
                                                                      n(ElecFacProv) != 0, n(SucCompProv)));
         }},
        {"IDFacturaProveedorPorNumFacComp",
         [] { return QString::number(func->IDFacturaProveedorPorNumFacComp(t(FolioFacProv), n(ProvFac))); }},
        {"IDFraccionPorNum", [] { return QString::number(func->IDFraccionPorNum(1)); }},
        {"IDInformeCargaPorNum", [] { return QString::number(func->IDInformeCargaPorNum(1)); }},
        {"IDManiobraPorNum", [] { return QString::number(func->IDManiobraPorNum(1)); }},
        {"IDNotaClientePorNum",
         [] {
             QString mensaje;
             return QString::number(
                        func->IDNotaClientePorNum(QStringLiteral("Crédito"), 1, QStringLiteral("NC"), false, mensaje)) +
                    mensaje;
         }},
        {"IDProductoPorNumDesc",
         [] { return QString::number(func->IDProductoPorNumDesc(t(TipoProd), t(LadoProd), t(DescProd), n(NumProd))); }},
        {"IDProveedorPorNum",
         [] {
             // Number 1 is looked up once under each of the three kinds, and the results are
             // joined in this fixed order so that two readings can be compared as text.
             QString out;
             for (const char *tipo : {"Proveedor", "Acreedor", "Gastos"}) {
                 int cuenta = 0;
                 out += QString::number(func->IDProveedorPorNum(1, 1, QString::fromLatin1(tipo), cuenta)) + u'/' +
                        QString::number(cuenta) + u' ';
             }
             return out;
         }},
        {"IDRecoleccionPorNum",
         [] {
             // The blank keeps the two ids apart: 1 and 23 give "1 23", while without it they
             // would read the same as 12 and 3.
             return QString::number(func->IDRecoleccionPorNum(QStringLiteral("Recolección"), 1)) + u' ' +
                    QString::number(func->IDRecoleccionPorNum(QStringLiteral("Entrega"), 1));
         }},
        {"IDTipoCobroPorNum", [] { return QString::number(func->IDTipoCobroPorNum(1)); }},
        {"IDVendedorPorNum", [] { return QString::number(func->IDVendedorPorNum(1)); }},
    };
    // The same list is handed out on every call, so the readings before and after the copies run
    // identical lookups.
    return lista;
}

}  // namespace qv::test

// Invoices found by what a user types or a spreadsheet row holds: number and
// series, supplier, month, the folio printed on the document, an order
// number.  Each gives the invoice id, or 0 when there is none.  Every lookup
// stays within the current company: a firm's companies number their
// documents independently.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

// The first id the statement gives and how many rows match (counted up to 2).
int primerID(qv::db::Connection &c, const QString &sql, const Valores &valores, int *encontradas = nullptr) {
    qv::db::Query q(c, sql);
    for (const auto &[n, v] : valores) q.bind(n, v);
    q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    int id = 0, n = 0;
    for (; !q.eof() && n < 2; q.next(), ++n)
        if (n == 0) id = q.field(QStringLiteral("idfactura")).asInteger();
    if (encontradas) *encontradas = n;
    return id;
}

QVariant valorEntero(qint64 v) {
    return QVariant::fromValue(v);
}

// A customer invoice by number (and series, branch and month where given);
// with a blank series and no match on it, any series will do as long as the
// number is unique.
int facturaClientePorNum(qv::db::Connection &c, const QString &filtro, Valores valores, const QString &serie,
                         bool reintenta, qint64 numero, QString &mensaje) {
    // "numfactura > 0" says in the statement what the number implies: the
    // unique index on company, kind, series and number covers only numbered
    // invoices, and neither engine uses it unless the condition is written
    // (the lookup otherwise reads every invoice of the company).
    const QString base = QStringLiteral(
                             "SELECT idfactura FROM facturas WHERE idempresa = :empresa AND numfactura = :num "
                             "AND tipofactura = 'Cliente' AND eselectronica = :elec") +
                         (numero > 0 ? QStringLiteral(" AND numfactura > 0") : QString()) + filtro;
    Valores conSerie = valores;
    conSerie.emplace_back(QStringLiteral("serie"), serie);
    int n = 0;
    const int id = primerID(c, base + QStringLiteral(" AND serie = :serie"), conSerie, &n);
    if (n > 0) return id;
    if (!reintenta || !serie.trimmed().isEmpty()) return 0;
    const int unica = primerID(c, base, valores, &n);
    if (n == 1) return unica;
    if (n > 1) mensaje = QStringLiteral("Debe indicar la serie de la factura: ") + QString::number(numero);
    return 0;
}

}  // namespace

int Tfunc::IDFacturaProveedorPorNumMes(qint64 idProveedor, qint64 numFactura, qint64 ejercicio, qint64 mes,
                                       const QString &serie, bool esElectronica, int idSucursalCompra) {
    QString sql = QStringLiteral(
        "SELECT idfactura FROM facturas WHERE idempresa = :empresa AND numfactura = :num "
        "AND tipofactura = 'Proveedor' AND serie = :serie AND idproveedor = :prov AND year(fechafactura) = :ejercicio "
        "AND month(fechafactura) = :mes AND eselectronica = :elec");
    Valores v = {{QStringLiteral("num"), valorEntero(numFactura)},   {QStringLiteral("serie"), serie},
                 {QStringLiteral("prov"), valorEntero(idProveedor)}, {QStringLiteral("ejercicio"), valorEntero(ejercicio)},
                 {QStringLiteral("mes"), valorEntero(mes)},          {QStringLiteral("elec"), esElectronica ? 1 : 0}};
    if (idSucursalCompra > 0) {
        sql += QStringLiteral(" AND idsucursalcomp = :suc");
        v.emplace_back(QStringLiteral("suc"), idSucursalCompra);
    }
    return primerID(Conexion(), sql, v);
}

int Tfunc::IDFacturaProveedorPorNum(qint64 idProveedor, qint64 numFactura, const QString &serie, bool esElectronica,
                                    int idSucursalCompra) {
    QString sql = QStringLiteral(
        "SELECT idfactura FROM facturas WHERE idempresa = :empresa AND numfactura = :num "
        "AND tipofactura = 'Proveedor' AND serie = :serie AND idproveedor = :prov AND eselectronica = :elec");
    Valores v = {{QStringLiteral("num"), valorEntero(numFactura)},
                 {QStringLiteral("serie"), serie},
                 {QStringLiteral("prov"), valorEntero(idProveedor)},
                 {QStringLiteral("elec"), esElectronica ? 1 : 0}};
    if (idSucursalCompra > 0) {
        sql += QStringLiteral(" AND idsucursalcomp = :suc");
        v.emplace_back(QStringLiteral("suc"), idSucursalCompra);
    }
    return primerID(Conexion(), sql, v);
}

int Tfunc::IDFacturaProveedorPorNumFacComp(const QString &folio, qint64 idProveedor) {
    return primerID(Conexion(),
                    QStringLiteral("SELECT idfactura FROM vista_facturas_datos_principales WHERE idempresa = :empresa "
                                   "AND numfaccomp = :folio AND idproveedor = :prov AND tipofactura = 'Proveedor'"),
                    {{QStringLiteral("folio"), folio.trimmed()}, {QStringLiteral("prov"), valorEntero(idProveedor)}});
}

int Tfunc::IDFacturaClientePorNumFacComp(const QString &folio, QString &mensaje) {
    mensaje.clear();
    return primerID(Conexion(),
                    QStringLiteral("SELECT idfactura FROM vista_facturas_datos_principales WHERE idempresa = :empresa "
                                   "AND numfaccomp = :folio AND tipofactura = 'Cliente'"),
                    {{QStringLiteral("folio"), folio}});
}

int Tfunc::IDFacturaPagoPorNum(int numFactura, const QString &serie) {
    MensajeError.clear();
    return primerID(Conexion(),
                    QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = :empresa AND numfactura = :num "
                                   "AND tipocomprobante = 'pago' AND serie = :serie"),
                    {{QStringLiteral("num"), numFactura}, {QStringLiteral("serie"), serie}});
}

int Tfunc::IDFacturaCompraPorPedido(int pedido) {
    return primerID(Conexion(),
                    QStringLiteral("SELECT c.idfactura FROM \"facturas compras\" c JOIN facturas f "
                                   "ON f.idfactura = c.idfactura WHERE f.idempresa = :empresa AND c.pedido = :pedido "
                                   "ORDER BY c.idfacturacompra LIMIT 1"),
                    {{QStringLiteral("pedido"), pedido}});
}

int Tfunc::IDFacturaClientePorNum(int numFactura, const QString &serie, bool esElectronica, QString &mensaje) {
    mensaje.clear();
    return facturaClientePorNum(Conexion(), QString(),
                                {{QStringLiteral("num"), numFactura}, {QStringLiteral("elec"), esElectronica ? 1 : 0}},
                                serie, true, numFactura, mensaje);
}

int Tfunc::IDFacturaClientePorNumMes(int numFactura, int ejercicio, int mes, const QString &serie, bool esElectronica,
                                     int idSucursalCompra, bool reintenta, QString &mensaje) {
    mensaje.clear();
    return facturaClientePorNum(
        Conexion(),
        QStringLiteral(" AND idsucursalcomp = :suc AND year(fechafactura) = :ejercicio AND month(fechafactura) = :mes"),
        {{QStringLiteral("num"), numFactura},
         {QStringLiteral("elec"), esElectronica ? 1 : 0},
         {QStringLiteral("suc"), idSucursalCompra},
         {QStringLiteral("ejercicio"), ejercicio},
         {QStringLiteral("mes"), mes}},
        serie, reintenta, numFactura, mensaje);
}

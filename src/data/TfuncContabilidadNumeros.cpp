// Last and next numbers: the highest number stored within a number's scope
// (the caller adds one), the highest position and level of the major
// accounts, the last month with movements and a series' first folio.
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "data/TfuncCotizaciones.h"
#include "data/TfuncPrestamos.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

#include <initializer_list>

namespace {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// The highest value of `columna` in `tabla` where `filtro` holds; 0 when there
// is none or it is not above 0.  Table, column and filter are fixed texts of
// this file; every value is bound.
int maximo(qv::db::Connection &c, const char *tabla, const char *columna, const QString &filtro, Valores valores,
           bool admiteNegativo = false) {
    QString sql = QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(QString::fromLatin1(columna), QString::fromLatin1(tabla));
    if (!filtro.isEmpty()) sql += QStringLiteral(" WHERE ") + filtro;
    qv::db::Query q(c, sql);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    if (q.eof() || q.field(QStringLiteral("n")).isNull()) return 0;
    const int n = int(q.field(QStringLiteral("n")).asInt64());
    return admiteNegativo ? n : std::max(0, n);
}

}  // namespace

int Tfunc::UltimoNumDestinatario() {
    return maximo(Conexion(), "clientes", "numcliente", QStringLiteral("tipocliente = 'Destinatario'"), {});
}

int Tfunc::UltimoNumRemitente() {
    return maximo(Conexion(), "clientes", "numcliente", QStringLiteral("tipocliente = 'Remitente'"), {});
}

int Tfunc::UltimoNumUbicacionCliente(int idCliente, const QString &tipoUbicacion) {
    return maximo(Conexion(), "\"clientes ubicaciones\"", "numubicacion",
                  QStringLiteral("idcliente = :c AND tipoubicacion = :t"), {{"c", idCliente}, {"t", tipoUbicacion}});
}

int Tfunc::UltimoNumNotaSerie(bool esElectronica, const QString &serie, const QString &tipoNota,
                              const QString &tipoFactura) {
    return maximo(Conexion(), "notas", "numnota",
                  QStringLiteral("eselectronica = :el AND idempresa = :e AND serie = :s AND tiponota = :tn "
                                 "AND tipofactura = :tf"),
                  {{"el", esElectronica ? 1 : 0},
                   {"e", dbmAdministrativo->IDEmpresa},
                   {"s", serie},
                   {"tn", tipoNota},
                   {"tf", tipoFactura}});
}

int Tfunc::UltimoNumNotaTipoFactura(const QString &tipoFactura) {
    return maximo(Conexion(), "notas", "numnota", QStringLiteral("tipofactura = :tf"), {{"tf", tipoFactura}});
}

int Tfunc::UltimoNumFacturaSerie(bool esElectronica, const QString &serie) {
    return maximo(Conexion(), "facturas", "numfactura",
                  QStringLiteral("eselectronica = :el AND idempresa = :e AND serie = :s AND tipofactura = 'Cliente'"),
                  {{"el", esElectronica ? 1 : 0}, {"e", dbmAdministrativo->IDEmpresa}, {"s", serie}});
}

int Tfunc::UltimoNumFacturaTipo(const QString &tipoFactura) {
    return maximo(Conexion(), "facturas", "numfactura", QStringLiteral("tipofactura = :tf"), {{"tf", tipoFactura}});
}

int Tfunc::UltimoNumFacturaProveedor(int idProveedor, const QString &serie) {
    return maximo(Conexion(), "facturas", "numfactura",
                  QStringLiteral("idproveedor = :p AND serie = :s AND tipofactura = 'Proveedor'"),
                  {{"p", idProveedor}, {"s", serie}});
}

int Tfunc::UltimoNumPrefactura(const QString &tipoPrefactura, const QString &serie) {
    return maximo(Conexion(), "prefacturas", "numprefactura", QStringLiteral("tipoprefactura = :t AND serie = :s"),
                  {{"t", tipoPrefactura}, {"s", serie}});
}

int Tfunc::UltimoNumRemision(const QString &prefijo) {
    return maximo(Conexion(), "remisiones", "numremision",
                  QStringLiteral("idempresa = :e AND prefijo = :p AND tiporemision = 'Cliente'"),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"p", prefijo}});
}

int TfuncCotizaciones::UltimoNumCotizacion(const QString &serie) {
    return maximo(f_.Conexion(), "cotizaciones", "numcotizacion",
                  QStringLiteral("idempresa = :e AND serie = :s AND tipocotizacion = 'Cliente'"),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"s", serie}});
}

int Tfunc::UltimoNumCajaLiqChofer(int idChofer) {
    return maximo(Conexion(), "\"caja chica\"", "numcajachica",
                  QStringLiteral("tipocaja = 'Liq' AND idempresa = :e AND idchofer = :c"),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"c", idChofer}});
}

int Tfunc::UltimoNumFacturaCaja(int idRFC) {
    if (idRFC > 0)
        return maximo(Conexion(), "\"caja chica detalles\"", "numfacturacaja", QStringLiteral("idrfc = :r"),
                      {{"r", idRFC}});
    return maximo(Conexion(), "\"caja chica detalles\"", "numfacturacaja", {}, {});
}

int Tfunc::UltimoNumPolizaPresEntreEmp() {
    return maximo(Conexion(), "\"prestamos entre empresas\"", "numpoliza", QStringLiteral("idempresa = :e"),
                  {{"e", dbmAdministrativo->IDEmpresa}});
}

int Tfunc::UltimoNumDeudorDiverso(const QString &tipoDeudor) {
    return maximo(Conexion(), "vista_deudores_diversos", "numdocumento",
                  QStringLiteral("idempresa = :e AND tipodeudor = :t"),
                  {{"e", dbmAdministrativo->IDEmpresa}, {"t", tipoDeudor}});
}

int Tfunc::UltimoNumAcreedorDiverso() {
    return maximo(Conexion(), "\"acreedores diversos\"", "numdocumento", QStringLiteral("idempresa = :e"),
                  {{"e", dbmAdministrativo->IDEmpresa}});
}

int Tfunc::UltimoNumAcreedorDivLigada() {
    return maximo(Conexion(stpw::Carrier::LinkedCompany), "\"acreedores diversos\"", "numdocumento",
                  QStringLiteral("idempresa = :e"), {{"e", dbmAdministrativo->IDEmpresa}});
}

int Tfunc::UltimoNumCompra() { return maximo(Conexion(), "compras", "numcompra", {}, {}); }

int TfuncActivos::UltimoNumActivo() {
    return maximo(f_.Conexion(), "activos", "numactivo", {}, {});
}

int TfuncPrestamos::UltimoNumPagoPrestamo(int idPrestamo) {
    return maximo(f_.Conexion(), "\"prestamos registro\"", "numpago", QStringLiteral("idprestamo = :p"),
                  {{"p", idPrestamo}});
}

int Tfunc::UltimoNumCamionRemCP(const QString &tipoRegistro) {
    return maximo(Conexion(), "\"camiones remolques cp\"", "numcamion", QStringLiteral("tiporegistro = :t"),
                  {{"t", tipoRegistro}});
}

int Tfunc::UltimoNumUbicacionCP(const QString &tipoUbicacion) {
    return maximo(Conexion(), "\"facturas carta porte ubicaciones\"", "numubicacion",
                  QStringLiteral("tipoubicacion = :t"), {{"t", tipoUbicacion}});
}

int Tfunc::MaxPosicionCtaMayor() {
    return maximo(Conexion(), "vista_cuentas_contables", "posicion",
                  QStringLiteral("esctamayor = 1 AND esctatitulo = 0"), {});
}

int Tfunc::MaxNumNivelCtaMayor() {
    return maximo(Conexion(), "vista_cuentas_contables", "numnivel",
                  QStringLiteral("esctamayor = 1 AND esctatitulo = 0"), {});
}

int Tfunc::MaxPosicionCtaMayorMuestra() {
    return maximo(Conexion(), "conta_general.vista_catalogo_muestra", "posicion",
                  QStringLiteral("esctamayor = 1 AND esctatitulo = 0"), {});
}

int Tfunc::MaxNumNivelCtaMayorMuestra() {
    return maximo(Conexion(), "conta_general.vista_catalogo_muestra", "numnivel",
                  QStringLiteral("esctamayor = 1 AND esctatitulo = 0"), {});
}

int Tfunc::UltimoMesContable(int ejercicio) {
    return maximo(Conexion(), "contabilidad", "mes",
                  QStringLiteral("ejercicio = :y AND tipopoliza NOT IN ('Cierre Mes', 'Cierre Anual')"),
                  {{"y", ejercicio}});
}

int Tfunc::FolioInicialSerie(const QString &nomComprobante, const QString &serie) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT folioinicial FROM \"empresas folios iniciales\" "
                                               "WHERE idempresa = :e AND nomcomprobante = :n AND serie = :s "
                                               "ORDER BY 1 LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("n"), nomComprobante)
        .bind(QStringLiteral("s"), serie);
    q.open();
    if (q.eof() || q.field(QStringLiteral("folioinicial")).isNull()) return 0;
    return std::max(0, int(q.field(QStringLiteral("folioinicial")).asInt64()));
}

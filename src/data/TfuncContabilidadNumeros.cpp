// Last and next numbers: the highest number stored within a number's scope
// (the caller adds one), the highest position and level of the major
// accounts, the last month with movements and a series' first folio.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

#include <initializer_list>

namespace {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// The highest value of `columna` in `tabla` where `filtro` holds; 0 when there
// is none or it is not above 0.  Table, column and filter are fixed texts of
// this file; every value is bound.
int maximo(qv::db::Connection &c, const char *tabla, const char *columna, const QString &filtro, Valores valores) {
    QString sql = QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(QString::fromLatin1(columna), QString::fromLatin1(tabla));
    if (!filtro.isEmpty()) sql += QStringLiteral(" WHERE ") + filtro;
    qv::db::Query q(c, sql);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    if (q.eof() || q.field(QStringLiteral("n")).isNull()) return 0;
    const int n = int(q.field(QStringLiteral("n")).asInt64());
    return std::max(0, n);
}

}  // namespace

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

int Tfunc::UltimoNumFacturaSerie(bool esElectronica, const QString &serie) {
    return maximo(Conexion(), "facturas", "numfactura",
                  QStringLiteral("eselectronica = :el AND idempresa = :e AND serie = :s AND tipofactura = 'Cliente'"),
                  {{"el", esElectronica ? 1 : 0}, {"e", dbmAdministrativo->IDEmpresa}, {"s", serie}});
}

int Tfunc::UltimoNumFacturaTipo(const QString &tipoFactura) {
    return maximo(Conexion(), "facturas", "numfactura", QStringLiteral("tipofactura = :tf"), {{"tf", tipoFactura}});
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

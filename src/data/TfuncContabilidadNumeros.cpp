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
// this file; every value is bound.  A table of the firm's companies is read
// for the login company alone (`deLaEmpresa`): another company's numbers,
// positions and months are none of its own.  Without it the filter names the
// row the numbers belong to (a customer's locations) or the table is the
// central database's.
int maximo(qv::db::Connection &c, const char *tabla, const char *columna, const QString &filtro, Valores valores,
           bool deLaEmpresa = true) {
    QString sql = QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(QString::fromLatin1(columna), QString::fromLatin1(tabla));
    QStringList condiciones;
    if (deLaEmpresa) condiciones << QStringLiteral("idempresa = :qvEmpresa");
    if (!filtro.isEmpty()) condiciones << filtro;
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    qv::db::Query q(c, sql);
    if (deLaEmpresa) q.bind(QStringLiteral("qvEmpresa"), dbmAdministrativo->IDEmpresa);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    if (q.eof() || q.field(QStringLiteral("n")).isNull()) return 0;
    const int n = int(q.field(QStringLiteral("n")).asInt64());
    return std::max(0, n);
}

}  // namespace

int Tfunc::UltimoNumUbicacionCliente(int idCliente, const QString &tipoUbicacion) {
    return maximo(Conexion(), "\"clientes ubicaciones\"", "numubicacion",
                  QStringLiteral("idcliente = :c AND tipoubicacion = :t"), {{"c", idCliente}, {"t", tipoUbicacion}},
                  false);
}

int Tfunc::UltimoNumNotaSerie(bool esElectronica, const QString &serie, const QString &tipoNota,
                              const QString &tipoFactura) {
    return maximo(Conexion(), "notas", "numnota",
                  QStringLiteral("eselectronica = :el AND serie = :s AND tiponota = :tn AND tipofactura = :tf"),
                  {{"el", esElectronica ? 1 : 0},
                   {"s", serie},
                   {"tn", tipoNota},
                   {"tf", tipoFactura}});
}

int Tfunc::UltimoNumFacturaSerie(bool esElectronica, const QString &serie) {
    return maximo(Conexion(), "facturas", "numfactura",
                  QStringLiteral("eselectronica = :el AND serie = :s AND tipofactura = 'Cliente'"),
                  {{"el", esElectronica ? 1 : 0}, {"s", serie}});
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
                  QStringLiteral("esctamayor = 1 AND esctatitulo = 0"), {}, false);
}

int Tfunc::MaxNumNivelCtaMayorMuestra() {
    return maximo(Conexion(), "conta_general.vista_catalogo_muestra", "numnivel",
                  QStringLiteral("esctamayor = 1 AND esctatitulo = 0"), {}, false);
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

// Lists of customers, suppliers, guarantee deposits and sundry debtors with
// the hidden columns a document window posts with (number, RFC, id,
// accounts, currency), so it reads them by the chosen index.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"

#include <QStringBuilder>

using namespace qv::listas;

namespace {

const QString SeleccioneListasTerceros = QStringLiteral("[Seleccione]");
const QString Cero = QStringLiteral("0");
const QString GuionListasTerceros = QStringLiteral(" - ");

QString cListasTerceros(const char *columna) {
    return QString::fromLatin1(columna);
}

// The company, plus a type and a currency when they narrow; the columns of
// the table named `tabla` in the FROM list when it is given.
QString condiciones(const char *columnaTipo, const QString &tipo, int idMoneda, Valores &valores,
                    const QString &tabla = {}) {
    const QString t = tabla.isEmpty() ? QString() : tabla + u'.';
    QString w = QStringLiteral(" WHERE %1idempresa = :idempresa").arg(t);
    valores.emplace_back(QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa);
    if (!esTodos(tipo)) {
        w += QStringLiteral(" AND %1%2 = :tipo").arg(t, cListasTerceros(columnaTipo));
        valores.emplace_back(QStringLiteral("tipo"), tipo);
    }
    if (idMoneda > 0) {
        w += QStringLiteral(" AND %1idmoneda = :idmoneda").arg(t);
        valores.emplace_back(QStringLiteral("idmoneda"), idMoneda);
    }
    return w;
}

}  // namespace

void Tfunc::LlenaProveedores(Lst &display, Lst &numero, Lst &rfc, Lst &id, Lst &idCuenta, Lst &moneda,
                             Lst &tipoProveedor, Lst &idCuentaAnticipo, Lst &idCuentaFluctuacion, Lst &idCuentaDlls,
                             Lst &regimen, const QString &filtroTipo, int idMoneda) {
    Valores valores;
    const QString sql = QStringLiteral(
                            "SELECT idproveedor, numproveedor, nomproveedor, rfc, idcuentacontable, tipomoneda, "
                            "tipoproveedor, idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls, cveregimen, "
                            "nomregimen FROM vista_proveedores_datos_completos") +
                        condiciones("tipoproveedor", filtroTipo, idMoneda, valores) +
                        QStringLiteral(" ORDER BY nomproveedor");
    ListasParalelas grupo({{display, SeleccioneListasTerceros},
                           {numero, QString()},
                           {rfc, QString()},
                           {id, Cero},
                           {idCuenta, Cero},
                           {moneda, QString()},
                           {tipoProveedor, QString()},
                           {idCuentaAnticipo, Cero},
                           {idCuentaFluctuacion, Cero},
                           {idCuentaDlls, Cero},
                           {regimen, QString()}});
    // Read by the places of the SELECT list above, as the customer list is:
    // a company's suppliers run to thousands.  The display item is "NAME -
    // 12"; a NULL name gives an empty one.
    llena(Conexion(), grupo, sql, valores, EscritorFila([](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              QString numero = texto(q, 1);
              fila << (q.isNull(2) ? QString() : QString(texto(q, 2) % GuionListasTerceros % numero))
                   << std::move(numero) << texto(q, 3) << texto(q, 0) << texto(q, 4) << texto(q, 5) << texto(q, 6)
                   << texto(q, 7) << texto(q, 8) << texto(q, 9) << texto(q, 11);
          }));
    grupo.publica(0);
}

void Tfunc::LlenaClientes(const QString &filtroTipo, Lst &display, Lst &numero, Lst &rfc, Lst &id, Lst &idCuenta,
                          Lst &moneda, Lst &idCuentaAnticipo, Lst &idCuentaFluctuacion, Lst &idCuentaDlls) {
    Valores valores;
    // The table and its currency only, not the customer view: PostgreSQL
    // then reads the list in name order from the index that holds every
    // column (clientes_lista_orden) instead of sorting the rows.
    const QString sql = QStringLiteral(
                            "SELECT c.idcliente, c.numcliente, c.nomcliente, c.rfc, c.idcuentacontable, "
                            "COALESCE(m.tipomoneda, '') AS tipomoneda, c.idcuentaanticipo, c.idcuentafluctuacion, "
                            "c.idcuentacontabledlls FROM clientes c LEFT JOIN monedas m ON m.idmoneda = c.idmoneda") +
                        condiciones("tipocliente", filtroTipo, 0, valores, QStringLiteral("c")) +
                        QStringLiteral(" ORDER BY c.nomcliente");
    ListasParalelas grupo({{display, SeleccioneListasTerceros},
                           {numero, QString()},
                           {rfc, QString()},
                           {id, Cero},
                           {idCuenta, Cero},
                           {moneda, QString()},
                           {idCuentaAnticipo, Cero},
                           {idCuentaFluctuacion, Cero},
                           {idCuentaDlls, Cero}});
    // Read by the places of the SELECT list above: a list of every customer
    // of a company runs to a hundred thousand rows.
    llena(Conexion(), grupo, sql, valores, EscritorFila([](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              QString numero = texto(q, 1);
              fila << (q.isNull(2) ? QString() : QString(texto(q, 2) % GuionListasTerceros % numero))
                   << std::move(numero) << texto(q, 3) << texto(q, 0) << texto(q, 4) << texto(q, 5) << texto(q, 6)
                   << texto(q, 7) << texto(q, 8);
          }));
    grupo.publica(0);
}

void Tfunc::LlenaProveedoresMoneda(Lst &display, Lst &id, Lst &idCuenta, const QString &filtroTipo, int idMoneda) {
    Valores valores;
    const QString sql = QStringLiteral(
                            "SELECT idproveedor, numproveedor, nomproveedor, idcuentacontable "
                            "FROM vista_proveedores_datos_completos") +
                        condiciones("tipoproveedor", filtroTipo, idMoneda, valores) +
                        QStringLiteral(" ORDER BY nomproveedor");
    ListasParalelas grupo({{display, SeleccioneListasTerceros}, {id, Cero}, {idCuenta, Cero}});
    llena(Conexion(), grupo, sql, valores, EscritorFila([](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              fila << (q.isNull(2) ? QString() : QString(texto(q, 2) % GuionListasTerceros % texto(q, 1)))
                   << texto(q, 0) << texto(q, 3);
          }));
    grupo.publica(0);
}

void Tfunc::LlenaProveedoresPorTipo(Lst &display, Lst &numero, Lst &rfc, Lst &id, Lst &idCuenta, Lst &moneda,
                                    const QString &tipoProveedor) {
    // The type is always a condition here, "TODOS" included.
    ListasParalelas grupo(
        {{display, QString()}, {numero, QString()}, {rfc, QString()}, {id, Cero}, {idCuenta, Cero}, {moneda, Cero}});
    llena(Conexion(), grupo,
          QStringLiteral("SELECT idproveedor, numproveedor, nomproveedor, rfc, idcuentacontable, tipomoneda "
                         "FROM vista_proveedores_datos_completos WHERE idempresa = :idempresa AND idsucursal = "
                         ":idsucursal AND tipoproveedor = :tipo ORDER BY nomproveedor"),
          {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
           {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
           {QStringLiteral("tipo"), tipoProveedor}},
          EscritorFila([](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              QString numero = texto(q, 1);
              fila << (q.isNull(2) ? QString() : QString(texto(q, 2) % GuionListasTerceros % numero))
                   << std::move(numero) << texto(q, 3) << texto(q, 0) << texto(q, 4) << texto(q, 5);
          }),
          Limpieza::DespuesDeAbrir);
    grupo.publica(0);
}

void Tfunc::LlenaDepositosGarantia(Lst &nombre, Lst &idCuenta, Lst &idAnticipo, Lst &idProveedor, Lst &saldo) {
    ListasParalelas grupo(
        {{nombre, SeleccioneListasTerceros}, {idCuenta, Cero}, {idAnticipo, Cero}, {idProveedor, Cero}, {saldo, Cero}});
    // Ordered by the advance so both engines give the same list.
    llenaColumnas(
        Conexion(), grupo,
        {{"nomproveedor"}, {"idcuentacontable"}, {"idanticipo"}, {"idproveedor"}, {"saldoporaplicar", Lee::Numero}},
        QStringLiteral("FROM vista_anticipos WHERE tipodocumento = 'Dep Gar' AND saldoporaplicar > 0 "
                       "ORDER BY idanticipo"),
        {});
    grupo.publica(0);
}

void Tfunc::LlenaDeudoresDiversos(Lst &nombre, Lst &idDeudor, Lst &idCuenta) {
    ListasParalelas grupo({{nombre, SeleccioneListasTerceros}, {idDeudor, Cero}, {idCuenta, Cero}});
    llenaColumnas(Conexion(), grupo, {{"nomcuentacontable"}, {"iddeudordiverso"}, {"idcuentacontable"}},
                  QStringLiteral("FROM vista_deudores_diversos WHERE saldoapagar > 0 AND idempresa = :idempresa "
                                 "ORDER BY nomcuentacontable"),
                  {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}});
    grupo.publica(0);
}

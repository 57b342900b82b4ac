/*
 * Reads four point-of-sale tables whole and joins them in memory into the lines of one order. The
 * order is first checked against its customer; then its lines are picked, sorted by number and
 * completed with product name and unit. A reading failure is the only case that returns false.
 */
#include "pickers/LineasPedido.h"

#include "data/TdbmAdministrativo.h"
#include "pickers/TfrmSelPedidos.h"
#include "platform/access/AccessDatabase.h"

#include <algorithm>
#include <map>

namespace qv::pickers {

bool lineasPedido(int numPedido, std::vector<LineaPedido> &salida, QString &error) {
    // Cleared before anything can fail, so a caller never sees the lines of an earlier order.
    salida.clear();
    access::AccessTable pedidos, partidas, clientes, productos;
    try {
        const auto lee = [](const QString &tabla) {
            if (TfrmSelPedidos::TablaPuntoVenta) return TfrmSelPedidos::TablaPuntoVenta(tabla);
            access::AccessDatabase db(dbmAdministrativo->DataSourceADO);
            return db.table(tabla);
        };
        pedidos = lee(QStringLiteral("Pedidos"));
        partidas = lee(QStringLiteral("Partidas"));
        clientes = lee(QStringLiteral("Clientes"));
        productos = lee(QStringLiteral("Productos"));
    } catch (const access::AccessError &e) {
        error = QStringLiteral("No se pudo leer el pedido de la base de datos del punto de venta: ") + e.text();
        return false;
    }
    // The order counts only when its customer is there with a price list of
    // 0 or more.
    bool valido = false;
    for (int r = 0; r < pedidos.rows.size() && !valido; ++r) {
        if (pedidos.integer(r, QStringLiteral("Pedido")) != numPedido) continue;
        const qint64 cliente = pedidos.integer(r, QStringLiteral("Cliente"));
        // The null tests matter because a null price list would convert to 0 and pass as valid.
        for (int c = 0; c < clientes.rows.size(); ++c)
            if (clientes.integer(c, QStringLiteral("Cliente")) == cliente &&
                clientes.value(c, QStringLiteral("ListaPrecio")).isValid() &&
                !clientes.value(c, QStringLiteral("ListaPrecio")).isNull() &&
                clientes.value(c, QStringLiteral("ListaPrecio")).toDouble() >= 0) {
                valido = true;
                break;
            }
    }
    // An unknown order or an unfit customer is no error: the result is true with no lines, so
    // callers must also check for an empty list.
    if (!valido) return true;
    std::map<qint64, int> producto;
    // emplace keeps the first product when a code is repeated.
    for (int p = 0; p < productos.rows.size(); ++p) producto.emplace(productos.integer(p, QStringLiteral("Codigo")), p);
    std::vector<int> filas;
    for (int r = 0; r < partidas.rows.size(); ++r)
        if (partidas.integer(r, QStringLiteral("Pedido")) == numPedido) filas.push_back(r);
    // Stable, so lines sharing a number stay in table order.
    std::stable_sort(filas.begin(), filas.end(), [&](int a, int b) {
        return partidas.integer(a, QStringLiteral("Partida")) < partidas.integer(b, QStringLiteral("Partida"));
    });
    for (int r : filas) {
        LineaPedido l;
        l.partida = partidas.integer(r, QStringLiteral("Partida"));
        l.codigo = partidas.integer(r, QStringLiteral("Codigo"));
        if (const auto it = producto.find(l.codigo); it != producto.end()) {
            l.nombre = productos.text(it->second, QStringLiteral("Nombre"));
            l.unidad = productos.text(it->second, QStringLiteral("Unidad")).trimmed();
        }
        l.cantidad = partidas.value(r, QStringLiteral("Cantidad")).toDouble();
        l.unitario = partidas.currency(r, QStringLiteral("Unitario"));
        salida.push_back(l);
    }
    return true;
}

}  // namespace qv::pickers

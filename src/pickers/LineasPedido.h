#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <vector>

// The lines of one order of the point-of-sale Access database, as the
// invoice windows take them: the order's lines (Partidas) with their product
// (Productos), for an order (Pedidos) whose customer (Clientes) has a price
// list of 0 or more, in the order of the line number.  The tables are read
// through TfrmSelPedidos::TablaPuntoVenta when it is set (tests), else from
// the login state's Access file.  The point-of-sale program owns the file; it
// is only read.
namespace qv::pickers {

struct LineaPedido {
    qint64 partida = 0, codigo = 0;
    QString nombre, unidad;  // of the product; empty when it is not there
    double cantidad = 0;
    Currency unitario;
};

// False with the reason in `error` when a table cannot be read.
bool lineasPedido(int numPedido, std::vector<LineaPedido> &lineas, QString &error);

}  // namespace qv::pickers

#pragma once

#include "platform/access/AccessDatabase.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmSelPedidos;
}

// "SELECCIONA LOS PEDIDOS": the orders of one day in the company's
// point-of-sale Access database that no invoice carries yet; a double click
// hands one to the sales invoice window, which reads its lines.
class TfrmSelPedidos : public QWidget {
public:
    explicit TfrmSelPedidos(QWidget *parent = nullptr);
    ~TfrmSelPedidos() override;

    std::unique_ptr<Ui::TfrmSelPedidos> ui;

    void FormCreate();
    void btnActualizarClick();
    void grdPedidosDblClickCell(int fila);

    // Reads one table of the point-of-sale database (tests hand their own
    // tables); empty: the file named by the login state is read.  The
    // invoice's order import reads through it too.
    static std::function<qv::access::AccessTable(const QString &tabla)> TablaPuntoVenta;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmSelPedidos *frmSelPedidos;

#pragma once

#include <QWidget>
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

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmSelPedidos *frmSelPedidos;

#pragma once

#include "purchases/AplicaAnticipos.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAnticiposporAplicar;
}

// "ANTICIPOS POR APLICAR": lists a supplier's open advances and applies the
// amounts typed in their rows to one invoice (AplicaAnticipos).
class TfrmAnticiposporAplicar : public QWidget {
public:
    explicit TfrmAnticiposporAplicar(QWidget *parent = nullptr);
    ~TfrmAnticiposporAplicar() override;

    std::unique_ptr<Ui::TfrmAnticiposporAplicar> ui;

    // Set by the opener before the dialog is shown.
    QString TipoPersona = QStringLiteral("Proveedor");
    int IDProveedor = 0, IDFactura = 0;
    QDate FechaFactura;

    void CargarAnticipos();
    void grdAnticiposCheckBoxClick(int fila);
    void grdAnticiposEditingDone();
    void btnAplicarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AplicaAnticipos aplica_;
    QVector<AnticipoAAplicar> filas_;
};
